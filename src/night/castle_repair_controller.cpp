// The holes of the castle wall, the repair animation and the dragons' strike heights.
#include "night/castle_repair_controller.h"

#include <cmath>
#include <cstdio>

#include "board/object_path.h"
#include "board/tile_position_calculator.h"
#include "core/delay_to_invoke.h"
#include "data/player_data.h"
#include "night/i_night_driver.h"
#include "platform/animator.h"
#include "platform/global_random.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "services/audio_player.h"

namespace nightwall {
namespace {
// A saved hole is placed anywhere within half a tile of the wall above its line.
constexpr float kSavedHoleSpread = 0.5f;

// The square root spreads the points evenly over the disc's area; without it they would crowd at
// the centre. A draw of 0.25 gives half the radius, and that inner circle is a quarter of the
// area.
platform::Vec2 RandomInCircle(float radius) {
    const float r = radius * std::sqrt(platform::GlobalRandom::Value());
    const float a = 2.0f * platform::math::kPi * platform::GlobalRandom::Value();
    return {r * std::cos(a), r * std::sin(a)};
}
}  // namespace

// Replaces the whole template reference, so a recipe given through SetHoleTemplate must be set
// after this call to last.
void CastleRepairController::Configure(const CastleRepairControllerConfig& config) {
    config_ = config;
    hole_template_ = TemplateRef(config_.hole_template);
}

// Falls back to a tile of one world unit when no night driver exists, so placement and strike
// heights still get a usable scale.
float CastleRepairController::TileSize() {
    const INightDriver* gm = INightDriver::Get();
    return gm ? gm->TileSize() : 1.0f;
}

void CastleRepairController::Init(const std::vector<HoleData>* hole_lst) {
    // Must come first: it empties the line maps and returns the shown sprites to the pool, where
    // the loop below can reuse them.
    Recycle();
    if (hole_lst) {
        const float t = TileSize();
        for (const HoleData& saved : *hole_lst) {
            // The entry is created even for a saved count of 0. AddHole accepts just the lines
            // that have an entry, so an unhit line must be listed too.
            std::vector<platform::SpriteRenderer*>& line = hole_dic[saved.x];
            line.reserve(kMaxHolesPerLine);
            hole_count_dic[saved.x] = 0;
            const platform::Vec2 wall = TilePositionCalculator::ConverRangeToPosition(saved.x, -1, t);
            for (int i = 0; i < saved.count; ++i) {
                platform::SpriteRenderer* hole = takeHole();
                // A hole without a sprite still goes into the line as null, so the saved count
                // survives a missing template.
                if (hole) hole->object().SetPosition(wall + RandomInCircle(kSavedHoleSpread * t));
                line.push_back(hole);
            }
            // Taken from the line, not from the record: two records for one x, with 2 and 3 holes,
            // add up to 5.
            hole_count_dic[saved.x] = static_cast<int>(line.size());
        }
    }
    // Runs after the saved holes are placed, because they count towards the total.
    reserveHoles();
    cancelHide();
    if (platform::SceneObject* anim = RepairAnim()) anim->SetActive(false);
}

// Every line can show its most holes without making a sprite during a night.
void CastleRepairController::reserveHoles() {
    // With 7 lines the total is 42; if 5 holes are shown, sprites are made until 37 lie idle.
    const std::size_t most = hole_dic.size() * static_cast<std::size_t>(kMaxHolesPerLine);
    std::size_t shown = 0;
    for (const auto& [x, line] : hole_dic) shown += line.size();
    // Room for the full total, not just the idle share, since every shown hole may come back to
    // the pool.
    _hole_pool.reserve(most);
    while (shown + _hole_pool.size() < most) {
        platform::SpriteRenderer* hole = makeHole();
        if (!hole) return;
        putBack(hole);
    }
}

void CastleRepairController::AddHole(int x, platform::Vec2 position) {
    // A lookup with find, because operator[] would quietly add the unknown column to the saved
    // lines.
    auto found = hole_dic.find(x);
    if (found == hole_dic.end()) {
        platform::Log::Error("add hole x " + std::to_string(x) + " is not in ground!!!");
        return;
    }
    std::vector<platform::SpriteRenderer*>& line = found->second;
    if (static_cast<int>(line.size()) >= kMaxHolesPerLine) {
        // A full wall is hit again and again late in a night: the message is built on the stack.
        char message[64];
        std::snprintf(message, sizeof(message), "this line %d has hole 10, can't add more!!!", x);
        platform::Log::Warning(message);
        return;
    }
    platform::SpriteRenderer* hole = takeHole();
    if (hole) hole->object().SetPosition(position + new_hole_bias);
    line.push_back(hole);
    hole_count_dic[x] = static_cast<int>(line.size());
}

// Draws among the lines that have holes, each counted once however many it has, then closes the
// last hole added there. The castle's health is not touched here.
void CastleRepairController::RepairHole(platform::Vec2 repair_pos) {
    int holed = 0;
    for (const auto& [x, line] : hole_dic) holed += line.empty() ? 0 : 1;
    platform::Vec2 spot = repair_pos;
    if (holed == 0) {
        platform::Log::Warning("try repair no hit hole, only add hp");
    } else {
        int pick = platform::GlobalRandom::Range(0, holed);
        for (auto& [x, line] : hole_dic) {
            if (line.empty() || pick-- > 0) continue;
            platform::SpriteRenderer* hole = line.back();
            line.pop_back();
            hole_count_dic[x] = static_cast<int>(line.size());
            // A null hole leaves the animation at repair_pos, though the line's count still drops.
            if (hole) spot = hole->object().position();
            putBack(hole);
            // Without this exit the spent pick would let every later line with holes lose one as
            // well.
            break;
        }
    }
    playRepair(spot);
    AudioPlayer::PlayRepair();
    AudioPlayer::PlayVibrate(0);
}

// Also drops the lines themselves, so AddHole refuses every column until Init lists them again.
// The pool keeps its sprites.
void CastleRepairController::Recycle() {
    for (auto& [x, line] : hole_dic)
        for (platform::SpriteRenderer* hole : line) putBack(hole);
    hole_dic.clear();
    hole_count_dic.clear();
}

float CastleRepairController::GetRandomEnemyHitY() { return GetRandomEnemyHitY(TileSize()); }

// The draw is made in rows and converted afterwards, so the strike band scales with the tile size.
float CastleRepairController::GetRandomEnemyHitY(float tile_size) {
    const float unit_row = platform::GlobalRandom::Range(kHitUnitRowMin, kHitUnitRowMax);
    return TilePositionCalculator::GetWorldY(unit_row, tile_size);
}

// The pointer refers into the map and is dead after the next Recycle or Init.
const std::vector<platform::SpriteRenderer*>* CastleRepairController::HolesOf(int x) const {
    auto found = hole_dic.find(x);
    return found == hole_dic.end() ? nullptr : &found->second;
}

platform::SceneObject* CastleRepairController::RepairAnim() {
    return config_.repair_anim.empty() ? nullptr : FindObjectByPath(object(), config_.repair_anim);
}

bool CastleRepairController::IsRepairShowing() {
    platform::SceneObject* anim = RepairAnim();
    return anim && anim->activeSelf() && static_cast<bool>(repair_coro);
}

// A pooled sprite still has its former position, so the caller must place it.
platform::SpriteRenderer* CastleRepairController::takeHole() {
    if (!_hole_pool.empty()) {
        platform::SpriteRenderer* hole = _hole_pool.back();
        _hole_pool.pop_back();
        hole->object().SetActive(true);
        return hole;
    }
    return makeHole();
}

platform::SpriteRenderer* CastleRepairController::makeHole() {
    const platform::ObjectTemplate* recipe = hole_template_.Get();
    if (!recipe) {
        platform::Log::Error("castle hole template '" + hole_template_.Name() + "' is missing");
        return nullptr;
    }
    platform::SpriteRenderer* hole = scene().Instantiate(*recipe, &object())->GetComponent<platform::SpriteRenderer>();
    if (!hole) platform::Log::Error("castle hole template '" + hole_template_.Name() + "' has no sprite");
    return hole;
}

// Accepts null, so callers can pass on a line's entries unchecked.
void CastleRepairController::putBack(platform::SpriteRenderer* hole) {
    if (!hole) return;
    hole->object().SetActive(false);
    _hole_pool.push_back(hole);
}

// Every repair restarts the animation and its hiding: after a row of repairs it stays up until
// 1.5 s after the last.
void CastleRepairController::playRepair(platform::Vec2 spot) {
    // The earlier timer must go first: with repairs at 0 s and 1 s it would hide the animation at
    // 1.5 s instead of 2.5 s.
    cancelHide();
    platform::SceneObject* anim = RepairAnim();
    if (!anim) return;
    anim->SetPosition(spot + repair_bias);
    anim->SetActive(true);
    if (!config_.repair_state.empty())
        if (auto* animator = anim->GetComponent<platform::Animator>()) animator->Play(config_.repair_state, 0.0f);
    repair_coro = DelayToInvoke::DelayToInvokeBySecond([this] { hideRepair(); }, kRepairShowSeconds);
}

void CastleRepairController::cancelHide() { DelayToInvoke::StopRoutine(repair_coro); }

void CastleRepairController::hideRepair() {
    // The routine has just run, so its handle is dropped and IsRepairShowing turns false.
    repair_coro = {};
    if (platform::SceneObject* anim = RepairAnim()) anim->SetActive(false);
}

// The pending routine captures this component and must not run once it is destroyed.
void CastleRepairController::OnDestroy() { cancelHide(); }

void CastleRepairController::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "CastleRepairController", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            CastleRepairControllerConfig c;
            c.hole_template = r.String("hole_template");
            if (c.hole_template.empty()) r.Fail("hole_template", "must name a template");
            c.repair_anim = r.String("repair_anim", "repair_anim");
            c.repair_state = r.String("repair_state", "");
            return std::make_unique<platform::ConfiguredSpec<CastleRepairController, CastleRepairControllerConfig>>(c);
        });
}

}  // namespace nightwall
