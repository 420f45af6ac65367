// Builds the game's UI canvas: a root "Canvas" (canvas, event system) with a full-screen
// "WindowManger" holding every window template named in VESK.WindowConstants, and over it a
// full-screen "PopupManager" holding every popup template named in VESK.PopupConstants, each
// instantiated from the template library by name (assets/templates/ui/<Name>.json), and the
// "TutorialPanel" template, carrying the Tutorial, as the last child of the "InGame" window. The
// managers then register their children as windows and popups (and hide them).
// Rule: call it once per scene, before the run driver's first frame (which shows "MainMenu"). A
// name without a template is skipped: showing it later logs the "not exists" error.
#pragma once

namespace platform {
class Scene;
class SceneObject;
class TemplateLibrary;
}  // namespace platform

namespace nightwall {

class GameCanvas {
public:
    /// The root canvas object.
    static platform::SceneObject* Build(platform::Scene& scene, const platform::TemplateLibrary& library);
};

}  // namespace nightwall
