// The headless driver: runs the real game at a fixed 1/60 s frame from a script of touches and
// waits, and prints states and events as JSON lines.
#include <fstream>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/event_manager.h"
#include "core/random_core.h"
#include "driver/bot.h"
#ifndef __EMSCRIPTEN__
#include "driver/game_store.h"
#endif
#include "driver/script_runner.h"
#include "driver/sound_export.h"
#include "platform/data_dir.h"
#include "platform/global_random.h"
#include "platform/headless_host.h"
#include "platform/log.h"
#include "platform/memory_prefs_store.h"
#include "run/game_content.h"
#include "services/game_services.h"
#include "services/language_helper.h"
#include "services/service_config.h"

int main(int argc, char** argv) {
    using namespace nightwall;
    platform::Log::SetEnabled(false);  // the game runs with the engine log off
    std::string error;
    auto options = ParseDriverOptions(argc, argv, error);
    if (!options) {
        std::cerr << "error: " << error << '\n' << kDriverUsage;
        return 2;
    }
    if (options->help) {
        std::cout << kDriverUsage;
        return 0;
    }
    if (options->render_sounds) {
        // The mixer's own rate on every device the game opens.
        constexpr int kSampleRate = 48000;
        const auto files = SoundExport::RenderAll(GameContent::DefaultAssetsDir() / "audio", *options->render_sounds,
                                                  kSampleRate, error);
        if (files.empty()) {
            std::cerr << "error: " << error << '\n';
            return 2;
        }
        std::cout << nlohmann::ordered_json{{"rendered", files.size()}, {"dir", options->render_sounds->string()}}.dump()
                  << '\n';
        return 0;
    }
    if (options->script && !CheckScriptFile(*options->script, error)) {
        std::cerr << "error: " << error << '\n';
        return 2;
    }
    if (options->lang) LanguageHelper::SetPreferredLanguages({*options->lang});
    // A simulated notch and home bar: the screens read the safe area from the device.
    platform::HeadlessHost device({options->width, options->height});
    if (options->safe_area) {
        device.SetSafeArea(*options->safe_area);
        platform::Host::SetActive(&device);
    }
    if (options->seed) {
        platform::GlobalRandom::Seed(*options->seed);
        RandomCore::SetSeedSource([] { return static_cast<int>(platform::GlobalRandom::Next() >> 33); });
    }
    if (options->events) {
        EventManager::observer = [](std::string_view name, std::span<const int> args) {
            nlohmann::ordered_json j;
            j["event"] = name;
            j["args"] = std::vector<int>(args.begin(), args.end());
            std::cout << j.dump() << '\n';
        };
    }
    std::filesystem::path data_folder;  // where analytics go: nowhere without one
#ifdef __EMSCRIPTEN__
    // The WebAssembly build of the driver runs under Node only to show that the browser's build
    // plays a script to the same state: it always starts from a fresh store, as the native driver
    // does on an empty --data-dir.
    platform::MemoryPrefsStore fresh;
    platform::PrefsStore* store = &fresh;
#else
    const auto dir = platform::DataDir::Resolve(options->data_dir);
    if (dir.dir.empty()) {
        std::cerr << "error: no data folder: " << dir.error << '\n';
        return 2;
    }
    auto opened = OpenGameStore(dir, error);
    if (!opened) {
        std::cerr << "error: " << error << '\n';
        return 2;
    }
    platform::PrefsStore* store = opened->store;
    if (dir.ok) data_folder = dir.dir;
#endif
    // Analytics go to analytics.jsonl in the data folder (nowhere without one); the headless host
    // has no audio device.
    std::unique_ptr<GameServices> services;
    try {
        services = std::make_unique<GameServices>(*store, data_folder,
                                                  GameContent::DefaultAssetsDir(), nullptr);
        for (const std::string& problem : ServiceContext::Config().problems) std::cerr << "warning: " << problem << '\n';
    } catch (const platform::ContentError& e) {
        std::cerr << "error: broken content: " << e.what() << '\n';
        return 3;
    }

    if (options->bot) {
        try {
            return RunBot(*store, options->runs, std::cout);
        } catch (const platform::ContentError& e) {
            std::cerr << "error: broken content: " << e.what() << '\n';
            return 3;
        }
    }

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
        runner.SetScreenSize(options->width, options->height);
        return runner.Run(in, std::cerr);
    } catch (const platform::ContentError& e) {
        std::cerr << "error: broken content: " << e.what() << '\n';
        return 3;
    }
}
