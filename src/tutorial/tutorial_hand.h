// The animated hand that shows the player the tutorial's scripted tap or swipe. Nothing is drawn
// headless: where the hand is, its scale and opacity, and how often it pressed are what tests read.
// Rule: one looping sequence at a time on unscaled time (it moves while a lesson pauses the game);
// a new Tap or Drag replaces the running one from its own start, and Hide stops it, so a hand
// shown again always builds a fresh loop.
#pragma once

#include "platform/component.h"
#include "platform/tween_handle.h"
#include "platform/vec2.h"

namespace platform {
class Animator;
class ParticleSystem;
class UiImage;
}  // namespace platform

namespace nightwall {

class TutorialHand : public platform::Component {
public:
    static constexpr const char* kGuideHandState = "Guide_hand";
    static constexpr float kTapStartScale = 1.3f;
    static constexpr float kDragStartScale = 1.2f;
    /// Seconds of one loop.
    static constexpr float kTapLoop = 1.5f;
    static constexpr float kDragLoop = 1.25f;

    /// Shows the hand tapping at a board-world position, two presses per loop.
    void Tap(platform::Vec2 position);
    /// Shows the hand pressing at p1 and dragging to p2 (board-world positions), again and again.
    void Drag(platform::Vec2 p1, platform::Vec2 p2);
    /// Deactivates the hand (and stops its loop).
    void Hide();

    // --- what the hand shows ------------------------------------------------------------------
    bool IsShowing() const;
    /// Where the hand stands, in board-world units.
    platform::Vec2 WorldPosition() const;
    float Scale() const;
    /// The hand image's own opacity.
    float Alpha() const;
    /// Times the press effect has played since the hand was made.
    int PressCount() const { return press_count_; }
    bool IsAnimating() const;

    platform::UiImage* image = nullptr;
    platform::Animator* anim = nullptr;
    platform::ParticleSystem* eff = nullptr;
    platform::TweenHandle idle_seq;

    /// Registers "TutorialHand" (no fields: the image and animator are on its object, the press
    /// effect the first particle effect below it).
    static void RegisterType();

protected:
    void Awake() override;

private:
    /// Finds the image, animator and effect on first use: the hand may be shown before its
    /// object was ever active.
    void Bind();
    void Begin(platform::Vec2 position, float scale);
    void PlayPress();
    void PlayGuide();

    int press_count_ = 0;
};

}  // namespace nightwall
