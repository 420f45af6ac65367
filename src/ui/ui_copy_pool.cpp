// UI copies, pooled.
#include "ui/ui_copy_pool.h"

#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/tween_manager.h"
#include "ui/ui_templates.h"

namespace nightwall {

platform::SceneObject* UiCopyPool::Request() {
    if (!free_.empty()) {
        platform::SceneObject* copy = free_.front();
        free_.pop_front();
        if (copy->parent() != holder_) copy->SetParent(holder_, false);
        copy->SetActive(true);
        return copy;
    }
    if (!recipe_) recipe_ = UiTemplates::Find(template_name_);
    if (!recipe_ || !holder_) return nullptr;
    ++made_;
    platform::SceneObject* copy = holder_->scene().Instantiate(*recipe_, holder_);
    copy->SetActive(true);
    return copy;
}

void UiCopyPool::Return(platform::SceneObject* copy) {
    if (!copy) return;
    copy->scene().tweens().KillTarget(copy);
    copy->SetActive(false);
    free_.push_back(copy);
}

}  // namespace nightwall
