// The tween builder's own options.
#include "platform/tween.h"

#include "platform/tween_manager.h"

namespace platform {

Tween& Tween::SetEase(Ease ease) {
    manager_->SetEase(handle_, ease);
    return *this;
}

Tween& Tween::From() {
    manager_->MakeFrom(handle_);
    return *this;
}

}  // namespace platform
