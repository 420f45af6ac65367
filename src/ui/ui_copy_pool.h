// A first-in first-out pool of copies of one UI template: a request takes the oldest copy given
// back (or makes a new one) and activates it; a return deactivates it and queues it.
// Rule: copies are never destroyed while the pool lives; they wait, inactive, under `holder`.
#pragma once

#include <deque>
#include <string>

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
    int pooled() const { return static_cast<int>(free_.size()); }
    int made() const { return made_; }

private:
    std::string template_name_;
    platform::SceneObject* holder_ = nullptr;
    const platform::ObjectTemplate* recipe_ = nullptr;
    std::deque<platform::SceneObject*> free_;
    int made_ = 0;
};

}  // namespace nightwall
