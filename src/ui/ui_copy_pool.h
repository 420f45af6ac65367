// A first-in first-out pool of copies of one UI template: a request takes the oldest copy given
// back (or makes a new one) and activates it; a return deactivates it and queues it.
// Rule: copies are never destroyed while the pool lives; they wait, inactive, under `holder`.
// Copies made in advance (Prewarm) are handed out only where a new one would otherwise have been
// made, so a prewarm never changes which copy a request gets; once the queue has grown to the
// most copies ever idle at once, requests and returns allocate nothing.
#pragma once

#include <functional>
#include <string>

#include "core/template_pool.h"

namespace platform {
class SceneObject;
struct ObjectTemplate;
}  // namespace platform

namespace nightwall {

class UiCopyPool {
public:
    UiCopyPool() = default;
    UiCopyPool(std::string template_name, platform::SceneObject* holder)
        : template_name_(std::move(template_name)), holder_(holder) {}

    /// An active copy, parented under the holder; null when the template is missing.
    platform::SceneObject* Request();
    void Return(platform::SceneObject* copy);
    /// Makes copies in advance until `count` have been made in all (inactive, under the holder);
    /// `ready` (if any) readies each one made.
    void Prewarm(int count, const std::function<void(platform::SceneObject&)>& ready = {});
    int pooled() const { return idle_.Count(); }
    int made() const { return made_; }

private:
    platform::SceneObject* Make();

    std::string template_name_;
    platform::SceneObject* holder_ = nullptr;
    const platform::ObjectTemplate* recipe_ = nullptr;
    // Copies given back, oldest first, then those made in advance: the board pools' own queue.
    TemplatePool<platform::SceneObject>::IdleQueue idle_;
    int made_ = 0;
};

}  // namespace nightwall
