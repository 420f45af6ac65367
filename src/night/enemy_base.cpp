// A dragon's health, flight, knock-back, ice look, death and effects, and its authored fields.
#include "night/enemy_base.h"

#include <cmath>
#include <utility>

#include "board/sprite_renderer_sorter.h"
#include "core/event_manager.h"
#include "night/i_night_driver.h"
#include "platform/global_random.h"
#include "platform/object_template.h"
#include "platform/scene_object.h"

namespace nightwall {
namespace {

// The caps are written per sixtieth of a second; dt * 60 is exactly 1 at 60 frames a second, so a
// cap scaled by it is the authored figure itself there.
constexpr float kSixtieths = 60.0f;

float Sixtieths(float dt) { return dt * kSixtieths; }

// Moves `limit` of `rest` towards 0 and returns what moved; all of it when it is within `limit`.
float TakeUpTo(float& rest, float limit) {
    if (std::fabs(rest) > limit) {
        const float moved = rest > 0.0f ? limit : -limit;
        rest -= moved;
        return moved;
    }
    const float moved = rest;
    rest = 0.0f;
    return moved;
}

}  // namespace

void EnemyBase::Init(XRange x_range_, float y_range_, float speed_, platform::Vec2 pos, int max) {
    max_hp = max;
    Init(x_range_, y_range_, speed_, pos);
}

void EnemyBase::Init(XRange x_range_, float y_range_, float speed_, platform::Vec2 pos) {
    Reset(x_range_, y_range_, speed_, pos, false);
}

// The flag is in place before the idle state is chosen, so a baby landing in ice shows the icy
// flight it is flagged with (otherwise it would flap the normal flight until it left the ice).
void EnemyBase::Init(XRange x_range_, float y_range_, float speed_, platform::Vec2 pos, bool freeze) {
    Reset(x_range_, y_range_, speed_, pos, freeze);
}

// A pooled dragon starts its new life without the knock-back its last one still owed.
void EnemyBase::Reset(XRange x_range_, float y_range_, float speed_, platform::Vec2 pos, bool freeze) {
    x_range = x_range_;
    y_range = y_range_;
    speed = speed_;
    object().SetPosition(pos);
    current_freeze = freeze;
    hp = mark_hp = max_hp;
    hit_save = {};
    ResetIdle();
}

// Out of ice the beat is at full speed again: a dragon that struck the wall inside an ice zone
// went back to the pool slowed, and its next life must not flap at the icy pace. Inside ice the
// pace the zone set is kept.
void EnemyBase::ResetIdle() {
    EnemyAnimator* a = GetEnemyAnimator();
    const float beat = platform::GlobalRandom::Value();
    if (!a) return;
    if (current_freeze) {
        a->PlayFreezeFly(beat);
        return;
    }
    a->SetSpeed(1.0f);
    a->PlayFly(beat);
}

void EnemyBase::MarkHit(int attack) { mark_hp -= attack; }

void EnemyBase::OnHit(int attack) {
    hp -= attack;
    if (config_.type == EnemyType::MotherDragon) EventManager::OnDragonMotherHit(hp, max_hp);
}

void EnemyBase::HitMove(platform::Vec2 move) {
    if (config_.type == EnemyType::MotherDragon) return;
    hit_save += move;
}

void EnemyBase::MoveUpdate(float dt, float freeze_rate) {
    const platform::Vec2 step{0.0f, speed * dt * (1.0f - freeze_rate)};
    const platform::Vec2 push = getHit(dt);
    platform::Vec2 p = Position() + step + push;
    p.x = lerpBack(p.x, dt);
    object().SetPosition(p);
    CheckFreezeStatus(freeze_rate);
}

// Ice does not soften a knock-back: only the flight is slowed.
platform::Vec2 EnemyBase::getHit(float dt) {
    if (hit_save == platform::Vec2{}) return {};
    const float k = 1.5f * speed * dt;
    platform::Vec2 push;
    push.y = TakeUpTo(hit_save.y, k);
    push.x = TakeUpTo(hit_save.x, hit_x_max * Sixtieths(dt));
    return push;
}

float EnemyBase::lerpBack(float x, float dt) const {
    const float back = back_x_max * Sixtieths(dt);
    if (x < x_range.first) return x_range.first - x < back ? x_range.first : x + back;
    if (x > x_range.second) return x - x_range.second < back ? x_range.second : x - back;
    return x;
}

void EnemyBase::CheckFreezeStatus(float freeze_rate) {
    const bool icy = freeze_rate > 0.0f;
    if (icy == current_freeze) return;
    current_freeze = icy;
    EnemyAnimator* a = GetEnemyAnimator();
    if (!a) return;
    if (icy)
        a->ChangeFreezeFly(1.0f - 0.5f * freeze_rate);
    else
        a->ChangeNormalFly(1.0f);
}

void EnemyBase::PlayDie(EnemyAnimator::Action callback) {
    if (EnemyAnimator* a = GetEnemyAnimator()) {
        if (current_freeze)
            a->PlayFreezeDie(std::move(callback), 0.0f);
        else
            a->PlayDie(std::move(callback), 0.0f);
    }
    PlayEffect(config_.dead_eff, Position());
}

void EnemyBase::Fire() {
    const INightDriver* gm = INightDriver::Get();
    if (!gm) return;
    const float x = 0.5f * (x_range.first + x_range.second);
    const float y = (4.5f - kFireUnitRow) * gm->TileSize();
    PlayEffect(config_.fire_eff, {x, y});
}

void EnemyBase::HitCastle() { PlayEffect(config_.wall_hit_eff, Position()); }

void EnemyBase::PlayEffect(const std::string& eff, platform::Vec2 pos) const {
    if (eff.empty()) return;
    if (INightDriver* gm = INightDriver::Get()) gm->PlayEffect(eff, pos);
}

platform::Vec2 EnemyBase::Position() const { return object().position(); }

void EnemyBase::SetSortingOrder(int value) {
    if (value == sortingOrder) return;
    sortingOrder = value;
    if (SpriteRendererSorter* s = GetSorter()) s->OnSortingOrderChange(value);
}

// Found on first use: the template's other components may be added after this one.
EnemyAnimator* EnemyBase::GetEnemyAnimator() {
    if (!animator) animator = object().GetComponent<EnemyAnimator>();
    return animator;
}

SpriteRendererSorter* EnemyBase::GetSorter() {
    if (!sorter) sorter = object().GetComponent<SpriteRendererSorter>();
    return sorter;
}

void EnemyBase::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "EnemyBase", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            EnemyBaseConfig c;
            const int type = r.Int("enemy_type");
            if (type < 0 || type >= kEnemyTypeCount)
                r.Fail("enemy_type", "must be 0 (Normal), 1 (TwoHead) or 2 (MotherDragon)");
            c.type = static_cast<EnemyType>(type);
            c.fire_eff = r.String("fire_eff", "");
            c.wall_hit_eff = r.String("wall_hit_eff", "");
            c.dead_eff = r.String("dead_eff", "");
            return std::make_unique<platform::ConfiguredSpec<EnemyBase, EnemyBaseConfig>>(c);
        });
}

}  // namespace nightwall
