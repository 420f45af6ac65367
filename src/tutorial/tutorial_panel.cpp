// The tutorial panel's parts, found by their authored names, and the sequences the script repeats.
#include "tutorial/tutorial_panel.h"

#include <utility>

#include "platform/animator.h"
#include "platform/default_component_part.h"
#include "platform/fade_group.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"
#include "platform/ui_text.h"
#include "tutorial/arrow_eff_group.h"
#include "ui/mask_group.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_head_arrow.h"
#include "tutorial/tutorial_next_button.h"
#include "ui/ui_part.h"
#include "ui/ui_world_point.h"

namespace nightwall {
namespace {

// Finds the tutorial panel's parts once and runs on them the short sequences that the script
// repeats. Bind fills the cached pointers, and the methods that use them go through it first, so
// they also work before Awake has run. ShowNextTrans closes the panel's fade group, lets the next
// button grow in and reopens the group at the end. The head arrow and the mask rectangle both take
// an indicator's centre from CentreOf.
template <class T>
T* PartComponent(platform::SceneObject* part) {
    return part ? part->GetComponentInChildren<T>(true) : nullptr;
}

// The rectangle's centre is local to its object, so an indicator whose pivot sits at an edge still
// yields its middle.
platform::Vec2 CentreOf(const platform::RectTransform& rect) {
    return rect.object().TransformPoint(rect.rect().center());
}

}  // namespace

void TutorialPanel::Awake() { Bind(); }

void TutorialPanel::Bind() const {
    if (bound_) return;
    // Set before the search, so a part that is missing now stays null and is not looked for again.
    bound_ = true;
    platform::SceneObject& root = object();
    canvas_group_ = root.GetComponent<platform::FadeGroup>();
    // Added when absent, so ShowNextTrans can use the group without a null check.
    if (!canvas_group_) canvas_group_ = root.AddComponent<platform::FadeGroup>();
    mask_group_ = root.GetComponentInChildren<MaskGroup>(true);
    arrow_group_ = root.GetComponentInChildren<ArrowEffGroup>(true);
    tutorial_hand_ = root.GetComponentInChildren<TutorialHand>(true);
    next_button_ = root.GetComponentInChildren<TutorialNextButton>(true);
    // Without the component, the object is still found by name, so next_trans_ can be set while
    // next_button_ is null.
    next_trans_ = next_button_ ? &next_button_->object() : FindPart(root, kNextName);
    platform::SceneObject* tips = FindPart(root, kExplanationName);
    tips_anim_ = PartComponent<platform::Animator>(tips);
    desc_text_ = PartComponent<platform::UiText>(tips);
    step_rect_trans_ = PartComponent<platform::RectTransform>(FindPart(root, kStepIndicatorName));
    day_rect_trans_ = PartComponent<platform::RectTransform>(FindPart(root, kDayIndicatorName));
    head_guid_trans_ = FindPart(root, kHeadArrowName);
    head_arrow_ = PartComponent<TutorialHeadArrow>(head_guid_trans_);
    blocker_ = FindPart(root, kBlockerName);
    if (!mask_group_ || !arrow_group_ || !tutorial_hand_ || !next_trans_ || !desc_text_ || !step_rect_trans_ ||
        !day_rect_trans_ || !head_guid_trans_)
        platform::Log::Error("TutorialPanel " + root.name() + " misses some of its parts");
}

void TutorialPanel::SetBlockBoard(bool block) {
    Bind();
    if (blocker_) blocker_->SetActive(block);
}

bool TutorialPanel::BlocksBoard() const {
    Bind();
    return blocker_ && blocker_->activeSelf();
}

void TutorialPanel::Show() { object().SetActive(true); }

void TutorialPanel::Hide() { object().SetActive(false); }

bool TutorialPanel::IsShowing() const { return object().activeInHierarchy(); }

void TutorialPanel::PlayExplanation() {
    Bind();
    if (tips_anim_) tips_anim_->Play(kExplanationShow);
}

void TutorialPanel::ShowNextTrans(Action callback) {
    Bind();
    // Locked before the button appears; the growth ends after 0.8 + 0.2 = 1 s.
    canvas_group_->SetInteractable(false);
    if (!next_button_) {
        platform::Log::Error("TutorialPanel " + object().name() + " has no next button");
        return;
    }
    next_button_->ShowNextTrans([this, callback = std::move(callback)] {
        // Input opens before the callback runs, so the callback already finds the panel
        // interactable.
        canvas_group_->SetInteractable(true);
        platform::Log::Info("showNextTrans complete");
        if (callback) callback();
    });
}

// The accessor on the left binds the parts, which makes reading next_button_ directly on the right
// valid.
bool TutorialPanel::CanPressNext() const { return next_button() && next_button_->CanPress(); }

void TutorialPanel::ShowHeadArrowAt(const platform::RectTransform* indicator) {
    Bind();
    if (!head_guid_trans_ || !indicator) return;
    // Moved while still hidden, so the arrow does not show at its previous indicator first.
    head_guid_trans_->SetPosition(CentreOf(*indicator));
    head_guid_trans_->SetActive(true);
}

void TutorialPanel::HideHeadArrow() {
    Bind();
    if (head_guid_trans_) head_guid_trans_->SetActive(false);
}

Rect TutorialPanel::IndicatorRect(const platform::RectTransform* indicator) const {
    Bind();
    if (!indicator) return {};
    // The moves indicator's size serves every indicator; the indicator's own size is the fallback.
    const platform::Vec2 size = step_rect_trans_ ? step_rect_trans_->size() : indicator->size();
    return {UiWorldPoint::ToWorld(indicator->object(), CentreOf(*indicator)), size};
}

void TutorialPanel::RegisterType() { platform::RegisterDefaultComponent<TutorialPanel>("TutorialPanel"); }

}  // namespace nightwall
