// The sequence builder: placing elements on the timeline.
#include "platform/tween_sequence.h"

#include "platform/tween_manager.h"

namespace platform {

// Hands each element to the manager with this sequence's handle, a placement mode and a time, and
// returns the builder so calls chain. Call order shapes the timeline: append 0.5 s, append 0.2 s,
// then join, and the joined tween starts at 0.5 s.
TweenSequence& TweenSequence::Append(TweenHandle tween) {
    manager_->PlaceTween(handle_, tween, TweenManager::Place::Append, 0.0f);
    return *this;
}

TweenSequence& TweenSequence::Join(TweenHandle tween) {
    manager_->PlaceTween(handle_, tween, TweenManager::Place::Join, 0.0f);
    return *this;
}

// The time is an offset within one cycle of this sequence, not from the last element.
TweenSequence& TweenSequence::Insert(float at_seconds, TweenHandle tween) {
    manager_->PlaceTween(handle_, tween, TweenManager::Place::Insert, at_seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    manager_->AppendInterval(handle_, seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(TweenCallback callback) {
    manager_->PlaceCallback(handle_, std::move(callback), TweenManager::Place::Append, 0.0f);
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float at_seconds, TweenCallback callback) {
    manager_->PlaceCallback(handle_, std::move(callback), TweenManager::Place::Insert, at_seconds);
    return *this;
}

float TweenSequence::duration() const { return manager_->CycleLength(handle_); }

}  // namespace platform
