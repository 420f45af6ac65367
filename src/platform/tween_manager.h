// Tweens: placeholder until the tween engine lands; the scene steps it once per frame.
#pragma once

namespace platform {

class Time;
class SceneObject;

class TweenManager {
public:
    void Step(const Time& time);
    /// Stops every tween on the object without completing it (also called when it is destroyed).
    void KillTarget(const SceneObject* target);
};

}  // namespace platform
