// The moves counter's animation: moves won fly in as icons from where they were won (or from the
// combo banner), a floating "+{0} moves!" text marks the spot, and the counter takes the moves
// as the icons land. It keeps the count as displayed, and the board takes touches only while
// that count is at least 1: its object covers the board with a clear hit target that its fade
// group switches on and off.
// Rule: the displayed count catches up with the real one exactly when the last icon lands; the
// shares of the icons add up to the moves won (the last carries the remainder).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/component.h"
#include "platform/vec2.h"
#include "ui/ui_copy_pool.h"

namespace platform {
class FadeGroup;
class SceneObject;
}  // namespace platform

namespace nightwall {

class MoveChangeAnimation : public platform::Component {
public:
    static constexpr const char* kIconTemplate = "FlyMoveIcon";
    static constexpr const char* kTextTemplate = "MoveFloatText";
    static constexpr const char* kMoveText = "+{0} moves!";
    /// One move won reads in the singular, in every language.
    static constexpr const char* kOneMoveText = "+{0} move!";
    /// The combo banner's icons start this far below it, in world units.
    static constexpr float kComboDrop = 1.818f;
    /// The fly-ins the pools are made ready for at Init, and the moves each may carry; more
    /// grow the pools as they come.
    static constexpr int kFlyInsAtOnce = 4;
    static constexpr int kMovesPerFlyIn = 14;

    /// Finds the moves icon and the combo banner under the window `root`; makes the pools.
    void Init(platform::SceneObject& root);
    void InitMoves(int move);
    /// `anim_pos` is a board-world position.
    void OnMoveChange(int change, std::optional<platform::Vec2> anim_pos, int combo);
    int CurrentMove() const { return current_move; }
    static int getShowCount(int move_count);

    /// Called with the new displayed count whenever it changes.
    std::function<void(int)> OnMoveChangeEvent;
    /// Icons in flight now.
    int flying() const { return flying_; }
    bool blocksTouches() const;
    platform::SceneObject* comboBanner() const { return combo_anim; }

    static void RegisterType();

private:
    void Report();
    void UpdateBlock();
    void flyMove(int change, platform::Vec2 start);
    /// One fly-in: its moves, icons and what has landed so far (fly-ins may overlap).
    struct Batch {
        int change = 0;
        int count = 0;
        int per = 0;
        int arrived = 0;
        int added = 0;
        platform::SceneObject* text = nullptr;
    };
    std::shared_ptr<Batch> freeBatch();
    void Arrive(platform::SceneObject* icon, const std::shared_ptr<Batch>& batch);
    void PopIcon();
    void Complete();

    platform::FadeGroup* canvasGroup = nullptr;
    platform::SceneObject* step_icon = nullptr;
    platform::SceneObject* combo_anim = nullptr;
    UiCopyPool _normal_anim_pool;
    UiCopyPool _icon_pool;
    std::vector<std::shared_ptr<Batch>> batches_;  // fly-in records, taken again once free
    int current_move = 0;
    int flying_ = 0;
};

}  // namespace nightwall
