// The shared builder options: each forwards to the manager through the handle.
#include "platform/tween_options.h"

#include "platform/tween_manager.h"

namespace platform {

// Passes every option and query to the manager with the stored handle, so the builder itself keeps
// no tween state. IsPlaying and Kill accept a null manager, giving false and doing nothing.
bool TweenOptionsBase::IsPlaying() const { return manager_ && manager_->IsPlaying(handle_); }
void TweenOptionsBase::Kill(bool complete) const {
    if (manager_) manager_->Kill(handle_, complete);
}
// The Apply setters use the manager without a null check, so options may only be set on a builder
// made with one.
void TweenOptionsBase::ApplyDelay(float seconds) const { manager_->SetDelay(handle_, seconds); }
void TweenOptionsBase::ApplyLoops(int count, LoopType type) const { manager_->SetLoops(handle_, count, type); }
void TweenOptionsBase::ApplyUnscaled(bool unscaled) const { manager_->SetUnscaled(handle_, unscaled); }
void TweenOptionsBase::ApplyOnComplete(TweenCallback callback) const {
    manager_->SetOnComplete(handle_, std::move(callback));
}
void TweenOptionsBase::ApplyId(const void* id) const { manager_->SetId(handle_, id); }

}  // namespace platform
