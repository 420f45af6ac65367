// Reading the canvas for the driver.
#include "run/ui_probe.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "platform/canvas.h"
#include "platform/fade_group.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/ui_button.h"
#include "platform/ui_graphic.h"
#include "platform/ui_raycaster.h"
#include "platform/ui_text.h"
#include "run/headless_game.h"

namespace nightwall {
namespace {

// Depth first below every active root canvas, in drawing order.
void Walk(const platform::Scene&, const std::function<void(platform::SceneObject&)>& visit) {
    // The lambda calls itself through this std::function, captured by reference, so it has to stay
    // a named local that outlives the walk.
    std::function<void(platform::SceneObject&)> down = [&](platform::SceneObject& o) {
        // An inactive object ends the descent here, so its whole subtree goes unvisited.
        if (!o.activeInHierarchy()) return;
        visit(o);
        for (platform::SceneObject* c : o.children()) down(*c);
    };
    for (platform::Canvas* root : platform::Canvas::ActiveRootCanvases()) down(root->object());
}

// Climbs the parent chain from `o`. An object counts as below itself, and a null `o` gives false.
bool Below(const platform::SceneObject* o, const platform::SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

bool CentreOnScreen(const platform::SceneObject& o, platform::Vec2& screen) {
    const auto* rect = o.GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = platform::Canvas::Of(o);
    if (!rect || !canvas) return false;
    const platform::Canvas* root = const_cast<platform::Canvas*>(canvas)->rootCanvas();
    // The centre goes from the object's local space to world space, then into the root canvas's
    // local space, which is what CanvasToScreen is given. The root is used because `o` may sit in
    // a nested canvas.
    const platform::Vec2 centre = o.TransformPoint(rect->rect().center());
    screen = root->CanvasToScreen(root->object().InverseTransformPoint(centre));
    return true;
}

// Casts at the object's centre and accepts a hit on the object or on a descendant. A button whose
// label covers its centre therefore counts, while one with another panel's graphic over its centre
// does not. Only the centre is tested, so an object with just its edges showing is not reachable.
bool Reachable(const platform::Scene& scene, const platform::SceneObject& o, platform::Vec2& screen) {
    if (!CentreOnScreen(o, screen)) return false;
    const platform::UiGraphic* top = platform::UiRaycaster::Raycast(scene, screen);
    return top && Below(&top->object(), &o);
}

}  // namespace

// The walk does not stop at the first match, because the last reachable one in drawing order is
// the one wanted. `screen` is written only on a match and keeps the caller's value when the result
// is null.
platform::SceneObject* UiProbe::FindPressable(const platform::Scene& scene, const std::string& name, platform::Vec2& screen) {
    platform::SceneObject* found = nullptr;
    Walk(scene, [&](platform::SceneObject& o) {
        platform::Vec2 at;
        if (o.name() == name && Reachable(scene, o, at)) {
            found = &o;  // a later one draws over an earlier one
            screen = at;
        }
    });
    return found;
}

// Names are not made unique: two reachable buttons with the same name give two entries.
std::vector<std::string> UiProbe::PressableButtons(const platform::Scene& scene) {
    std::vector<std::string> out;
    Walk(scene, [&](platform::SceneObject& o) {
        platform::Vec2 at;
        if (o.GetComponent<platform::UiButton>() && Reachable(scene, o, at)) out.push_back(o.name());
    });
    return out;
}

std::vector<ShownText> UiProbe::VisibleTexts(const platform::Scene& scene) {
    std::vector<ShownText> out;
    Walk(scene, [&](platform::SceneObject& o) {
        const auto* text = o.GetComponent<platform::UiText>();
        if (!text || !text->enabled() || text->text().empty() || text->DrawnColor().a <= 0.0f) return;
        out.push_back({o.name(), text->text()});
    });
    return out;
}

std::string UiProbe::TextsReport(const platform::Scene& scene) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ShownText& t : VisibleTexts(scene)) list.push_back({{"name", t.name}, {"text", t.text}});
    return nlohmann::ordered_json{{"texts", list}}.dump();
}

std::string UiProbe::Press(HeadlessGame& game, const std::string& name) { return Press(game, name, name); }

// When nothing matches, no frame runs and the game stays where it was; the message lists the
// buttons reachable at that moment.
std::string UiProbe::Press(HeadlessGame& game, const std::string& name, std::string_view shown_name) {
    platform::Vec2 screen;
    if (!FindPressable(game.scene(), name, screen)) {
        std::string there;
        for (const std::string& b : PressableButtons(game.scene())) there += (there.empty() ? "" : ", ") + b;
        return "nothing named " + std::string(shown_name) + " can be pressed now; pressable: " + (there.empty() ? "none" : there);
    }
    // Down and up each get a frame of their own, so the game sees the pointer held before it sees
    // it released. The release uses the point found before the first frame, even if the object has
    // moved since. A successful press thus advances the game by two frames.
    game.SetScreenPointer(true, screen);
    game.Frame();
    game.SetScreenPointer(false, screen);
    game.Frame();
    return {};
}

}  // namespace nightwall
