// The game's canvas, its two managers and their screens.
#include "run/game_canvas.h"

#include "platform/canvas.h"
#include "platform/object_template.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/ui_event_system.h"
#include "tutorial/tutorial.h"
#include "ui/popup_constants.h"
#include "ui/popup_manager.h"
#include "ui/ui_templates.h"
#include "ui/window_constants.h"
#include "ui/window_manger.h"

namespace nightwall {
namespace {

constexpr const char* kTutorialPanel = "TutorialPanel";
constexpr const char* kNotReadyTips = "NotReadyTips";

template <class Names>
void Fill(platform::Scene& scene, platform::SceneObject* layer, const platform::TemplateLibrary& library,
          const Names& names) {
    layer->AddComponent<platform::RectTransform>()->StretchToParent();
    for (const char* screen : names)
        if (const platform::ObjectTemplate* recipe = library.Find(screen)) scene.Instantiate(*recipe, layer);
}

template <class Names>
platform::SceneObject* Layer(platform::Scene& scene, platform::SceneObject* canvas, const char* name,
                             const platform::TemplateLibrary& library, const Names& names) {
    platform::SceneObject* layer = scene.CreateObject(name, canvas);
    Fill(scene, layer, library, names);
    return layer;
}

// The tutorial's panel belongs to the in-game screen, over everything else on it, and the script
// rides on it. It is placed before the windows are registered (and hidden), so the tutorial is
// awake when the first run starts.
void PlaceTutorialPanel(platform::Scene& scene, platform::SceneObject* windows, const platform::TemplateLibrary& library) {
    platform::SceneObject* in_game = windows->FindChild(VESK::WindowConstants::WINDOW_INGAME);
    const platform::ObjectTemplate* panel = library.Find(kTutorialPanel);
    if (in_game && panel) scene.Instantiate(*panel, in_game)->AddComponent<Tutorial>();
}

}  // namespace

platform::SceneObject* GameCanvas::Build(platform::Scene& scene, const platform::TemplateLibrary& library) {
    UiTemplates::SetLibrary(&library);
    platform::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<platform::RectTransform>();
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::UiEventSystem>();
    platform::SceneObject* windows = Layer(scene, canvas, "WindowManger", library, VESK::WindowConstants::ALL);
    PlaceTutorialPanel(scene, windows, library);
    windows->AddComponent<WindowManger>();
    // The popups wake hidden: the manager registers and hides them before any of their parts is
    // enabled, so a part that acts when enabled (a video button asking whether a video is ready)
    // first acts when its popup is shown.
    platform::SceneObject* popups = scene.CreateObject("PopupManager", canvas);
    popups->SetActive(false);
    Fill(scene, popups, library, VESK::PopupConstants::ALL);
    popups->AddComponent<PopupManager>();
    popups->SetActive(true);
    // The notice draws over every window and popup.
    if (const platform::ObjectTemplate* notice = library.Find(kNotReadyTips)) scene.Instantiate(*notice, canvas);
    return canvas;
}

}  // namespace nightwall
