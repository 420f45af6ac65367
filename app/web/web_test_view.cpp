// The page's view of the game for its tests and figures (window.nightwall in test_view.js): the
// loading scene's bar, the driver's state line, where a named element or a board cell is on the screen, the board's
// rectangle and the frame times. Positions are device pixels with the origin at the bottom left;
// the page turns them into CSS pixels. Rule: it only reads the game.
#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"
#include "run/game_manager.h"
#include "run/state_report.h"
#include "ui/not_ready_tips.h"
#include "web/web_game.h"

namespace nightwall {
namespace {

std::string g_answer;

const char* Answer(const nlohmann::json& value) {
    g_answer = value.dump();
    return g_answer.c_str();
}

nlohmann::json Point(platform::Vec2 p) { return {{"x", p.x}, {"y", p.y}}; }

// The screen rectangle of an active UI element: its corners through the canvas tree.
nlohmann::json ElementBox(const platform::RectTransform& rect) {
    const platform::SceneObject& object = rect.object();
    platform::Canvas* canvas = platform::Canvas::Of(object);
    if (!canvas) return nullptr;
    platform::Canvas* root = canvas->rootCanvas();
    const platform::UiRect local = rect.rect();
    auto to_screen = [&](platform::Vec2 p) {
        return root->CanvasToScreen(root->object().InverseTransformPoint(object.TransformPoint(p)));
    };
    const platform::Vec2 a = to_screen(local.min);
    const platform::Vec2 b = to_screen(local.max);
    return {{"x", (a.x + b.x) * 0.5f}, {"y", (a.y + b.y) * 0.5f},
            {"width", b.x > a.x ? b.x - a.x : a.x - b.x}, {"height", b.y > a.y ? b.y - a.y : a.y - b.y}};
}

}  // namespace
}  // namespace nightwall

using nightwall::WebGame;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* nw_state() {
    WebGame* web = WebGame::Instance();
    if (!web || !web->game || !web->game->booted()) return "null";
    nightwall::g_answer = nightwall::StateReport(*web->game);
    return nightwall::g_answer.c_str();
}

/// The first active element named `name` that lies on the screen: its centre and size.
EMSCRIPTEN_KEEPALIVE const char* nw_locate(const char* name) {
    WebGame* web = WebGame::Instance();
    if (!web || !web->game) return "null";
    for (platform::RectTransform* rect : web->game->scene().FindObjectsOfType<platform::RectTransform>()) {
        if (rect->object().name() != name || !rect->object().activeInHierarchy()) continue;
        nlohmann::json box = nightwall::ElementBox(*rect);
        if (!box.is_null()) return nightwall::Answer(box);
    }
    return "null";
}

EMSCRIPTEN_KEEPALIVE const char* nw_cell_to_screen(float x, float y) {
    WebGame* web = WebGame::Instance();
    if (!web || !web->game) return "null";
    return nightwall::Answer(nightwall::Point(web->game->CellToScreen({x, y})));
}

/// The board's eight by ten cells: the outer edges of its corner cells.
EMSCRIPTEN_KEEPALIVE const char* nw_board_rect() {
    WebGame* web = WebGame::Instance();
    if (!web || !web->game) return "null";
    const platform::Vec2 a = web->game->CellToScreen({-0.5f, -0.5f});
    const platform::Vec2 b = web->game->CellToScreen({7.5f, 9.5f});
    return nightwall::Answer({{"left", a.x}, {"top", a.y}, {"right", b.x}, {"bottom", b.y}});
}

/// Starts a run from the menu as the driver's `play` does (GameStart), for a page whose menu has
/// no play button to tap. False when the game is not on the menu.
EMSCRIPTEN_KEEPALIVE int nw_play() {
    WebGame* web = WebGame::Instance();
    if (!web || !web->game || !web->game->booted()) return 0;
    if (web->game->manager().State != nightwall::GameState::init) return 0;
    web->game->manager().GameStart();
    return 1;
}

/// The loading scene's bar, 0 to 1, while it is up; -1 once the game is loaded.
EMSCRIPTEN_KEEPALIVE double nw_loading_progress() {
    WebGame* web = WebGame::Instance();
    if (!web || !web->loading) return -1.0;
    return web->loading->shownProgress();
}

/// The short in-game notice's text while it shows.
EMSCRIPTEN_KEEPALIVE const char* nw_notice() {
    nightwall::NotReadyTips* tips = nightwall::NotReadyTips::Instance();
    if (!tips || !tips->IsShowing()) return "null";
    return nightwall::Answer(tips->text());
}

EMSCRIPTEN_KEEPALIVE void nw_start_frame_times() {
    if (WebGame* web = WebGame::Instance()) web->times.Start();
}

EMSCRIPTEN_KEEPALIVE const char* nw_frame_times() {
    WebGame* web = WebGame::Instance();
    if (!web) return "null";
    const nightwall::FrameTimeFigures f = web->times.Figures();
    return nightwall::Answer({{"frames", f.frames}, {"work_p50", f.work_p50}, {"work_p99", f.work_p99},
                              {"interval_p50", f.interval_p50}, {"interval_p99", f.interval_p99}});
}

}  // extern "C"
