// Tweens: placeholder until the tween engine lands.
#include "platform/tween_manager.h"

namespace platform {
void TweenManager::Step(const Time&) {}
void TweenManager::KillTarget(const SceneObject*) {}
}  // namespace platform
