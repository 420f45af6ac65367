// The tutorial panel of the in-game interface: finds the guides and the parts the script drives
// (explanation box and text, "next" button, indicators, head arrow) by their authored child names,
// and holds the UI sequences the script repeats. Rule: the panel's fade group gates the whole
// panel's input; a step that brings in the "next" button locks it at once and opens it only when
// the button has come in.
//
//   TutorialPanel* panel = ...;                       // the "TutorialPanel" template, instantiated
//   panel->mask_group()->ShowCube({{cell_world, {150, 150}}});
//   panel->PlayExplanation();
//   panel->ShowNextTrans([] { /* the button can be pressed now */ });
#pragma once

#include <functional>

#include "platform/component.h"
#include "ui/rect.h"

namespace platform {
class Animator;
class FadeGroup;
class RectTransform;
class SceneObject;
class UiText;
}  // namespace platform

namespace nightwall {

class ArrowEffGroup;
class MaskGroup;
class TutorialHand;
class TutorialHeadArrow;
class TutorialNextButton;

class TutorialPanel : public platform::Component {
public:
    using Action = std::function<void()>;
    static constexpr const char* kExplanationShow = "explanation_show";
    /// The authored names of the parts found by name (the others are found by component).
    static constexpr const char* kExplanationName = "Explanation";
    static constexpr const char* kStepIndicatorName = "StepIndicator";
    static constexpr const char* kDayIndicatorName = "DayIndicator";
    static constexpr const char* kHeadArrowName = "HeadArrow";
    static constexpr const char* kNextName = "NextButton";
    static constexpr const char* kBlockerName = "LessonBlocker";

    // --- the parts, as the script names them ----------------------------------------------------
    MaskGroup* mask_group() const {
        Bind();
        return mask_group_;
    }
    platform::Animator* tips_anim() const {
        Bind();
        return tips_anim_;
    }
    platform::UiText* desc_text() const {
        Bind();
        return desc_text_;
    }
    /// The moves indicator and the nights-survived indicator (authored stand-ins until the
    /// head-up display places its own).
    platform::RectTransform* step_rect_trans() const {
        Bind();
        return step_rect_trans_;
    }
    platform::RectTransform* day_rect_trans() const {
        Bind();
        return day_rect_trans_;
    }
    platform::SceneObject* head_guid_trans() const {
        Bind();
        return head_guid_trans_;
    }
    TutorialHeadArrow* head_arrow() const {
        Bind();
        return head_arrow_;
    }
    platform::SceneObject* next_trans() const {
        Bind();
        return next_trans_;
    }
    TutorialNextButton* next_button() const {
        Bind();
        return next_button_;
    }
    ArrowEffGroup* arrow_group() const {
        Bind();
        return arrow_group_;
    }
    TutorialHand* tutorial_hand() const {
        Bind();
        return tutorial_hand_;
    }
    platform::FadeGroup* canvas_group() const {
        Bind();
        return canvas_group_;
    }

    // --- what the script repeats ----------------------------------------------------------------
    void Show();
    void Hide();
    bool IsShowing() const;
    /// Plays "explanation_show" on the explanation box.
    void PlayExplanation();
    /// The panel takes no input until the button has come in; then it does, "showNextTrans
    /// complete" is logged and `callback` runs.
    void ShowNextTrans(Action callback);
    /// Whether a press on "next" would count now.
    bool CanPressNext() const;
    /// Places the head arrow's object at an indicator and shows it.
    void ShowHeadArrowAt(const platform::RectTransform* indicator);
    void HideHeadArrow();
    /// A lesson keeps presses off the board (its full-screen blocker under the "next" button).
    void SetBlockBoard(bool block);
    bool BlocksBoard() const;
    /// An indicator's rectangle for the mask: its centre carried into the board's world, with the
    /// moves indicator's size.
    Rect IndicatorRect(const platform::RectTransform* indicator) const;
    Rect StepIndicatorRect() const { return IndicatorRect(step_rect_trans()); }
    Rect DayIndicatorRect() const { return IndicatorRect(day_rect_trans()); }

    /// Registers "TutorialPanel" (no fields; parts are found by child name at creation).
    static void RegisterType();

protected:
    void Awake() override;

private:
    /// Finds the parts on first use: the script may reach them before the panel was ever active.
    void Bind() const;

    mutable bool bound_ = false;
    mutable MaskGroup* mask_group_ = nullptr;
    mutable platform::Animator* tips_anim_ = nullptr;
    mutable platform::UiText* desc_text_ = nullptr;
    mutable platform::RectTransform* step_rect_trans_ = nullptr;
    mutable platform::RectTransform* day_rect_trans_ = nullptr;
    mutable platform::SceneObject* head_guid_trans_ = nullptr;
    mutable TutorialHeadArrow* head_arrow_ = nullptr;
    mutable platform::SceneObject* next_trans_ = nullptr;
    mutable TutorialNextButton* next_button_ = nullptr;
    mutable ArrowEffGroup* arrow_group_ = nullptr;
    mutable TutorialHand* tutorial_hand_ = nullptr;
    mutable platform::FadeGroup* canvas_group_ = nullptr;
    mutable platform::SceneObject* blocker_ = nullptr;
};

}  // namespace nightwall
