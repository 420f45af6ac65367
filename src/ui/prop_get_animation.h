// Props won fly into their button: each item pops up above the buttons, grows, bobs, and then
// one after another flies down into the button, which counts up by one as each lands.
// Rule: the animation hides itself (every item back in the pool) when the last item lands.
#pragma once

#include <vector>

#include "platform/component.h"
#include "ui/ui_copy_pool.h"

namespace nightwall {

class PropButton;

class PropGetAnimation : public platform::Component {
public:
    static constexpr const char* kItemTemplate = "PropGetItem";

    /// The prop buttons, by prop id (the window hands them over at Init).
    void SetButtons(PropButton* swap, PropButton* bomb);
    void Show(int prop_id, int number);
    void Hide();
    int usedItems() const { return static_cast<int>(used_items.size()); }

    static void RegisterType();

protected:
    void Awake() override;

private:
    void FlyItem(platform::SceneObject* item, PropButton* button, int i, bool last);

    UiCopyPool item_pool;
    std::vector<platform::SceneObject*> used_items;
    PropButton* prop_btn[2] = {nullptr, nullptr};
};

}  // namespace nightwall
