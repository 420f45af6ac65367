// Runs a headless script: one command a line, against a HeadlessGame. A bad line stops the run
// with "error: line N: <reason>" and status 2; the script's end is status 0.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    bool bot = false;  // play whole runs instead of a script
    int runs = 1;
};

class ScriptRunner {
public:
    ScriptRunner(platform::PrefsStore& store, const std::filesystem::path& assets_dir, std::ostream& out);
    ~ScriptRunner();

    /// Runs every line of `in`; returns the process exit status.
    int Run(std::istream& in, std::ostream& err);

private:
    /// Runs one command; an empty string on success, else the reason.
    std::string Execute(const std::vector<std::string>& words, const std::string& rest);
    HeadlessGame& Game();
    std::string Swipe(const std::vector<std::string>& words);
    /// Presses the tutorial panel's "next" button as a finger would.
    std::string PressNext();
    /// {"popups":[{"name":"RevivePopup","keys":["end_action","reveve_action"]}]}
    std::string PopupsReport();
    std::string PopupCall(const std::string& name, const std::string& key);

    platform::PrefsStore& store_;
    std::filesystem::path assets_dir_;
    std::ostream& out_;
    std::unique_ptr<HeadlessGame> game_;
};

/// Parses argv; fills `error` and returns nothing on bad flags.
std::optional<DriverOptions> ParseDriverOptions(int argc, char** argv, std::string& error);

}  // namespace nightwall
