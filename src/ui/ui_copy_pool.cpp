// UI copies, pooled.
#include "ui/ui_copy_pool.h"

#include "platform/scene.h"
#include "platform/scene_object.h"
#include "ui/ui_templates.h"

namespace nightwall {

platform::SceneObject* UiCopyPool::Make() {
    if (!recipe_) recipe_ = UiTemplates::Find(template_name_);
    if (!recipe_ || !holder_) return nullptr;
    ++made_;
    return holder_->scene().Instantiate(*recipe_, holder_);
}

platform::SceneObject* UiCopyPool::Request() {
    platform::SceneObject* copy = idle_.Pop();
    if (copy) {
        if (copy->parent() != holder_) copy->SetParent(holder_, false);
        copy->SetActive(true);
        return copy;
    }
    copy = Make();
    if (copy) copy->SetActive(true);
    return copy;
}

// A copy given back keeps its tweens: a prop still flying when its animation hides must still
// land in its button.
void UiCopyPool::Return(platform::SceneObject* copy) {
    if (!copy) return;
    copy->SetActive(false);
    idle_.Push(copy);
}

void UiCopyPool::Prewarm(int count, const std::function<void(platform::SceneObject&)>& ready) {
    while (made_ < count) {
        platform::SceneObject* copy = Make();
        if (!copy) return;
        if (ready) ready(*copy);
        copy->SetActive(false);
        idle_.PushUnused(copy);
    }
}

}  // namespace nightwall
