// The game in a window: a portrait SDL2 window, the loading scene, then the game played with the
// mouse (or one finger), a driver script played visibly, or the bot watched as it plays.
//   nightwall [--size WxH] [--fullscreen] [--safe-area TOP,BOTTOM] [--data-dir DIR] [--seed N]
//             [--script FILE | --bot [--runs N]] [--frame-report FILE] [--lang CODE]
// Without a display it says so and points at nightwall-headless.
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/event_manager.h"
#include "core/random_core.h"
#include "driver/bot.h"
#include "driver/game_store.h"
#include "driver/game_view.h"
#include "driver/loading_screen.h"
#include "driver/script_runner.h"
#include "platform/data_dir.h"
#include "platform/frame_pacer.h"
#include "platform/global_random.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/sdl_host.h"
#include "run/game_content.h"
#include "run/headless_game.h"
#include "services/audio_player.h"
#include "services/audio_system.h"
#include "services/game_services.h"
#include "services/service_config.h"
#include "services/language_helper.h"
#include "window/frame_report.h"

namespace nightwall {
namespace {

/// Thrown from inside a frame when the window closes during a script or a bot run, so the stack
/// unwinds and the store closes as on any other way out.
struct QuitRequested {};

struct WindowOptions {
    DriverOptions driver;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    platform::SafeAreaInsets safe_area{};
    std::optional<std::filesystem::path> frame_report;
};

/// The window's own flags, then the driver's (shared with nightwall-headless).
std::optional<WindowOptions> ParseOptions(int argc, char** argv, std::string& error) {
    WindowOptions o;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& v) { return TakeFlagValue(argc, argv, i, v, error); };
        std::string v;
        if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.width, o.height)) {
                error = "--size needs WxH, each from 16 to 8192";
                return std::nullopt;
            }
        } else if (a == "--frame-report") {
            if (!value(v)) return std::nullopt;
            o.frame_report = v;
        } else {
            rest.push_back(argv[i]);
        }
    }
    auto driver = ParseDriverOptions(static_cast<int>(rest.size()), rest.data(), error);
    if (!driver) return std::nullopt;
    o.driver = *driver;
    if (o.driver.safe_area) o.safe_area = *o.driver.safe_area;
    return o;
}

/// One window session: pacing, drawing, the finger and the frame report.
class Window {
public:
    Window(platform::SdlHost& host, const WindowOptions& options) : host_(host), options_(options) {}

    platform::SdlHost& host() { return host_; }

    /// Shows the loading scene until the art, the fonts, the sounds and (for play) the game are
    /// loaded.
    void Load(platform::PrefsStore& store, bool make_game, AudioSystem& audio);
    /// Plays with the mouse until the window closes.
    void Play();
    /// After every game frame of a script or the bot: draw, present, pace, and hold still while
    /// the window has no focus.
    void ObserveFrame(HeadlessGame& game);
    void Attach(HeadlessGame& game);
    /// False (and said on standard error) when the report was asked for and could not be written.
    bool WriteReport();

private:
    void Present(HeadlessGame& game, double frame_start);
    void Pace();
    void HandleResize(HeadlessGame& game);

    platform::SdlHost& host_;
    const WindowOptions& options_;
    platform::FramePacer pacer_;
    FrameReport report_;
    platform::TextureAtlas atlas_ = platform::TextureAtlas::FromJson(R"({"pages": [], "sprites": {}})", "no art");
    std::unique_ptr<GameView> view_;
    std::unique_ptr<HeadlessGame> game_;
    double last_present_ = -1.0;
    double last_drawn_ = -1.0;
    static constexpr double kRefreshSeconds = 1.0;
};

void Window::Load(platform::PrefsStore& store, bool make_game, AudioSystem& audio) {
    const platform::PixelSize screen = host_.ScreenSize();
    // The description is small: it tells how many pages follow, one a frame, each made a texture
    // as it is decoded.
    atlas_ = LoadArtDescription(std::cerr);
    // Each piece weighs what it takes (the sounds about as long as the rest together), so the
    // bar moves with the time.
    LoadingScreen::Work work;
    work.push_back({[this] { view_ = std::make_unique<GameView>(host_.renderer(), atlas_, platform::FontFiles::Default()); },
                    LoadingScreen::kViewWeight});
    for (int i = 0; i < atlas_.pageCount(); ++i)
        work.push_back({[this] {
                            try {
                                view_->LoadNextPage(atlas_);
                            } catch (const platform::ContentError& e) {
                                std::cerr << "warning: " << e.what() << '\n';
                            }
                        },
                        LoadingScreen::kPageWeight});
    work.push_back(LoadingScreen::SoundPiece(audio, [this] { return host_.Now(); }));
    if (make_game)
        work.push_back({[this, &store, screen] {
                            game_ = std::make_unique<HeadlessGame>(store, GameContent::DefaultAssetsDir(), screen.width,
                                                                   screen.height);
                        },
                        LoadingScreen::kGameWeight});
    LoadingScreen loading(host_.renderer(), screen, [this] { return host_.Now(); }, std::move(work));

    double last = host_.Now();
    for (bool done = false; !done;) {
        if (!host_.PumpEvents()) throw QuitRequested{};
        const double now = host_.Now();
        done = loading.Step(static_cast<float>(now - last));
        last = now;
        loading.Draw();
        SDL_RenderPresent(host_.renderer());
        pacer_.Displayed(host_.Now());
        Pace();
    }
    if (view_ && !view_->renderer().textError().empty()) std::cerr << "warning: " << view_->renderer().textError() << '\n';
    platform::Scene::SetActive(nullptr);
}

void Window::Pace() {
    const double sleep = pacer_.SleepBefore(host_.Now());
    if (sleep > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
}

void Window::HandleResize(HeadlessGame& game) {
    if (!host_.TakeResized()) return;
    const platform::PixelSize s = host_.ScreenSize();
    game.Resize(s.width, s.height);
}

void Window::Present(HeadlessGame& game, double frame_start) {
    const platform::SafeAreaInsets inset = host_.SafeArea();
    view_->renderer().SetCoveredInsets(inset.top, inset.bottom);
    // An unchanged screen (a menu at rest) is neither drawn nor presented; it is drawn whole again
    // when the window system says it lost it, and (drawn by the processor into a surface some
    // window systems drop unannounced) now and then.
    const bool software = view_->renderer().software();
    const bool stale = last_drawn_ < 0.0 || host_.TakeExposed() || (software && frame_start - last_drawn_ > kRefreshSeconds);
    if (stale) view_->Draw(game);
    if (stale || view_->DrawIfChanged(game)) {
        SDL_RenderPresent(host_.renderer());
        last_drawn_ = frame_start;
    }
    const double now = host_.Now();
    if (last_present_ >= 0.0) report_.Add(now - last_present_, now - frame_start);
    last_present_ = now;
    pacer_.Displayed(now);
}

void Window::Attach(HeadlessGame& game) {
    const platform::PixelSize s = host_.ScreenSize();
    game.Resize(s.width, s.height);
    game.SetFrameObserver([this, &game] { ObserveFrame(game); });
}

void Window::ObserveFrame(HeadlessGame& game) {
    const double start = host_.Now();
    AudioPlayer::Pump(1.0 / 60.0);
    if (!host_.PumpEvents()) throw QuitRequested{};
    HandleResize(game);
    Present(game, start);
    Pace();
    // Game time stands still while the window is in the background.
    while (!host_.HasFocus()) {
        if (!host_.PumpEvents()) throw QuitRequested{};
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        last_present_ = -1.0;
    }
}

void Window::Play() {
    HeadlessGame& game = *game_;
    game.Boot();
    pacer_.Pause(host_.Now());
    bool away = false;
    while (host_.PumpEvents()) {
        const double start = host_.Now();
        HandleResize(game);
        if (!host_.HasFocus()) {
            pacer_.Pause(start);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            last_present_ = -1.0;
            away = true;
            continue;
        }
        // Back from another window: a run waits for the player behind the pause popup.
        if (away) {
            away = false;
            game.OnFocusReturned();
        }
        const int steps = pacer_.StepsDue(start);
        for (int i = 0; i < steps; ++i) {
            game.SetScreenPointer(host_.TakePointerPressed(), host_.pointerPosition());
            game.Frame();
        }
        AudioPlayer::Pump(steps / 60.0);  // tops the device's queue up; no game code on its thread
        Present(game, start);
        Pace();
    }
}

bool Window::WriteReport() {
    if (!options_.frame_report) return true;
    std::string error;
    if (report_.Write(*options_.frame_report, error)) return true;
    std::cerr << "error: " << error << '\n';
    return false;
}

int Run(const WindowOptions& options, platform::SdlHost& host) {
    platform::Host::SetActive(&host);
    const auto dir = platform::DataDir::Resolve(options.driver.data_dir);
    if (dir.dir.empty()) {
        std::cerr << "error: no data folder: " << dir.error << '\n';
        return 2;
    }
    std::string error;
    auto opened = OpenGameStore(dir, error);
    if (!opened) {
        std::cerr << "error: " << error << '\n';
        return 2;
    }
    platform::PrefsStore* store = opened->store;
    Window window(host, options);
    const bool play = !options.driver.bot && !options.driver.script;
    int status = 0;
    try {
        // Analytics into the data folder, then the sounds for the host's audio device (rendered
        // while the loading scene shows).
        GameServices services(*store, dir.ok ? dir.dir : std::filesystem::path(), GameContent::DefaultAssetsDir(), &host);
        for (const std::string& problem : ServiceContext::Config().problems) std::cerr << "warning: " << problem << '\n';
        AudioSystem audio(host, GameContent::DefaultAssetsDir() / "audio", AudioSystem::Deferred{});
        window.Load(*store, play, audio);
        if (play) {
            window.Play();
        } else if (options.driver.bot) {
            status = RunBot(*store, options.driver.runs, std::cout, [&](HeadlessGame& g) { window.Attach(g); });
        } else {
            std::ifstream file(*options.driver.script);
            if (!file) {
                std::cerr << "error: cannot read script " << options.driver.script->string() << '\n';
                return 2;
            }
            ScriptRunner runner(*store, GameContent::DefaultAssetsDir(), std::cout);
            const platform::PixelSize s = host.ScreenSize();
            runner.SetScreenSize(s.width, s.height);
            runner.SetGameSetup([&](HeadlessGame& g) { window.Attach(g); });
            status = runner.Run(file, std::cerr);
        }
    } catch (const QuitRequested&) {
        status = 0;
    } catch (const platform::ContentError& e) {
        std::cerr << "error: broken content: " << e.what() << '\n';
        status = 3;
    }
    if (!window.WriteReport() && status == 0) status = 2;
    platform::Host::SetActive(nullptr);
    return status;
}

}  // namespace
}  // namespace nightwall

int main(int argc, char** argv) {
    using namespace nightwall;
    platform::Log::SetEnabled(false);  // the game runs with the engine log off
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "error: " << error << '\n'
                  << "usage: nightwall [--size WxH] [--fullscreen] [--safe-area TOP,BOTTOM] [--data-dir DIR] [--seed N]\n"
                     "                 [--script FILE | --bot [--runs N]] [--frame-report FILE] [--lang CODE]\n";
        return 2;
    }
    // Refused before the display is opened, as nightwall-headless refuses it.
    if (options->driver.script && !CheckScriptFile(*options->driver.script, error)) {
        std::cerr << "error: " << error << '\n';
        return 2;
    }
    // The system's language, unless one is stood in.
    if (options->driver.lang) LanguageHelper::SetPreferredLanguages({*options->driver.lang});
    if (options->driver.seed) {
        platform::GlobalRandom::Seed(*options->driver.seed);
        RandomCore::SetSeedSource([] { return static_cast<int>(platform::GlobalRandom::Next() >> 33); });
    }
    platform::SdlHostOptions host_options;
    host_options.width = options->width;
    host_options.height = options->height;
    host_options.fullscreen = options->fullscreen;
    host_options.safe_area = options->safe_area;
    const auto dir = platform::DataDir::Resolve(options->driver.data_dir);
    host_options.data_dir = dir.dir;
    auto host = platform::SdlHost::Open(host_options, error);
    if (!host) {
        std::cerr << "nightwall: no display to open a window on (" << error
                  << "); nightwall-headless plays the game without one (see --help of the README)\n";
        return 1;
    }
    return Run(*options, *host);
}
