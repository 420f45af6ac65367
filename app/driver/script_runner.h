// Runs a headless script: one command a line, against a HeadlessGame. A bad line stops the run
// with "error: line N: <reason>" and status 2; the script's end is status 0.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace platform {
class PrefsStore;
}

namespace nightwall {

class HeadlessGame;

struct DriverOptions {
    std::optional<std::filesystem::path> data_dir;
    std::optional<unsigned long long> seed;
    std::optional<std::filesystem::path> script;  // standard input when absent
    bool events = false;
    std::optional<std::string> lang;  // stands for the device's language
    bool bot = false;  // play whole runs instead of a script
    int runs = 1;
    bool help = false;  // print the usage and stop
    std::optional<std::filesystem::path> render_sounds;  // write every sound as a WAV file there and stop
    int width = 1080;  // the screen the game fits and `screenshot` draws (--size WxH)
    int height = 1920;
    std::optional<platform::SafeAreaInsets> safe_area;  // a simulated notch and home bar (--safe-area)
};

class GameView;
class Picture;

/// The driver's usage text, one line per form.
inline constexpr const char* kDriverUsage =
    "usage: nightwall-headless [--data-dir DIR] [--seed N] [--size WxH] [--safe-area TOP,BOTTOM] [--script FILE]\n"
    "                          [--events] [--lang CODE]\n"
    "       nightwall-headless [--data-dir DIR] [--seed N] [--events] --bot [--runs N]\n"
    "       nightwall-headless --render-sounds DIR\n"
    "       nightwall-headless --help\n";

class ScriptRunner {
public:
    ScriptRunner(platform::PrefsStore& store, const std::filesystem::path& assets_dir, std::ostream& out);
    ~ScriptRunner();

    /// Runs every line of `in`; returns the process exit status.
    int Run(std::istream& in, std::ostream& err);

    /// The screen the game is made for (before the first command).
    void SetScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    /// Called once the game is made, before it boots (a window hooks its frames there).
    void SetGameSetup(std::function<void(HeadlessGame&)> setup) { setup_ = std::move(setup); }
    /// The game, once a command made it.
    HeadlessGame* game() const { return game_.get(); }

private:
    /// Runs one command; an empty string on success, else the reason.
    std::string Execute(const std::vector<std::string>& words, const std::string& rest);
    HeadlessGame& Game();
    std::string Swipe(const std::vector<std::string>& words);
    /// Presses the topmost shown object named `name` as a finger would.
    std::string Press(const std::string& name);
    /// Presses the tutorial panel's "next" button as a finger would.
    std::string PressNext();
    /// {"popups":[{"name":"RevivePopup","keys":["end_action","reveve_action"]}]}
    std::string PopupsReport();
    std::string PopupCall(const std::string& name, const std::string& key);
    /// Draws the current frame offscreen into a PNG.
    std::string Screenshot(const std::string& file);

    platform::PrefsStore& store_;
    std::filesystem::path assets_dir_;
    std::ostream& out_;
    std::unique_ptr<HeadlessGame> game_;
    std::unique_ptr<Picture> picture_;
    std::function<void(HeadlessGame&)> setup_;
    int width_ = 1080;
    int height_ = 1920;
    std::uint64_t sounds_cursor_ = 0;  // what `sounds` printed last
};

/// At most the first 80 bytes of `text`, with unprintable bytes (and the backslash) as \xHH, for
/// echoing outside input in a message.
std::string EscapeForMessage(std::string_view text);

/// Takes the word after flag `argv[i]` as its value into `value` and steps `i` past it; when the
/// flag is the last word, says so in `error` and returns false.
bool TakeFlagValue(int argc, char** argv, int& i, std::string& value, std::string& error);

/// "WxH" with each side from 16 to 8192.
bool ParseSize(const std::string& text, int& width, int& height);
/// "TOP,BOTTOM" in pixels, each from 0 to 4000.
bool ParseInsets(const std::string& text, platform::SafeAreaInsets& out);
/// Parses argv; fills `error` and returns nothing on bad flags.
std::optional<DriverOptions> ParseDriverOptions(int argc, char** argv, std::string& error);

/// Whether `--script` names a readable file; both executables ask before they start the game
/// (the window before it opens the display), so a folder is refused, not played as empty.
bool CheckScriptFile(const std::filesystem::path& path, std::string& error);

}  // namespace nightwall
