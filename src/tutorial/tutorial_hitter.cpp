// The scripted swipe's drag frame.
#include "tutorial/tutorial_hitter.h"

#include "board/tile_point.h"
#include "services/audio_player.h"

namespace nightwall {

using platform::Vec2;

// Runs a drag in which only the scripted neighbour, AimPoint, answers by sliding the other way.
// The base class holds the drag's state, and Update advances it once per frame, borrowing the
// neighbour's swapper through `request` and giving it back through `ret`.
TutorialHitter::TutorialHitter(VESK::TilePoint* point, Vec2 origin, VESK::TilePoint* aim_point, float tile_size,
                               platform::SpriteRenderer* tile_select)
    : TileHitter(point, origin, tile_size, tile_select), AimPoint(aim_point) {}

void TutorialHitter::Update(Vec2 current, float dt, const SwapperRequest& request, const SwapperReturn& ret) {
    Spend += dt;
    if (Spend >= ProtectTime && !IsSelect) {
        IsSelect = true;
        ShowSelect();
    }
    VESK::TilePoint* target = moveItem(current);
    if (!target) {
        // Forgetting the neighbour makes a later return to it count as new, so its swapper is
        // requested again.
        SwapPoint = nullptr;
        ReturnSwapper(ret);
        return;
    }
    if (target == SwapPoint) {
        // The neighbour mirrors the dragged item: at a SwapRate of 0.3 it is sent towards 0.7.
        if (Swapper) Swapper->LerpTo(1.0f - SwapRate, dt);
    } else {
        SwapPoint = target;
        // The previous neighbour's swapper goes back before another can be requested, so at most
        // one is held.
        ReturnSwapper(ret);
        // Any other neighbour stays put: the player sees the one move the script wants.
        if (target == AimPoint && target->HasItem()) Swapper = request(target, -SwapDir);
        whooshChecker.Init(0.0f);
    }
    if (whooshChecker.NeedWhoosh(SwapRate)) AudioPlayer::PlayWhoosh();
}

}  // namespace nightwall
