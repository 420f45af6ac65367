// What the driver and the tests see of the interface: the objects a finger could press now, and
// the texts the canvas shows, in drawing order. Rule: it only reads the scene; pressing goes through the
// pointer, as a finger would.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/vec2.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace nightwall {

class HeadlessGame;

struct ShownText {
    std::string name;
    std::string text;
};

class UiProbe {
public:
    /// The topmost shown object named `name` whose centre a press would reach (the top graphic
    /// under its centre is it or lies below it); null when there is none. `screen` is its centre.
    static platform::SceneObject* FindPressable(const platform::Scene& scene, const std::string& name, platform::Vec2& screen);
    /// The names of the buttons a press would reach now, in drawing order.
    static std::vector<std::string> PressableButtons(const platform::Scene& scene);
    /// Every non-empty text now drawn (active, enabled, not fully transparent), in drawing order.
    static std::vector<ShownText> VisibleTexts(const platform::Scene& scene);
    /// {"texts":[{"name":...,"text":...},...]}
    static std::string TextsReport(const platform::Scene& scene);
    /// Presses the topmost shown object named `name` through the pointer (down and up on its
    /// centre, a frame each); an empty string when it could, else why not (naming what can be).
    static std::string Press(HeadlessGame& game, const std::string& name);
    /// As above, the name written as `shown_name` in the message (a script's name escaped).
    static std::string Press(HeadlessGame& game, const std::string& name, std::string_view shown_name);
};

}  // namespace nightwall
