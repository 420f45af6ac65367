// Buttons: a click runs the handlers only while the button, its object and every fade group above
// it allow it, and a finger's press and release make a click only when both land on the button.
#include <gtest/gtest.h>

#include "platform/fade_group.h"
#include "platform/ui_button.h"
#include "ui_test_canvas.h"

namespace platform::uitest {
namespace {

// The button is a child of the panel that carries the fade group, so a test can block clicks from
// above as well as on the button itself.
struct ButtonScene : UiCanvasScene {
    ButtonScene() {
        panel = Element("Panel", {0, 0}, {800, 800});
        group = panel->AddComponent<FadeGroup>();
        Image("PlayButton", {0, -200}, {300, 120}, panel);
        // Finds the image's object by name, so the string has to match the one given to Image just
        // above.
        button = panel->FindChild("PlayButton")->AddComponent<UiButton>();
        // The handler holds a pointer to this scene, so a ButtonScene must stay where it was
        // built.
        button->AddListener([this] { ++clicks; });
    }
    SceneObject* panel;
    FadeGroup* group;
    UiButton* button;
    int clicks = 0;
};

TEST(UiButton, AClickReachesTheHandlersOnlyWhenEverythingAboveAllowsIt) {
    struct Case {
        const char* what;
        // A plain function pointer, so the set-ups cannot capture and work on the scene passed to
        // them.
        void (*set_up)(ButtonScene&);
        bool clicks;
    };
    // Transparency by itself does not block a click: a group at alpha 0 still lets it through, so
    // hiding a panel that way leaves its buttons live.
    const Case cases[] = {
        {"interactable", [](ButtonScene&) {}, true},
        {"button not interactable", [](ButtonScene& s) { s.button->SetInteractable(false); }, false},
        {"fade group above not interactable", [](ButtonScene& s) { s.group->SetInteractable(false); }, false},
        {"group made transparent only", [](ButtonScene& s) { s.group->SetAlpha(0.0f); }, true},
        {"panel inactive", [](ButtonScene& s) { s.panel->SetActive(false); }, false},
        {"button disabled", [](ButtonScene& s) { s.button->SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        ButtonScene s;
        c.set_up(s);
        EXPECT_EQ(s.button->IsInteractable(), c.clicks) << c.what;
        // Click applies the same conditions itself and reports whether it went through, so callers
        // need not ask first.
        EXPECT_EQ(s.button->Click(), c.clicks) << c.what;
        EXPECT_EQ(s.clicks, c.clicks ? 1 : 0) << c.what;
    }
}

TEST(UiButton, HandlersRunInOrderAndAHandlerMayClearThemForTheNextClick) {
    ButtonScene s;
    std::vector<int> order;
    s.button->RemoveAllListeners();
    s.button->AddListener([&] { order.push_back(1); });
    s.button->AddListener([&] {
        // Clears the list while Click is still going through it. The third handler must still run
        // in this click, and the second click then finds nothing to call.
        order.push_back(2);
        s.button->RemoveAllListeners();
    });
    s.button->AddListener([&] { order.push_back(3); });
    s.button->Click();
    s.button->Click();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(UiButton, AFingerClicksWhenPressAndReleaseLandOnTheButton) {
    struct Case {
        const char* what;
        Vec2 down, up;
        bool group_interactable;
        int clicks;
    };
    // The button is 300 by 120 around (0, -200). The second point is 100 across and 20 up from
    // there, so it is still inside; (0, 300) misses the button but is on the panel, and (0, -900)
    // is beyond the panel.
    const Vec2 on{0, -200}, also_on{100, -180}, off{0, 300}, outside{0, -900};
    const Case cases[] = {
        {"tap", on, on, true, 1},
        {"slide within the button", on, also_on, true, 1},
        {"press on it, release elsewhere on the panel", on, off, true, 0},
        {"press elsewhere, release on it", off, on, true, 0},
        {"press outside every element", outside, outside, true, 0},
        {"tap while the panel's group is not interactable", on, on, false, 0},
    };
    for (const Case& c : cases) {
        ButtonScene s;
        s.group->SetInteractable(c.group_interactable);
        s.Pointer(true, c.down);
        // Moves the finger while it is still down, so the release below happens at a place the
        // press has already slid to.
        s.Pointer(true, c.up);
        s.Pointer(false, c.up);
        EXPECT_EQ(s.clicks, c.clicks) << c.what;
    }
}

}  // namespace
}  // namespace platform::uitest
