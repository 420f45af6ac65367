// A first-in first-out pool of copies of one UI template: a request takes the oldest copy given
// back (or makes a new one) and activates it; a return deactivates it and queues it.
// Rule: copies are never destroyed while the pool lives; they wait, inactive, under `holder`.
// Copies made in advance (Prewarm) are handed out only where a new one would otherwise have been
// made, so a prewarm never changes which copy a request gets; once the queue has grown to the
// most copies ever idle at once, requests and returns allocate nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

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
    int pooled() const { return static_cast<int>(count_ + unused_.size() - next_unused_); }
    int made() const { return made_; }

private:
    platform::SceneObject* Make();
    void Grow();

    std::string template_name_;
    platform::SceneObject* holder_ = nullptr;
    const platform::ObjectTemplate* recipe_ = nullptr;
    std::vector<platform::SceneObject*> ring_;  // copies given back, oldest at head_
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    std::vector<platform::SceneObject*> unused_;  // made in advance, handed out in order
    std::size_t next_unused_ = 0;
    int made_ = 0;
};

}  // namespace nightwall
