// The headless driver: runs the real game at a fixed 1/60 s frame from a script of touches and
// waits, and prints states and events as JSON lines.
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "headless/bot.h"
#include "headless/script_runner.h"
#include "platform/data_dir.h"
#include "platform/global_random.h"
#include "platform/log.h"
#include "platform/sqlite_prefs_store.h"
#include "run/event_manager.h"
#include "run/game_content.h"
#include "run/random_core.h"

// Sets up the process and hands over to either the bot or a script. The options come first, then
// the seed and the event observer, then the preference store, so both hooks are in place before a
// game exists. Status 2 stands for bad flags, a missing data folder, an unreadable script or a
// failing script line, and 3 for content that cannot be loaded.
int main(int argc, char** argv) {
    using namespace nightwall;
    platform::Log::SetEnabled(false);  // the game runs with the engine log off
    std::string error;
    auto options = ParseDriverOptions(argc, argv, error);
    if (!options) {
        std::cerr << "error: " << error << '\n'
                  << "usage: nightwall-headless [--data-dir DIR] [--seed N] [--script FILE] [--events] [--bot [--runs N]]\n";
        return 2;
    }
    if (options->seed) {
        platform::GlobalRandom::Seed(*options->seed);
        // Shifting an unsigned 64-bit number right by 33 leaves 31 bits, at most 2147483647, so
        // the cast fits a non-negative int.
        RandomCore::SetSeedSource([] { return static_cast<int>(platform::GlobalRandom::Next() >> 33); });
    }
    if (options->events) {
        // Events go to the same stream as the script's replies, so the two appear in the order
        // they happen.
        EventManager::observer = [](std::string_view name, std::span<const int> args) {
            nlohmann::ordered_json j;
            j["event"] = name;
            j["args"] = std::vector<int>(args.begin(), args.end());
            std::cout << j.dump() << '\n';
        };
    }
    const auto dir = platform::DataDir::Resolve(options->data_dir);
    if (dir.dir.empty()) {
        std::cerr << "error: no data folder: " << dir.error << '\n';
        return 2;
    }
    auto store = platform::SqlitePrefsStore::Open(platform::DataDir::PrefsFile(dir.dir));

    // The bot branch returns before any script is opened, so --script has no effect together with
    // --bot.
    if (options->bot) {
        try {
            return RunBot(*store, options->runs, std::cout);
        } catch (const platform::ContentError& e) {
            std::cerr << "error: broken content: " << e.what() << '\n';
            return 3;
        }
    }

    // Declared outside the if because the stream reference below uses it until the run ends.
    std::ifstream file;
    if (options->script) {
        file.open(*options->script);
        if (!file) {
            std::cerr << "error: cannot read script " << options->script->string() << '\n';
            return 2;
        }
    }
    std::istream& in = options->script ? static_cast<std::istream&>(file) : std::cin;
    try {
        ScriptRunner runner(*store, GameContent::DefaultAssetsDir(), std::cout);
        return runner.Run(in, std::cerr);
    } catch (const platform::ContentError& e) {
        std::cerr << "error: broken content: " << e.what() << '\n';
        return 3;
    }
}
