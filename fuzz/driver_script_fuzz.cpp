// Fuzzes the driver's script reader: any bytes as a script run against the real game, on a store
// in memory. A bad line must end the run with its error and status 2, never a crash. Two things a
// script may rightly ask for are kept out, as they are not the reader's: long stretches of game
// time (a count or a time is cut down to a few seconds, and a script's waits to a minute in all,
// so an input stays quick) and writing files (`screenshot` lines are left out).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz_scratch.h"
#include "platform/memory_prefs_store.h"
#include "run/game_content.h"
#include "driver/script_runner.h"

namespace {

constexpr double kMaxSeconds = 3;
constexpr double kMaxScriptSeconds = 60;

bool IsTimed(const std::string& command) { return command == "frames" || command == "wait" || command == "settle"; }

/// `line` with a long time cut down (frames: 60 a second), from what is left of the script's
/// `budget` of seconds; "" to leave it out.
std::string Tame(const std::string& line, double& budget) {
    std::istringstream words(line);
    std::string command, value, more;
    words >> command >> value;
    if (command == "screenshot") return {};
    if (!IsTimed(command) || (value.empty() && command != "settle")) return line;
    const double per_second = command == "frames" ? 60 : 1;
    double asked = 600;  // a bare settle's
    if (!value.empty()) {
        char* end = nullptr;
        asked = std::strtod(value.c_str(), &end) / per_second;
        // What the reader refuses goes to it as it is.
        if (end == value.c_str() || *end != '\0' || std::isnan(asked) || !(words >> more).fail()) return line;
    }
    const double allowed = std::min(kMaxSeconds, budget);
    if (asked <= allowed) {
        budget -= std::max(asked, 0.0);
        return line;
    }
    budget -= allowed;
    return command + " " + std::to_string(static_cast<long long>(allowed * per_second));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fz = nightwall::fuzz;
    fz::FuzzScratch::Quiet();
    std::istringstream input{std::string(fz::FuzzScratch::Text(data, size))};
    std::string script;
    double budget = kMaxScriptSeconds;
    for (std::string line; std::getline(input, line);) script += Tame(line, budget) + '\n';
    platform::MemoryPrefsStore store;
    std::ostringstream out, err;
    std::istringstream in(script);
    nightwall::ScriptRunner runner(store, nightwall::GameContent::DefaultAssetsDir(), out);
    const int status = runner.Run(in, err);
    if (status != 0 && (status != 2 || err.str().rfind("error: line ", 0) != 0)) std::abort();
    return 0;
}
