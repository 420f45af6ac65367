// UI copies, pooled.
#include "ui/ui_copy_pool.h"

#include <algorithm>

#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/tween_manager.h"
#include "ui/ui_templates.h"

namespace nightwall {

platform::SceneObject* UiCopyPool::Make() {
    if (!recipe_) recipe_ = UiTemplates::Find(template_name_);
    if (!recipe_ || !holder_) return nullptr;
    ++made_;
    return holder_->scene().Instantiate(*recipe_, holder_);
}

platform::SceneObject* UiCopyPool::Request() {
    platform::SceneObject* copy = nullptr;
    if (count_ > 0) {
        copy = ring_[head_];
        head_ = (head_ + 1) % ring_.size();
        --count_;
    } else if (next_unused_ < unused_.size()) {
        copy = unused_[next_unused_++];
    }
    if (copy) {
        if (copy->parent() != holder_) copy->SetParent(holder_, false);
        copy->SetActive(true);
        return copy;
    }
    copy = Make();
    if (copy) copy->SetActive(true);
    return copy;
}

void UiCopyPool::Return(platform::SceneObject* copy) {
    if (!copy) return;
    copy->scene().tweens().KillTarget(copy);
    copy->SetActive(false);
    if (count_ == ring_.size()) Grow();
    ring_[(head_ + count_) % ring_.size()] = copy;
    ++count_;
}

void UiCopyPool::Prewarm(int count, const std::function<void(platform::SceneObject&)>& ready) {
    while (made_ < count) {
        platform::SceneObject* copy = Make();
        if (!copy) return;
        if (ready) ready(*copy);
        copy->SetActive(false);
        unused_.push_back(copy);
    }
    // Every copy there is may be given back at once: the ring has room for all of them.
    if (ring_.size() < static_cast<std::size_t>(made_)) Grow();
}

void UiCopyPool::Grow() {
    std::vector<platform::SceneObject*> bigger(
        std::max({std::size_t{4}, ring_.size() * 2, static_cast<std::size_t>(made_)}));
    for (std::size_t i = 0; i < count_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
    ring_.swap(bigger);
    head_ = 0;
}

}  // namespace nightwall
