// The in-game window over the board: the moves counter, the hearts, the day banner, the prop
// buttons sliding in by day and out by night, the pause button, and the night's signals: the
// column marker of the coming mother dragon, her health bar, the end-of-wave banner and the
// do-not-touch warning. It is driven by the game's events while shown and reads the run when it
// shows.
// Rule: it listens to the game's events from its before-show hook to its after-dismiss hook; the
// warning, the column announcement and the end-of-wave banner are its own timed routines, on game
// time, and stop (their banners hidden) when the page goes; the prop buttons slide on unscaled
// time.
#pragma once

#include <optional>

#include "platform/component.h"
#include "platform/ease.h"
#include "platform/routine.h"
#include "platform/tween_handle.h"
#include "platform/vec2.h"
#include "core/event_slot.h"
#include "ui/ui_window_base.h"

namespace platform {
class Animator;
class FadeGroup;
class RectTransform;
class SceneObject;
class SpriteRenderer;
class UiText;
}  // namespace platform

namespace nightwall {

class LocaleTextLabel;
class MoveChangeAnimation;
class PlayerHpHead;
class PropButton;
class PropGetAnimation;

class IngamePage : public UIWindowBase {
public:
    static constexpr const char* kDayCaptionKey = "Day {0}";
    static constexpr const char* kSelectTemplate = "DragonSelect";

    void Init() override;
    void Show(const ParameterDictionary& parameter, UiAction beforeShowCallback = {}, UiAction afterShowCallback = {}) override;
    void OnPauseBtnClick();

    // --- the events it handles ---------------------------------------------------------------
    void OnWaveChange(int wave, int next_dragon_mother_line);
    void OnWaveStart();
    void OnDragonMotherShow();
    void OnDragonMotherHit(int hp, int max_hp);
    void OnDragonMotherFinish();
    void OnNoTouchWarning(platform::Vec2 input_pos);
    void OnPropNumberAdd(int prop_id, int add);

    // --- read by tests and the driver -----------------------------------------------------------
    MoveChangeAnimation* moveChangeAnim() const { return moveChangeAnim_; }
    PlayerHpHead* hpHead() const { return hpHead_; }
    PropGetAnimation* propGetAnimation() const { return prop_get_animation; }
    platform::SceneObject* arrow() const { return dragon_mother_arrow; }
    platform::SceneObject* select() const { return dragon_mother_select; }
    platform::SceneObject* healthBar() const { return dragon_mother_slider; }
    /// The health bar's value, 0..1.
    float healthValue() const { return slider_value; }
    platform::SceneObject* motherWarning() const { return dragon_mother_anim; }
    platform::SceneObject* waveFinishBanner() const { return wave_finish_anim; }
    platform::SceneObject* warning() const { return do_not_touch_anim; }
    platform::SceneObject* propLeft() const { return prop_left; }
    platform::SceneObject* propRight() const { return prop_right; }
    int nextDragonMotherLine() const { return next_dragon_mother_line; }
    /// The arrow's looping sequence is running.
    bool arrowLooping() const;

    static void RegisterType();

protected:
    void beforeShow(const ParameterDictionary& parameter) override;
    void afterShow(const ParameterDictionary& parameter) override;
    void afterDismiss(const ParameterDictionary& parameter) override;
    /// Destroyed while shown (the game closed mid-run): its handlers go with it.
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void showDay(int wave);
    void initDragonMotherWaveStatus();
    void showStep(int moves);
    void showProp();
    void hideProp();
    void slideProp(float left_x, float right_x, platform::Ease ease);
    void placeProp(bool day);
    void playArrowIdle(platform::Vec2 start, float move_y);
    void stopArrow();
    void SetSlider(float value);
    void HideSlider();
    /// A board cell's position (the column's marker sits below the ground's bottom row).
    platform::Vec2 CellPosition(int line, float drop_tiles) const;
    platform::Routine ShowDragonMotherLine(int line);
    platform::Routine NoTouchWarning();

    LocaleTextLabel* day_text = nullptr;
    platform::UiText* day_text1 = nullptr;
    platform::SceneObject* day_anim = nullptr;
    platform::SceneObject* dragon_mother_anim = nullptr;
    platform::SceneObject* dragon_mother_arrow = nullptr;
    platform::SceneObject* dragon_mother_select = nullptr;
    platform::TweenHandle dragon_mother_swquence;
    platform::SceneObject* dragon_mother_slider = nullptr;
    platform::SceneObject* slider_fill = nullptr;
    float slider_value = 1.0f;
    platform::UiText* wave_text = nullptr;
    platform::SceneObject* wave_finish_anim = nullptr;
    platform::SceneObject* do_not_touch_anim = nullptr;
    platform::SceneObject* do_not_touch_eff = nullptr;
    platform::RoutineHandle do_not_touch_coro;
    platform::RoutineHandle wave_finish_coro;
    platform::RoutineHandle announce_coro;
    PlayerHpHead* hpHead_ = nullptr;
    MoveChangeAnimation* moveChangeAnim_ = nullptr;
    PropGetAnimation* prop_get_animation = nullptr;
    platform::SceneObject* step_icon_trans = nullptr;
    platform::UiText* step_text = nullptr;
    platform::SceneObject* prop_left = nullptr;
    platform::SceneObject* prop_right = nullptr;
    int next_dragon_mother_line = -1;
    EventToken tokens_[9] = {};
};

}  // namespace nightwall
