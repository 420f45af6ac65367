// The driver's commands. Every touch goes through the same input path a finger would take:
// the script only moves the pointer and steps frames.
#include "driver/script_runner.h"

#include <charconv>
#include <fstream>
#include <system_error>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include <functional>
#include <iostream>

#include "run/ui_probe.h"
#include "run/state_report.h"

#include <nlohmann/json.hpp>

#include "board/tile_map_data.h"
#include "board/tile_position_calculator.h"
#include "driver/game_view.h"
#include "platform/canvas.h"
#include "platform/offscreen_target.h"
#include "platform/prefs_store.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"
#include "services/audio_player.h"
#include "ui/popup_manager.h"
#include "ui/setting_popup.h"
#include "run/game_content.h"
#include "run/game_manager.h"
#include "run/headless_game.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_next_button.h"
#include "tutorial/tutorial_panel.h"

namespace nightwall {
namespace {

// Reads a text script line by line and turns each command into pointer input, stepped frames,
// direct calls or a JSON report. Run splits a line into words and passes them to Execute, which
// checks the arguments before acting and returns an empty string for success or the reason for
// failure; the first reason ends the script. Game() creates and boots the game on demand, so
// preferences must be set before the first command that needs it. The parsers for the command line
// live here too and share the strict number reading.
constexpr float kDefaultSettleSeconds = 600.0f;
// The longest span one command may step: about 46 hours of game time. Beyond it a count would
// overflow the frame counter or keep the driver busy for days.
constexpr long long kMaxFrames = 10'000'000;
// The same span in seconds at 60 frames a second: 10000000 / 60 is about 166666.7, so `wait` and
// `settle` keep to the limit of `frames`.
constexpr float kMaxSeconds = static_cast<float>(kMaxFrames) / 60.0f;
// Cell coordinates a script may name: the board and a wide margin around it.
constexpr long long kMaxCell = 100;
// How much of an unknown command is echoed back.
constexpr std::size_t kEchoLimit = 80;
// These are the characters at which stream extraction splits words in the classic locale, so Run's
// test for a blank line and the splitting in Words agree.
constexpr const char* kBlanks = " \t\r\n\f\v";

// The whole text must be one decimal number: "12a", an empty string and "+5" all fail, and so does
// a value too large for long long. `out` may already be changed on failure (12 for "12a"), so
// callers must not use it then.
bool ParseInt(const std::string& s, long long& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

bool ParseReal(const std::string& s, float& out) {
    std::istringstream in(s);
    in >> out;
    // The stream is tested before the peek because peeking at the end sets its fail bit. The peek
    // turns down trailing text such as "1.5x", and the last test keeps infinities and NaN out of
    // the range checks that follow.
    return in && in.peek() == EOF && std::isfinite(out);
}

// Whole cells for taps and swipes; the overload below takes the fractional positions of `down` and
// `move` and the length of a swipe. Both ends, -100 and 100, are allowed.
bool InCellRange(long long v) { return v >= -kMaxCell && v <= kMaxCell; }
bool InCellRange(float v) { return v >= -float(kMaxCell) && v <= float(kMaxCell); }

bool ParseSeconds(const std::string& s, float& out) { return ParseReal(s, out) && out >= 0 && out <= kMaxSeconds; }

}  // namespace

// A folder opens as a stream on Linux and then reads as empty: it would play nothing, exit 0.
bool CheckScriptFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // With an error code a missing path does not throw: the test is false and the failed open
    // below reports it.
    if (std::filesystem::is_directory(path, ec)) {
        error = "--script names a folder: " + path.string();
        return false;
    }
    std::ifstream probe(path);
    // Opening alone does not prove that the file can be read, so one character is tried. An empty
    // file only reaches its end, which does not set the bad bit, and is accepted as a script with
    // no commands.
    if (probe) probe.peek();
    if (!probe.is_open() || probe.bad()) {
        error = "cannot read script " + path.string();
        return false;
    }
    return true;
}

// Makes text from the script or the command line printable: a byte outside printable ASCII becomes
// \x and two hex digits, for example a tab gives \x09. The backslash is escaped too (\x5c), so an
// escape in the message cannot be confused with the same characters typed by the user. The limit
// counts input bytes, so 80 bytes can grow to 320 characters before the dots.
std::string EscapeForMessage(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kEchoLimit; ++i) {
        // Through unsigned char, since a plain char may be negative and its shifted value would
        // then index outside kHex.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    if (text.size() > kEchoLimit) out += "...";
    return out;
}

namespace {

// Splits at blanks and also returns the raw text after the second word. For "pref-string title
// two  words" there are four words and the rest is "two  words": the blanks before the text go,
// those inside and after it stay.
std::vector<std::string> Words(const std::string& line, std::string& rest_after_key) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    // The text of pref-string is the rest of the line after the key, spaces kept.
    rest_after_key.clear();
    if (words.size() >= 2) {
        std::size_t pos = line.find(words[0]);
        // The search for the key starts after the command, so a key that also occurs inside the
        // command's own name, such as "pref", is not found there.
        pos = line.find(words[1], pos + words[0].size()) + words[1].size();
        if (pos < line.size()) {
            std::size_t start = line.find_first_not_of(kBlanks, pos);
            if (start != std::string::npos) rest_after_key = line.substr(start);
        }
    }
    return words;
}

}  // namespace

// Moves `i` on to the value, so the caller's loop continues with the argument after it. The next
// argument is taken whatever it looks like: "--script --bot" names a script called "--bot". At the
// end of the list `i` stays where it was.
bool TakeFlagValue(int argc, char** argv, int& i, std::string& value, std::string& error) {
    if (i + 1 >= argc) {
        error = std::string(argv[i]) + " needs a value";
        return false;
    }
    value = argv[++i];
    return true;
}

// Reads TOP,BOTTOM. `a` and `b` receive how many characters each number used and must cover the
// whole part: in "90,60" the comma is at 2, and both counts must be 2, while "90x,60" stops at 2
// with the comma at 3 and fails. std::stoi throws on an empty part or an overflow, which counts as
// a bad value here. `out` is written only once both numbers have passed.
bool ParseInsets(const std::string& text, platform::SafeAreaInsets& out) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    try {
        std::size_t a = 0, b = 0;
        const int top = std::stoi(text.substr(0, comma), &a);
        const int bottom = std::stoi(text.substr(comma + 1), &b);
        if (a != comma || b != text.size() - comma - 1 || top < 0 || bottom < 0 || top > 4000 || bottom > 4000) return false;
        out.top = top;
        out.bottom = bottom;
        return true;
    } catch (...) {
        return false;
    }
}

// Splits at the first x, so "100x200x3" fails when "200x3" is read as a number. The sizes are
// checked as long long before they are narrowed, and the outputs keep their old values on failure.
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The sound cursor starts at the present count of the recording, so the first `sounds` leaves out
// what was recorded before this runner existed.
ScriptRunner::ScriptRunner(platform::PrefsStore& store, const std::filesystem::path& assets_dir, std::ostream& out)
    : store_(store), assets_dir_(assets_dir), out_(out), sounds_cursor_(AudioPlayer::RecordedCount()) {}

ScriptRunner::~ScriptRunner() = default;

// Creates the game on first use, with the size set by then; changing the size later does not reach
// it. The setup hook runs once, between the construction and the first Boot, so what it installs
// is in place while the game boots.
HeadlessGame& ScriptRunner::Game() {
    if (!game_) {
        game_ = std::make_unique<HeadlessGame>(store_, assets_dir_, width_, height_);
        if (setup_) setup_(*game_);
    }
    game_->Boot();
    return *game_;
}

/// The offscreen picture and the view that draws into it, made at the first screenshot.
class Picture {
public:
    Picture(int width, int height, std::ostream& warnings)
        : target(width, height), atlas(LoadArt(warnings)), view(target.renderer(), atlas, platform::FontFiles::Default()) {}
    // The order of these members matters: the view is built from the target's renderer and the
    // atlas, so both must be constructed before it and destroyed after it.
    platform::OffscreenTarget target;
    platform::TextureAtlas atlas;
    GameView view;
};

std::string ScriptRunner::Screenshot(const std::string& file) {
    HeadlessGame& g = Game();
    // The picture is kept between screenshots, and with it the view's night fade: the first one
    // shows the light at its end value, later ones move it by the scene time passed since the one
    // before. A target that failed is dropped, so the next screenshot tries again instead of
    // drawing into it.
    if (!picture_) {
        picture_ = std::make_unique<Picture>(width_, height_, std::cerr);
        if (!picture_->target.ok()) {
            picture_.reset();
            return "cannot draw offscreen: " + std::string(SDL_GetError());
        }
    }
    // As the window shows a simulated notch and home bar: dark bands over the insets.
    if (const platform::Host* host = platform::Host::Active()) {
        const platform::SafeAreaInsets insets = host->SafeArea();
        picture_->view.renderer().SetCoveredInsets(insets.top, insets.bottom);
    }
    picture_->view.Draw(g);
    picture_->target.Flush();
    std::string error;
    if (!picture_->target.SavePng(file, error)) return error;
    const platform::RenderStats& st = picture_->view.renderer().stats();
    // An ordered JSON object keeps the keys in the order written here, so the report line has a
    // fixed layout.
    out_ << nlohmann::ordered_json{{"screenshot", file},          {"width", width_},
                                   {"height", height_},          {"sprites", st.sprites},
                                   {"missing_sprites", st.missing_sprites}, {"texts", st.texts},
                                   {"batches", st.batches}}
                .dump()
            << '\n';
    return {};
}

// Returns 0 when the script was read to its end and 2 at the first command that fails; the
// commands before it have already taken effect and are not undone.
int ScriptRunner::Run(std::istream& in, std::ostream& err) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // the line in the script file.
        ++number;
        // Files with CRLF line ends leave a carriage return here, which would otherwise end up in
        // the text of `pref-string`.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Every kind of blank counts: a line of carriage returns or form feeds holds no command.
        const std::size_t first = line.find_first_not_of(kBlanks);
        if (first == std::string::npos || line[first] == '#') continue;
        std::string rest;
        const auto words = Words(line, rest);
        if (words.empty()) continue;
        const std::string reason = Execute(words, rest);
        if (!reason.empty()) {
            // The reports of earlier commands are flushed first, so they come out ahead of the
            // error when both streams lead to the same place.
            out_.flush();
            err << "error: line " << number << ": " << reason << '\n';
            return 2;
        }
    }
    out_.flush();
    return 0;
}

// Runs one command. `w` holds at least the command itself, and `rest` is used by `pref-string`
// alone. Arguments are checked before the game is touched, so in most cases a malformed command
// does not boot it.
std::string ScriptRunner::Execute(const std::vector<std::string>& w, const std::string& rest) {
    const std::string& cmd = w[0];
    const std::size_t n = w.size();
    // Counts the arguments without the command: "tap 3 4" has n = 3 and passes arity(2, 2).
    auto arity = [&](std::size_t lo, std::size_t hi) { return n - 1 >= lo && n - 1 <= hi; };

    if (cmd == "pref-int" || cmd == "pref-float" || cmd == "pref-string") {
        // The game comes into being with the first command that calls Game(), so a `state` or
        // `tap` ahead of a preference is enough to cause this error, even without `boot`.
        if (game_ && game_->booted()) return cmd + " is allowed only before boot";
        if (cmd == "pref-string") {
            // A key alone is accepted and stores an empty text.
            if (n < 2) return "pref-string needs KEY TEXT";
            store_.SetString(w[1], rest);
            return {};
        }
        if (!arity(2, 2)) return cmd + " needs KEY and a value";
        if (cmd == "pref-int") {
            long long v;
            // The value is read as long long so that one outside the int range is refused here
            // rather than cut by the cast below.
            if (!ParseInt(w[2], v) || v < INT32_MIN || v > INT32_MAX) return "not an integer: " + w[2];
            store_.SetInt(w[1], static_cast<int>(v));
        } else {
            float v;
            if (!ParseReal(w[2], v)) return "not a number: " + w[2];
            store_.SetFloat(w[1], v);
        }
        return {};
    }
    if (cmd == "boot") {
        if (!arity(0, 0)) return "boot takes no arguments";
        Game();
        return {};
    }
    if (cmd == "play") {
        if (!arity(0, 0)) return "play takes no arguments";
        HeadlessGame& g = Game();
        if (g.manager().State != GameState::init) return "play is allowed only on the main menu (state init)";
        // Starts the run through the manager, not by a touch on the menu, then steps one frame.
        g.manager().GameStart();
        g.Frame();
        return {};
    }
    if (cmd == "frames") {
        long long count;
        if (!arity(1, 1) || !ParseInt(w[1], count) || count < 0 || count > kMaxFrames)
            return "frames needs a count N from 0 to 10000000";
        // The cast cannot lose anything, as the count was limited to 10000000 above. A count of 0
        // still boots the game.
        Game().Frames(static_cast<int>(count));
        return {};
    }
    if (cmd == "wait") {
        float s;
        if (!arity(1, 1) || !ParseSeconds(w[1], s)) return "wait needs seconds S from 0 to 166666 (10000000 frames)";
        // Zero seconds does nothing at all, not even boot the game, unlike `frames 0`.
        if (s > 0) Game().Wait(s);
        return {};
    }
    if (cmd == "down" || cmd == "move") {
        float x, y;
        if (!arity(2, 2) || !ParseReal(w[1], x) || !ParseReal(w[2], y)) return cmd + " needs cell coordinates X Y";
        if (!InCellRange(x) || !InCellRange(y)) return cmd + " cell coordinates must lie within -100..100";
        HeadlessGame& g = Game();
        if (cmd == "down") {
            g.PointerDown({x, y});
        } else {
            g.PointerMove({x, y});
        }
        // `down`, `move` and `up` step one frame each, so the game gets to see each pointer state
        // before the next command changes it; a drag of down, move, up takes three frames.
        g.Frame();
        return {};
    }
    if (cmd == "up") {
        if (!arity(0, 0)) return "up takes no arguments";
        HeadlessGame& g = Game();
        g.PointerUp();
        g.Frame();
        return {};
    }
    if (cmd == "swipe") return Swipe(w);
    if (cmd == "tap") {
        long long x, y;
        if (!arity(2, 2) || !ParseInt(w[1], x) || !ParseInt(w[2], y)) return "tap needs cell X Y";
        if (!InCellRange(x) || !InCellRange(y)) return "tap cell coordinates must lie within -100..100";
        Game().Tap(static_cast<int>(x), static_cast<int>(y));
        return {};
    }
    if (cmd == "settle") {
        float s = kDefaultSettleSeconds;
        // The seconds are parsed only when given; otherwise the default of 600 set above is passed
        // on.
        if (!arity(0, 1) || (n == 2 && !ParseSeconds(w[1], s)))
            return "settle takes optional seconds S from 0 to 166666 (10000000 frames)";
        Game().Settle(s);
        return {};
    }
    if (cmd == "popups") {
        if (!arity(0, 0)) return "popups takes no arguments";
        // Called for its effect only: the report reads PopupManager directly, so the game has to
        // be booted first.
        Game();
        out_ << PopupsReport() << '\n';
        return {};
    }
    if (cmd == "popup-call") {
        if (!arity(2, 2)) return "popup-call needs NAME KEY";
        return PopupCall(w[1], w[2]);
    }
    if (cmd == "quit") {
        if (!arity(0, 0)) return "quit takes no arguments";
        HeadlessGame& g = Game();
        // The pause menu's quit: from the pause popup it goes as its quit button does, popup and all.
        auto* pause = PopupManager::Find("PausePopup")
                          ? dynamic_cast<InGamePausePopup*>(PopupManager::Instance()->Get("PausePopup"))
                          : nullptr;
        // `pause` is null when no pause popup is shown or the one found has another type; then the
        // manager is told to quit directly.
        if (pause) pause->OnQuitBtnClick();
        else g.manager().GameQuit();
        g.Frame();
        return {};
    }
    if (cmd == "press") {
        if (!arity(1, 1)) return "press needs the NAME of a shown object";
        return Press(w[1]);
    }
    if (cmd == "texts") {
        if (!arity(0, 0)) return "texts takes no arguments";
        HeadlessGame& g = Game();
        out_ << UiProbe::TextsReport(g.scene()) << '\n';
        return {};
    }
    if (cmd == "next") {
        if (!arity(0, 0)) return "next takes no arguments";
        return PressNext();
    }
    if (cmd == "sounds") {
        if (!arity(0, 0)) return "sounds takes no arguments";
        // {"sounds":["click","merge/merge3","vibrate/LightImpact"]}: started since the last `sounds`.
        out_ << nlohmann::ordered_json{{"sounds", AudioPlayer::Since(sounds_cursor_)}}.dump() << '\n';
        return {};
    }
    if (cmd == "screenshot") {
        if (!arity(1, 1)) return "screenshot needs FILE";
        return Screenshot(w[1]);
    }
    if (cmd == "state") {
        if (!arity(0, 0)) return "state takes no arguments";
        out_ << StateReport(Game()) << '\n';
        return {};
    }
    return "unknown command: " + EscapeForMessage(cmd);
}

// Lists the shown popups with the keys of their parameters. The values may be of any type, so they
// are left out; the name and a key are what `popup-call` takes.
std::string ScriptRunner::PopupsReport() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PopupManager::Shown& shown : PopupManager::Showing()) {
        nlohmann::ordered_json keys = nlohmann::ordered_json::array();
        for (const auto& [key, value] : shown.parameters) keys.push_back(key);
        list.push_back({{"name", shown.name}, {"keys", keys}});
    }
    return nlohmann::ordered_json{{"popups", list}}.dump();
}

// Runs the callback that a shown popup holds under `key`, without touching its button. The popup
// is closed first, then the action runs, then one frame is stepped.
std::string ScriptRunner::PopupCall(const std::string& name, const std::string& key) {
    HeadlessGame& g = Game();
    const PopupManager::Shown* shown = PopupManager::Find(name);
    // The names come from the script: escaped and cut, as an unknown command is.
    if (!shown) return "popup " + EscapeForMessage(name) + " is not shown";
    auto it = shown->parameters.find(key);
    const auto* callback = it == shown->parameters.end() ? nullptr : std::any_cast<std::function<void()>>(&it->second);
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // a missing key, a value that is no callback and an empty callback all end in this one
    // message.
    if (!callback || !*callback) return "popup " + name + " holds no callback under " + EscapeForMessage(key);
    // The popup's own button closes it before the action runs; the copy outlives the close.
    const std::function<void()> action = *callback;
    PopupManager::ClosePop(name);
    action();
    g.Frame();
    return {};
}

// A finger on the centre of the topmost shown object of that name: down and up on the same spot,
// a frame each, through the pointer.
std::string ScriptRunner::Press(const std::string& name) { return UiProbe::Press(Game(), name, EscapeForMessage(name)); }

// A finger on the "next" button, wherever it stands now (or would stand while it is hidden): down
// and up on the same spot, a frame each. The press counts only when the button can take it.
std::string ScriptRunner::PressNext() {
    // Each link from the tutorial to the button's canvas may be missing, and a null is carried
    // along to a single check. The press is aimed by geometry, so the button need not be visible,
    // and it goes through the pointer like any other touch.
    HeadlessGame& g = Game();
    const Tutorial* tutorial = Tutorial::Instance();
    const TutorialPanel* panel = tutorial ? tutorial->Panel() : nullptr;
    const TutorialNextButton* button = panel ? panel->next_button() : nullptr;
    platform::Canvas* canvas = button ? platform::Canvas::Of(button->object()) : nullptr;
    if (!canvas) return "there is no tutorial panel with a next button";
    const platform::Canvas* root = canvas->rootCanvas();
    const platform::SceneObject& place = button->object();
    const auto* rect = place.GetComponent<platform::RectTransform>();
    const platform::Vec2 centre = rect ? place.TransformPoint(rect->rect().center()) : place.position();
    // The centre goes from world space into the root canvas's own space and on to screen pixels;
    // the camera then turns these into the world point under that pixel, which is where a finger
    // would land.
    const platform::Vec2 screen = root->CanvasToScreen(root->object().InverseTransformPoint(centre));
    const platform::Vec2 world = g.scene().camera().ScreenToWorld(screen);
    const float t = g.content().default_tile_map_data->TileSize();
    // World distances become cells by dividing by the tile size; rows grow downwards while world y
    // grows upwards, hence the subtraction. With a tile size of 1.5, the world point (3, 3) gives
    // the cell (bias_x + 2, bias_y - 2).
    const platform::Vec2 cell{world.x / t + TilePositionCalculator::bias_x, TilePositionCalculator::bias_y - world.y / t};
    g.PointerDown(cell);
    g.Frame();
    g.PointerUp();
    g.Frame();
    return {};
}

std::string ScriptRunner::Swipe(const std::vector<std::string>& w) {
    // Execute passes the words on unchecked, so the count is tested here: 4 or 5 with the command
    // itself included.
    if (w.size() != 4 && w.size() != 5) return "swipe needs X Y DIR [TILES]";
    long long x, y;
    if (!ParseInt(w[1], x) || !ParseInt(w[2], y)) return "swipe needs cell X Y";
    if (!InCellRange(x) || !InCellRange(y)) return "swipe cell coordinates must lie within -100..100";
    float tiles = 1.0f;
    // Without a fifth word the length stays at one tile. Zero is allowed, and InCellRange supplies
    // the upper bound of 100.
    if (w.size() == 5 && (!ParseReal(w[4], tiles) || tiles < 0 || !InCellRange(tiles)))
        return "swipe TILES must be a number from 0 to 100";
    platform::Vec2 dir;
    if (w[3] == "left") dir = {-1, 0};
    else if (w[3] == "right") dir = {1, 0};
    else if (w[3] == "up") dir = {0, -1};  // towards row Y-1
    else if (w[3] == "down") dir = {0, 1};
    else return "swipe direction must be left, right, up or down";
    Game().Swipe(static_cast<int>(x), static_cast<int>(y), dir, tiles);
    return {};
}

// Returns the options, or nothing with `error` set at the first bad argument. A flag given twice
// keeps its last value. Checks that involve two flags wait until the loop is over, so "--runs 5
// --bot" and "--bot --runs 5" mean the same.
std::optional<DriverOptions> ParseDriverOptions(int argc, char** argv, std::string& error) {
    DriverOptions o;
    // Kept apart because the number in `o.runs` alone cannot tell whether the flag was given.
    bool runs_given = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& v) { return TakeFlagValue(argc, argv, i, v, error); };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--data-dir needs a folder, not an empty name";
                return std::nullopt;
            }
            o.data_dir = v;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            long long s;
            // Read as a signed number, so the largest seed is 9223372036854775807; anything above
            // it fails to parse.
            if (!ParseInt(v, s) || s < 0) {
                error = "--seed needs a whole number >= 0";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned long long>(s);
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--script needs a file, not an empty name";
                return std::nullopt;
            }
            o.script = v;
        } else if (a == "--lang") {
            if (!value(v)) return std::nullopt;
            // Takes 1 to 35 ASCII letters, digits, hyphens and underscores: "pt_BR" passes, while
            // "pt BR" and an empty value do not. Only the form is checked, not whether the
            // language exists.
            if (v.empty() || v.size() > 35 || v.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") != std::string::npos) {
                error = "--lang needs a language code such as pt or pt-BR";
                return std::nullopt;
            }
            o.lang = v;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.width, o.height)) {
                error = "--size needs WxH, each from 16 to 8192";
                return std::nullopt;
            }
        } else if (a == "--safe-area") {
            if (!value(v)) return std::nullopt;
            // Parsed into a local first, so `o.safe_area` is set only by a valid value.
            platform::SafeAreaInsets insets{};
            if (!ParseInsets(v, insets)) {
                error = "--safe-area needs TOP,BOTTOM in pixels";
                return std::nullopt;
            }
            o.safe_area = insets;
        } else if (a == "--render-sounds") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--render-sounds needs a folder, not an empty name";
                return std::nullopt;
            }
            o.render_sounds = v;
        } else if (a == "--events") {
            o.events = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--runs") {
            if (!value(v)) return std::nullopt;
            long long n;
            if (!ParseInt(v, n) || n < 1 || n > 100000) {
                error = "--runs needs a whole number from 1 to 100000";
                return std::nullopt;
            }
            o.runs = static_cast<int>(n);
            runs_given = true;
        } else {
            error = "unknown flag " + EscapeForMessage(a);
            return std::nullopt;
        }
    }
    // Help skips the checks on pairs of flags, so "--help --runs 5" is accepted; an unknown flag
    // or a bad value anywhere has already failed in the loop.
    if (o.help) return o;
    if (runs_given && !o.bot) {
        error = "--runs needs --bot";
        return std::nullopt;
    }
    if (o.script && o.bot) {
        error = "--script and --bot do not go together: the bot plays without a script";
        return std::nullopt;
    }
    return o;
}

}  // namespace nightwall
