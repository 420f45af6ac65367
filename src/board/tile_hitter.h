// The item under the player's finger, from touch-down to release: it follows the finger along one
// axis at most one tile, pulls the neighbour it points at towards its own cell, fades over water,
// shows the selection marker once the touch has lasted long enough to count, and on release hands
// the slides that settle everything back to the board. Rule: the hitter never changes which item
// lies on which cell; the board does that on release.
#pragma once

#include <functional>
#include <optional>

#include "board/tile_swapper.h"
#include "board/whoosh_checker.h"
#include "platform/vec2.h"

namespace platform {
class SpriteRenderer;
}

namespace nightwall::VESK {

class TileGroundItem;
class TilePoint;

class TileHitter {
public:
    /// The board's slide for a cell: the running one if there is one, else a new one.
    using SwapperRequest = std::function<TileSwapper(TilePoint*, platform::Vec2)>;
    /// Hands a slide to the board, which runs it until it is finished.
    using SwapperReturn = std::function<void(const TileSwapper&)>;

    /// A touch shorter than this is not a selection (the marker stays hidden).
    static constexpr float ProtectTime = 0.05f;
    static constexpr float TapMaxSwapRate = 0.1f;
    static constexpr float TapMaxTime = 0.5f;
    /// The current drag axis counts this much more, so the axis only flips on a clear turn.
    static constexpr float AxisWeight = 1.7f;

    TileHitter(TilePoint* point, platform::Vec2 origin, float tile_size, platform::SpriteRenderer* tile_select);
    virtual ~TileHitter() = default;
    TileHitter(const TileHitter&) = default;
    TileHitter& operator=(const TileHitter&) = default;

    TilePoint* Point;
    TilePoint* SwapPoint = nullptr;
    /// The neighbour's slide towards Point while the drag points at it.
    std::optional<TileSwapper> Swapper;
    /// Point.Position minus the touch position at touch-down.
    platform::Vec2 PointDelta;
    /// The held item's offset from its cell: along one axis, at most one tile.
    platform::Vec2 ItemDelta{};
    float Spend = 0.0f;
    WhooshChecker whooshChecker;
    platform::SpriteRenderer* TileSelect;
    bool IsSelect = false;
    platform::Vec2 OriginPos;
    /// Zero, or a world unit vector left, right, up or down.
    platform::Vec2 SwapDir{};
    /// Drag distance in tiles, 0 to 1.
    float SwapRate = 0.0f;
    float MaxSwapRate = 0.0f;
    float TileSize;

    TileGroundItem* Item() const;
    bool IsSwapedNone() const { return SwapPoint == nullptr; }
    bool IsSwapedWall() const;
    bool IsSwapedWatter() const;
    bool IsSwapedCastleTower() const;
    bool IsSwapedSameItem() const;
    bool IsSwapedItem() const { return SwapPoint != nullptr && Swapper.has_value(); }
    bool IsOwnerChest() const;
    bool IsOwnerCannon() const;
    bool IsOwnerTower() const;
    /// Repair material: a level-0 tower piece.
    bool IsOwnerWall() const;
    bool IsOwnerLevel0() const;

    /// One drag frame with the finger at world position `current`.
    virtual void Update(platform::Vec2 current, float dt, const SwapperRequest& request, const SwapperReturn& ret);
    /// Moves the held item after the finger; returns the neighbour it now points at, or none.
    virtual TilePoint* moveItem(platform::Vec2 current);
    void ShowSelect();
    void HideSelect();
    /// Slides the held item home from where it is.
    void ReturnPoint(const SwapperRequest& request, const SwapperReturn& ret);
    /// Hands the neighbour's slide, if any, back to the board (it slides home) and forgets it.
    void ReturnSwapper(const SwapperReturn& ret);
    void BackReturn(const SwapperRequest& request, const SwapperReturn& ret);
    /// After the board exchanged the two items: each settles on its new cell.
    void SwapReturn(const SwapperRequest& request, const SwapperReturn& ret);

protected:
    bool isHeldLevel0OverWater() const;
    void resetWaterFade() const;
    bool isHorizontal() const { return SwapDir.x != 0.0f; }
    TilePoint* followAxis(float& delta, platform::Vec2 positive_dir, TilePoint* positive, platform::Vec2 negative_dir,
                          TilePoint* negative);
};

}  // namespace nightwall::VESK
