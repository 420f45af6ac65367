// A prop in use: the swap's two picks and slide, the TNT's clearing, and the board handed back.
#include "ui/prop_use_popup.h"

#include <string>

#include "board/tile_ground_item.h"
#include "board/tile_map.h"
#include "board/tile_point.h"
#include "core/destroy_watcher.h"
#include "core/event_manager.h"
#include "data/application_model.h"
#include "data/prop_catalog.h"
#include "platform/animator.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_button.h"
#include "services/audio_player.h"
#include "services/event_logger.h"
#include "ui/button_click.h"
#include "ui/i_game_run.h"
#include "ui/mask_group.h"
#include "ui/parameter_keys.h"
#include "ui/ui_part.h"

namespace nightwall {
namespace {

using platform::Vec2;
using VESK::TilePoint;

// The selection frame's sprite is drawn for one cell (1.35 units); the frame stands a little wider.
constexpr float kSelectSpriteSize = 1.35f;
// The ground the mask leaves clear: columns and rows 1 to 6, each cell's cut 150 canvas units.
constexpr int kGroundFirst = 1;
// Runs one use of a prop on the board, from taking over its input to handing it back. beforeShow
// stores the board and the prop id, and initStatus then switches the input, raises the items and
// shows the explanation. Update drives either the TNT's clearing or the swap's picks and slide,
// and both end in OnPropFinish, while OnBackBtnClick is the way out without spending. isAnimEnd
// marks the use as over and stops Update and further cancels until clearUse resets it for the next
// show.
constexpr int kGroundLast = 6;
constexpr float kMaskCube = 150.0f;

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

void PropUsePopup::Init() {
    platform::SceneObject* select = scene().CreateObject("select_renderer");
    select_renderer = select->AddComponent<platform::SpriteRenderer>();
    select_renderer->SetSprite(config_.select_sprite);
    select_renderer->SetColor(config_.select_color);
    select_renderer->SetSortingOrder(kSelectOrder);
    // 1.44 / 1.35 is about 1.07, so the frame overlaps its cell by roughly 7 percent in size.
    const float scale = kSelectSize / kSelectSpriteSize;
    select->SetLocalScale({scale, scale});
    select->SetActive(false);
    // The frame and the popup may go in either order when the scene goes.
    select_watcher = select->AddComponent<DestroyWatcher>([this] {
        select_renderer = nullptr;
        select_watcher = nullptr;
    });
    UIPopBase::Init();
    mask_group = object().GetComponent<MaskGroup>();
    for (std::size_t i = 0; i < prop_canvas_lst.size(); ++i) {
        prop_canvas_lst[i] = FindPart(object(), config_.prop_canvas[i]);
        // Both arrays are indexed by prop id, and a missing explanation leaves null in both, which
        // later steps check.
        prop_anim_lst[i] = prop_canvas_lst[i] ? prop_canvas_lst[i]->GetComponent<platform::Animator>() : nullptr;
    }
    ButtonClick::Bind(PartOf<platform::UiButton>(object(), "BackButton"), [this] { OnBackBtnClick(); });
}

// A popup never shown was never awakened, so OnDestroy does not run when its scene goes: the
// frame's watcher, which may outlive it, lets go of it here.
PropUsePopup::~PropUsePopup() {
    if (select_watcher) select_watcher->Disarm();
}

void PropUsePopup::OnDestroy() {
    // The frame stands at the scene's root; it goes with the popup.
    if (select_watcher) select_watcher->Disarm();
    // The watcher is disarmed first, so the frame's own end does not call back into this popup.
    if (select_renderer) scene().Destroy(&select_renderer->object());
    select_renderer = nullptr;
    select_watcher = nullptr;
}

void PropUsePopup::beforeShow(const ParameterDictionary& parameter) {
    UIPopBase::beforeShow(parameter);
    // A use shown again while the last one is still closing starts clean.
    clearUse();
    VESK::TileMap* const* board = TryGetParameter<VESK::TileMap*>(parameter, VESK::ParameterKeys::TILE_MAP);
    if (!board || !*board) {
        platform::Log::Error("Show PropUse Must Give Tile Map Before Show!!!!");
        // With no board, initStatus stops before touching the input and Update does nothing.
        tileMap = nullptr;
        prop_id = -1;
        return;
    }
    tileMap = *board;
    const int* id = TryGetParameter<int>(parameter, VESK::ParameterKeys::PROP_ID);
    if (!id) platform::Log::Error("Show PropUse Must Give Prop Id Before Show!!!!");
    // Anything but a known id becomes -1. Such a use shows no explanation and Update plays
    // nothing, so it waits until the back button ends it.
    prop_id = id && PropCatalog::IsKnown(*id) ? *id : -1;
    // The mask is built from the first usable board and kept for later shows.
    if (!isShowedMask) buildMask();
}

void PropUsePopup::buildMask() {
    if (!mask_group || !tileMap) return;
    std::vector<Rect> cubes;
    // Six columns by six rows give at most 36 cuts; positions without a cell are skipped.
    cubes.reserve(36);
    for (int y = kGroundFirst; y <= kGroundLast; ++y)
        for (int x = kGroundFirst; x <= kGroundLast; ++x)
            if (const TilePoint* cell = tileMap->GetTilePoint(x, y)) cubes.push_back({cell->Position, {kMaskCube, kMaskCube}});
    mask_group->ShowCube(cubes);
    // Set only once the cuts are handed over, so a show that lacked the mask group or the board
    // leaves the build to a later one.
    isShowedMask = true;
}

void PropUsePopup::Show(const ParameterDictionary& parameter, UiAction beforeShowCallback, UiAction afterShowCallback) {
    UIPopBase::Show(parameter, std::move(beforeShowCallback), std::move(afterShowCallback));
    // Has to follow the base Show, because it reads the prop_id and tileMap that beforeShow
    // stores.
    initStatus();
}

void PropUsePopup::initStatus() {
    SetTimeScale(1.0f);
    for (std::size_t i = 0; i < prop_canvas_lst.size(); ++i) {
        platform::SceneObject* canvas = prop_canvas_lst[i];
        if (!canvas) continue;
        // The slot number is the prop id, so -1 matches no slot and both explanations are hidden.
        const bool mine = static_cast<int>(i) == prop_id;
        canvas->SetActive(mine);
        if (!mine) continue;
        if (auto* c = canvas->GetComponent<platform::Canvas>()) {
            c->SetOverrideSorting(true);
            c->SetSortingOrder(kExplanationOrder);
        }
        if (prop_anim_lst[i]) prop_anim_lst[i]->Play("explanation_show");
    }
    if (!tileMap) return;
    tileMap->InputChangeToProUse();
    // The orders stack up: items at 6003, the selection frame above them at 6005, and the two
    // sliding items at 7000 over both.
    tileMap->UpGroundItemOrder(kItemOrder);
    HideSelect();
    // The cells to clear are listed once here; updateBomb takes them off the front until the list
    // is empty.
    if (prop_id == PropCatalog::BombId) bomb_point_lst = tileMap->GetLevel0ItemsLst();
}

// An ended use also counts as waiting. For a swap the answer stays true after the first pick and
// turns false once swap_point is set.
bool PropUsePopup::WaitsForTouch() const {
    if (isAnimEnd) return true;
    if (prop_id == PropCatalog::BombId) return false;
    return prop_id != PropCatalog::SwapId || !swap_point;
}

bool PropUsePopup::InPropUse() const {
    const IGameRun* run = IGameRun::Get();
    // Without a run this is false, so Update stands still and a cancel does not hand the board
    // back.
    return run && run->IsPropUse();
}

void PropUsePopup::Update() {
    // The helpers below use tileMap without checking it, so this test has to come first.
    if (isAnimEnd || !tileMap || !InPropUse()) return;
    const float dt = time().deltaTime();
    if (prop_id == PropCatalog::BombId) updateBomb(dt);
    else if (prop_id == PropCatalog::SwapId) updateSwap(dt);
}

// One plain resource goes on the first frame and then one on the frame after each 0.1 s.
void PropUsePopup::updateBomb(float dt) {
    // Tested before the gap, so the use ends on the frame after the last cell without waiting out
    // another 0.1 s.
    if (bomb_point_lst.empty()) {
        isAnimEnd = true;
        OnPropFinish();
        return;
    }
    // Zero means a cell may go now. With frames of 0.04 s, a clearing leaves 0.04, the next frames
    // give 0.08 and 0.12, the latter resets to zero, and the third frame after the clearing takes
    // the next cell.
    if (anim_spend > 0.0f) {
        anim_spend += dt;
        if (anim_spend > kBombGap) anim_spend = 0.0f;
        return;
    }
    TilePoint* cell = bomb_point_lst.front();
    bomb_point_lst.erase(bomb_point_lst.begin());
    IGameRun* run = IGameRun::Get();
    // The item is detached from its cell before the run gets it back; a cell that is already empty
    // still shows the effect.
    if (VESK::TileGroundItem* item = cell->ReleaseItem(); item && run) run->ReturnTileGroundItem(item);
    if (run) run->PlayLevel0DispearEffect(cell->Position);
    anim_spend += dt;
    AudioPlayer::PlayTNTBoom();
}

void PropUsePopup::updateSwap(float dt) {
    // swap_point separates the two stages: while it is null presses are picks, and once it is set
    // the slide runs.
    if (!swap_point) {
        if (scene().input().GetPointerDown()) onSwapPress();
        return;
    }
    anim_spend += dt;
    if (anim_spend > kSwapSeconds) {
        anim_spend = kSwapSeconds;
        isAnimEnd = true;
        OnPropFinish();
        return;
    }
    const float t = anim_spend / kSwapSeconds;
    // The cells have already exchanged items, so each item slides from the other cell to its own.
    // With hit_point at x 0 and swap_point at x 2, 0.1 s gives t = 0.4, which puts hit_point's
    // item at 1.2 and swap_point's at 0.8.
    if (hit_point->Item) hit_point->Item->SetPosition(Lerp(swap_point->Position, hit_point->Position, t));
    if (swap_point->Item) swap_point->Item->SetPosition(Lerp(hit_point->Position, swap_point->Position, t));
}

void PropUsePopup::onSwapPress() {
    TilePoint* cell = tileMap->GetHitPoint(scene().input().pointerPosition());
    if (!cell || cell->Type != VESK::TileType::Ground) {
        OnBackBtnClick();
        return;
    }
    // An empty ground cell is ignored and a first pick stays selected. Both picks therefore hold
    // an item, which OnPropFinish relies on.
    if (!cell->HasItem()) return;
    if (!hit_point) {
        hit_point = cell;
        ShowSelect(cell);
        return;
    }
    HideSelect();
    // Pressing the first pick again takes it back, and the swap waits for a new first pick.
    if (cell == hit_point) {
        hit_point = nullptr;
        return;
    }
    swap_point = cell;
    swapItem();
}

void PropUsePopup::swapItem() {
    // The first item is taken out and held here, or it would be lost when its cell takes the
    // second one.
    VESK::TileGroundItem* first = hit_point->ReleaseItem();
    hit_point->HoldItem(swap_point->Item, false);
    swap_point->HoldItem(first, false);
    if (hit_point->Item) hit_point->Item->SetOrder(kSwapItemOrder);
    if (swap_point->Item) swap_point->Item->SetOrder(kSwapItemOrder);
    AudioPlayer::PlayWhoosh();
}

void PropUsePopup::ShowSelect(const TilePoint* cell) {
    if (!select_renderer) return;
    select_renderer->object().SetPosition(cell->Position);
    select_renderer->object().SetActive(true);
}

void PropUsePopup::HideSelect() {
    if (select_renderer) select_renderer->object().SetActive(false);
}

void PropUsePopup::OnPropFinish() {
    // Copied because the dismissal clears prop_id, while the event and the log below still need
    // it.
    const int id = prop_id;
    // Spent before the event and the log, so both see the reduced stock.
    ApplicationModel::UseProp(id, 1);
    if (id == PropCatalog::BombId) {
        bomb_point_lst.clear();
        tileMap->PropUseBack(GameState::drop);
    } else {
        // The slide stops at the first frame past 0.25 s without drawing t = 1, so the items are
        // set exactly on their cells here.
        hit_point->Item->SetPosition(hit_point->Position);
        swap_point->Item->SetPosition(swap_point->Position);
        // The picks move to a local array and the fields are cleared before the board goes back,
        // so the run resumes with no pick left here.
        TilePoint* const cells[2] = {hit_point, swap_point};
        hit_point = nullptr;
        swap_point = nullptr;
        tileMap->PropUseBack(GameState::merge, cells);
    }
    DismissSelf();
    EventManager::OnPropNumberChange(id);
    const PropInfo* prop = PropCatalog::Find(id);
    EventLogger::LogConsumeProp(prop ? prop->name : "", ApplicationModel::GetLevel(), ApplicationModel::GetPropNumber(id));
}

void PropUsePopup::OnBackBtnClick() {
    // A press off the board cancels too, and the back button's own release comes after it.
    if (isAnimEnd || !IsOpen()) return;
    isAnimEnd = true;
    HideSelect();
    // The board is handed back only while the run is still in the prop phase, so a run that has
    // moved on keeps its own.
    if (tileMap && InPropUse()) tileMap->PropUseBack(GameState::user_input);
    DismissSelf();
}

void PropUsePopup::Dismiss(const ParameterDictionary& parameter, UiAction beforeDismissCallback,
                           UiAction afterDismissCallback) {
    UIPopBase::Dismiss(parameter, std::move(beforeDismissCallback), std::move(afterDismissCallback));
    // The check keeps -1 from being used as an index, whether the use had no prop or afterDismiss
    // has already reset it.
    if (PropCatalog::IsKnown(prop_id))
        if (platform::Animator* anim = prop_anim_lst[static_cast<std::size_t>(prop_id)]) anim->Play("explanation_hide");
}

void PropUsePopup::afterDismiss(const ParameterDictionary& parameter) {
    UIPopBase::afterDismiss(parameter);
    // Has to come before tileMap is cleared, or the items would keep their raised order.
    if (tileMap) tileMap->ResetGroundItemOrder();
    prop_id = -1;
    tileMap = nullptr;
    clearUse();
}

// Run both before a show and after a dismissal. The mask flag is left out because the mask
// outlasts a single use.
void PropUsePopup::clearUse() {
    hit_point = nullptr;
    swap_point = nullptr;
    anim_spend = 0.0f;
    isAnimEnd = false;
    bomb_point_lst.clear();
    HideSelect();
}

void PropUsePopup::RegisterType() {
    platform::ComponentRegistry::Register("PropUsePopup", [](const platform::FieldReader& r) {
        PropUsePopupConfig c;
        c.select_sprite = r.String("select_sprite", c.select_sprite);
        c.select_color = r.Colour("select_color", c.select_color);
        if (r.Has("prop_canvas")) {
            const std::vector<std::string> names = r.Strings("prop_canvas");
            // The copy below writes one entry per name into a fixed array of two, so the count has
            // to match first.
            if (names.size() != c.prop_canvas.size()) r.Fail("prop_canvas", "needs one part per prop");
            std::copy(names.begin(), names.end(), c.prop_canvas.begin());
        }
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<PropUsePopup, PropUsePopupConfig>>(c));
    });
}

}  // namespace nightwall
