// The held item's drag: axis choice, neighbour slides, the water fade and the release slides.
#include "board/tile_hitter.h"

#include <algorithm>
#include <cmath>

#include "board/tile_ground_item.h"
#include "board/tile_point.h"
#include "board/tile_type.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "platform/tween_manager.h"
#include "services/audio_player.h"

namespace nightwall::VESK {

using platform::Vec2;

namespace {
// Drags a held item along one axis at a time while the neighbour it heads for slides in answer.
// Each Update passes the pointer to moveItem, which sets the offset, direction and rate (0 to 1)
// and returns the neighbour; comparing that with SwapPoint decides whether a slide continues,
// starts or is given back. Slides are obtained from the caller's request and handed back through
// ret. BackReturn and SwapReturn rely on the SwapDir and SwapPoint left by the last Update.
constexpr Vec2 kLeft{-1.0f, 0.0f};
constexpr Vec2 kRight{1.0f, 0.0f};
constexpr Vec2 kUp{0.0f, 1.0f};
constexpr Vec2 kDown{0.0f, -1.0f};
constexpr float kMarkerFadeDelay = 0.02f;
constexpr float kMarkerFadeTime = 0.08f;

bool cellIs(const TilePoint* p, TileType type) { return p && p->Type == type; }
}  // namespace

TileHitter::TileHitter(TilePoint* point, Vec2 origin, float tile_size, platform::SpriteRenderer* tile_select)
    : Point(point), PointDelta(point->Position - origin), TileSelect(tile_select), OriginPos(origin),
      TileSize(tile_size) {
    whooshChecker.Init(0.0f);
}

TileGroundItem* TileHitter::Item() const { return Point ? Point->Item : nullptr; }

bool TileHitter::IsSwapedWall() const { return cellIs(SwapPoint, TileType::Wall); }
bool TileHitter::IsSwapedWatter() const { return cellIs(SwapPoint, TileType::Water); }
bool TileHitter::IsSwapedCastleTower() const { return cellIs(SwapPoint, TileType::CastleTower); }

bool TileHitter::IsSwapedSameItem() const {
    return SwapPoint && SwapPoint->Item && Item() && SwapPoint->Item->MergeId() == Item()->MergeId();
}

bool TileHitter::IsOwnerChest() const {
    return Item() && Item()->Type() == static_cast<int>(TileGroundItemType::Chest) && Item()->Level() > 0;
}
bool TileHitter::IsOwnerCannon() const {
    return Item() && Item()->Type() == static_cast<int>(TileGroundItemType::Cannon) && Item()->Level() > 0;
}
bool TileHitter::IsOwnerTower() const {
    return Item() && Item()->Type() == static_cast<int>(TileGroundItemType::Tower) && Item()->Level() > 0;
}
bool TileHitter::IsOwnerWall() const {
    // A wall is a Tower item of level 0, so this and IsOwnerTower are never both true.
    return Item() && Item()->Type() == static_cast<int>(TileGroundItemType::Tower) && Item()->Level() == 0;
}
bool TileHitter::IsOwnerLevel0() const { return Item() && Item()->Level() == 0; }

bool TileHitter::isHeldLevel0OverWater() const { return IsSwapedWatter() && IsOwnerLevel0(); }

void TileHitter::resetWaterFade() const {
    if (isHeldLevel0OverWater()) Item()->ResetFade();
}

void TileHitter::Update(Vec2 current, float dt, const SwapperRequest& request, const SwapperReturn& ret) {
    Spend += dt;
    // Only the marker waits for ProtectTime; the item follows the pointer from the first call.
    if (Spend >= ProtectTime && !IsSelect) {
        IsSelect = true;
        ShowSelect();
    }
    TilePoint* target = moveItem(current);
    if (!target) {
        resetWaterFade();
        SwapPoint = nullptr;
        ReturnSwapper(ret);
        return;
    }
    if (target == SwapPoint) {
        // Halfway over the water the rate passed is 0.5: a drag to the right then tilts the item
        // by -15 degrees at an opacity of 0.8.
        if (isHeldLevel0OverWater()) Item()->SetFade(-SwapDir, 1.0f - SwapRate);
        if (Swapper) Swapper->LerpTo(1.0f - SwapRate, dt);
    } else {
        // Must run before SwapPoint changes, because it checks the old neighbour; afterwards an
        // item leaving the water would stay faded.
        resetWaterFade();
        SwapPoint = target;
        ReturnSwapper(ret);
        // Only a neighbour holding a different item slides. One with the same merge id stays in
        // place, and an empty cell has nothing to move.
        if (target->Item && Item() && target->Item->MergeId() != Item()->MergeId())
            Swapper = request(target, -SwapDir);
        whooshChecker.Init(0.0f);
    }
    if (whooshChecker.NeedWhoosh(SwapRate)) AudioPlayer::PlayWhoosh();
}

// Clamps the drag along one axis to a tile, and names the direction and the neighbour it points at.
TilePoint* TileHitter::followAxis(float& delta, platform::Vec2 positive_dir, TilePoint* positive,
                                  platform::Vec2 negative_dir, TilePoint* negative) {
    // With a TileSize of 2, a delta of -3 becomes -2 and the rate 1; a delta of 0.5 gives 0.25.
    delta = std::clamp(delta, -TileSize, TileSize);
    SwapRate = std::fabs(delta) / TileSize;
    const bool forward = delta > 0.0f;
    SwapDir = forward ? positive_dir : negative_dir;
    return forward ? positive : negative;
}

TilePoint* TileHitter::moveItem(Vec2 current) {
    // PointDelta keeps the grip offset, so the item does not jump to the pointer. For a cell at
    // (2, 3) pressed at (2.2, 3.1), a pointer at (2.7, 3.1) gives (0.5, 0).
    ItemDelta = current + PointDelta - Point->Position;
    // The weighted copy only decides the axis; the item itself moves by the unweighted offset.
    Vec2 weight = ItemDelta;
    if (isHorizontal())
        weight.x *= AxisWeight;
    else
        weight.y *= AxisWeight;

    TilePoint* target = nullptr;
    // The limit is on the squared length, so it means 0.00001 units. Below it there is no
    // direction and no target, and Update gives back the running slide.
    if (ItemDelta.SqrLength() < 1e-10f) {
        ItemDelta = {};
        SwapRate = 0.0f;
        SwapDir = {};
    } else if (std::fabs(weight.x) > std::fabs(weight.y)) {
        ItemDelta.y = 0.0f;
        target = followAxis(ItemDelta.x, kRight, Point->Right(), kLeft, Point->Left());
    } else {
        ItemDelta.x = 0.0f;
        // World up is one row nearer the top of the board: the row-counting Down neighbour.
        target = followAxis(ItemDelta.y, kUp, Point->Down(), kDown, Point->Up());
    }
    if (Item()) Item()->SetPosition(Point->Position + ItemDelta);
    // Keeps the furthest reach of the drag, even after the item is pulled back.
    MaxSwapRate = std::max(MaxSwapRate, SwapRate);
    return target;
}

void TileHitter::ShowSelect() {
    if (!TileSelect) return;
    platform::SceneObject& marker = TileSelect->object();
    marker.SetPosition(Point->Position);
    marker.SetActive(true);
    platform::TweenManager& tweens = marker.scene().tweens();
    tweens.KillTarget(&marker);
    // The marker is reused and may still be opaque, so it is cleared first: invisible during the
    // 0.02 s delay, full after 0.1 s.
    TileSelect->SetColor(platform::Color{1.0f, 1.0f, 1.0f, 0.0f});
    tweens.Fade(TileSelect, 1.0f, kMarkerFadeTime).SetDelay(kMarkerFadeDelay);
}

void TileHitter::HideSelect() {
    if (!TileSelect) return;
    platform::SceneObject& marker = TileSelect->object();
    marker.scene().tweens().KillTarget(&marker);
    marker.SetActive(false);
}

void TileHitter::ReturnPoint(const SwapperRequest& request, const SwapperReturn& ret) {
    ret(request(Point, SwapDir));
}

void TileHitter::ReturnSwapper(const SwapperReturn& ret) {
    if (!Swapper) return;
    ret(*Swapper);
    // Emptying it makes a second call do nothing, so the same slide is not handed back twice.
    Swapper.reset();
}

void TileHitter::BackReturn(const SwapperRequest& request, const SwapperReturn& ret) {
    ReturnPoint(request, ret);
    ReturnSwapper(ret);
}

void TileHitter::SwapReturn(const SwapperRequest& request, const SwapperReturn& ret) {
    // The held cell's direction is the reverse of ReturnPoint's: after a drag to the right, Point
    // gets left and SwapPoint gets right.
    ret(request(Point, -SwapDir));
    if (SwapPoint) ret(request(SwapPoint, SwapDir));
}

}  // namespace nightwall::VESK
