// The game in a phone's browser: the page's canvas through SDL, the preferences in the page's
// durable storage (IndexedDB, read before the game starts), analytics in the page's ring,
// the browser as the host, the loading scene while the art and the game load, and the frame loop
// on the browser's animation frames (the loading scene's too). The game steps
// its fixed 1/60 s frames as real time passes (a few at most per animation frame, so a slow phone
// slows the game down rather than jumping it), and stands still while the tab is hidden.
// The page's test view of the game (state, where things are on the page, frame times) is
// web_test_view.cpp.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/browser_prefs_store.h"
#include "platform/global_random.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/sdl_host.h"
#include "platform/text_cache.h"
#include "platform/texture_atlas.h"
#include "platform/web/browser_host.h"
#include "platform/web/page_storage.h"
#include "run/game_content.h"
#include "run/game_manager.h"
#include "run/headless_game.h"
#include "data/application_model.h"
#include "data/saved_run_rules.h"
#include "services/analytics_manager.h"
#include "services/audio_player.h"
#include "services/locale.h"
#include "ui/not_ready_tips.h"
#include "web/web_game.h"

namespace nightwall {
namespace {

// A frame held up longer than this (a hidden tab, a debugger) does not make the game run ahead.
constexpr double kLongestCatchUp = 0.1;
constexpr int kMostStepsPerFrame = 4;
// While writes are refused the notice comes back this often, so a player who missed it learns.
constexpr double kNoticeRepeatSeconds = 45.0;
constexpr double kProblemCheckSeconds = 0.5;

WebGame* g_web = nullptr;

std::int64_t UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

EM_JS(void, nw_page_started, (), {
    if (window.nightwallPage && window.nightwallPage.onStarted) window.nightwallPage.onStarted();
});

EM_JS(void, nw_page_warn, (const char* text), { console.warn("nightwall: " + UTF8ToString(text)); });

EM_JS(void, nw_page_failed, (const char* text), {
    const message = UTF8ToString(text);
    console.error("nightwall: " + message);
    if (window.nightwallPage) window.nightwallPage.failed = message;
    const status = document.getElementById("status");
    const loading = document.getElementById("loading");
    if (loading) loading.classList.remove("done");
    if (status) status.textContent = message;
});

// A saved run its reader refuses (broken JSON, wrong types, a run that cannot be) would start a
// fresh Day 1 without a word: it is kept aside with the reader's reason instead.
void KeepAsideAnUnreadableRun(platform::BrowserPrefsStore& store) {
    const std::string_view key = ApplicationModel::Pref_PlayerLevelData;
    const std::string text = store.GetString(key);
    if (text.empty() || text == "null") return;
    std::string why = "is not a run the game can resume";
    platform::Log::SetEnabled(true);
    platform::Log::SetSink([&why](platform::LogLevel level, std::string_view line) {
        if (level >= platform::LogLevel::Warning) why = "is not a run the game can resume: " + std::string(line);
    });
    const bool readable = SavedRunRules::ReadStoredText(text).has_value();
    platform::Log::SetSink({});
    platform::Log::SetEnabled(false);
    if (!readable) store.KeepAside(key, why);
}

// Tells the player, in the game, when the browser refuses the saves: the desktop's
// "progress will not be saved: <reason>", in the player's language.
void TellIfNotSaved(WebGame& web, double now) {
    if (now - web.problem_checked_at < kProblemCheckSeconds) return;
    web.problem_checked_at = now;
    using Problem = platform::PageStorage::WriteProblem;
    const Problem problem = web.storage.Problem();
    if (problem == Problem::None) {
        web.shown_problem = Problem::None;
        return;
    }
    if (problem == web.shown_problem && now - web.problem_shown_at < kNoticeRepeatSeconds) return;
    NotReadyTips* tips = NotReadyTips::Instance();
    if (!tips) return;
    const char* reason = problem == Problem::StorageFull ? "the browser's storage is full"
                                                          : "the browser does not keep this page's data";
    tips->Show(VESK::Locale::__("Progress will not be saved: {0}", {VESK::Locale::__(reason)}));
    web.shown_problem = problem;
    web.problem_shown_at = now;
}

// A page built without the packed art (a machine that could not run the art build) still plays:
// it draws what needs no sprite and says so in the console. The pages follow one a frame.
std::unique_ptr<platform::TextureAtlas> LoadAtlasDescription() {
    const std::filesystem::path dir = platform::TextureAtlas::DefaultDir();
    if (std::filesystem::exists(dir / "atlas.json"))
        return std::make_unique<platform::TextureAtlas>(platform::TextureAtlas::LoadDescription(dir));
    nw_page_warn("this page was built without the packed art; sprites are not drawn");
    return std::make_unique<platform::TextureAtlas>(
        platform::TextureAtlas::FromJson(R"({"pages": [], "sprites": {}})", "no art"));
}

// What the loading scene waits for, a piece a frame: the game's view, the art's pages, the sounds
// and the game (its content is read and checked here).
LoadingScreen::Work LoadingWork(WebGame& web) {
    LoadingScreen::Work work;
    web.atlas = LoadAtlasDescription();  // small: it tells how many pages follow
    work.push_back({[&web] {
                        web.view = std::make_unique<GameView>(web.window->renderer(), *web.atlas,
                                                              platform::FontFiles::Default());
                    },
                    LoadingScreen::kViewWeight});
    // Each page becomes a texture as it is decoded and its pixels are dropped, so only one
    // page's pixels are ever in memory.
    for (int i = 0; i < web.atlas->pageCount(); ++i)
        work.push_back({[&web] {
                            try {
                                web.view->LoadNextPage(*web.atlas);
                            } catch (const platform::ContentError& e) {
                                nw_page_warn(e.what());
                            }
                        },
                        LoadingScreen::kPageWeight});
    work.push_back(LoadingScreen::SoundPiece(*web.audio, [&web] { return web.window->Now(); }));
    work.push_back({[&web] {
                        const platform::PixelSize size = web.host->ScreenSize();
                        web.game = std::make_unique<HeadlessGame>(*web.store, GameContent::DefaultAssetsDir(),
                                                                  size.width, size.height);
                        web.width = size.width;
                        web.height = size.height;
                    },
                    LoadingScreen::kGameWeight});
    return work;
}

void Fit(WebGame& web) {
    const platform::PixelSize size = web.host->ScreenSize();
    if (size.width == web.width && size.height == web.height) return;
    web.width = size.width;
    web.height = size.height;
    web.game->Resize(size.width, size.height);
}

void Step(WebGame& web) {
    const double now = web.window->Now();
    double elapsed = now - web.last_time;
    web.last_time = now;
    if (!web.host->HasFocus()) {
        web.lag = 0.0;
        web.away = true;
        return;
    }
    if (web.away) {
        web.away = false;
        web.game->OnFocusReturned();
    }
    if (elapsed > kLongestCatchUp) elapsed = kLongestCatchUp;
    web.lag += elapsed;
    int steps = 0;
    while (web.lag >= HeadlessGame::kFrameSeconds && steps < kMostStepsPerFrame) {
        web.game->SetScreenPointer(web.window->pointerPressed(), web.window->pointerPosition());
        web.game->Frame();
        web.lag -= HeadlessGame::kFrameSeconds;
        ++steps;
    }
    if (steps == kMostStepsPerFrame) web.lag = 0.0;
    AudioPlayer::Pump(steps * HeadlessGame::kFrameSeconds);  // tops the page's audio queue up
}

void Draw(WebGame& web) {
    const platform::SafeAreaInsets safe = web.host->SafeArea();
    web.view->renderer().SetCoveredInsets(safe.top, safe.bottom);
    // A frame that changes nothing is neither drawn nor presented: the page keeps showing the
    // last one (a canvas is cleared only after a frame that drew), and an idle menu costs the
    // phone's graphics nothing.
    if (web.view->DrawIfChanged(*web.game)) SDL_RenderPresent(web.window->renderer());
}

// One frame of the loading scene; at its end the game boots. False once the page has failed.
bool Load(WebGame& web) {
    const double now = web.window->Now();
    const float seconds = static_cast<float>(now - web.last_time);
    web.last_time = now;
    bool done = false;
    try {
        done = web.loading->Step(seconds);
    } catch (const platform::ContentError& e) {
        nw_page_failed((std::string("The game's content is broken: ") + e.what()).c_str());
        emscripten_cancel_main_loop();
        return false;
    }
    web.loading->Draw();
    SDL_RenderPresent(web.window->renderer());
    if (!done) return true;
    web.loading.reset();
    web.game->Boot();
    web.last_time = web.window->Now();
    web.lag = 0.0;
    return true;
}

void AnimationFrame() {
    WebGame& web = *g_web;
    const double start = emscripten_get_now();
    web.window->PumpEvents();
    if (web.loading) {
        if (!Load(web)) return;
    } else {
        Fit(web);
        Step(web);
        TellIfNotSaved(web, web.window->Now());
        Draw(web);
        web.times.Record(start, emscripten_get_now());
    }
    // The page's bar stays up through the loading scene too: one bar, gone when the game runs.
    if (!web.started && !web.loading) {
        web.started = true;
        nw_page_started();
    }
}

bool Start(WebGame& web) {
    platform::Log::SetEnabled(false);  // the game runs with the engine log off
    platform::GlobalRandom::Seed(static_cast<std::uint64_t>(UnixSeconds()) ^
                                 static_cast<std::uint64_t>(emscripten_get_now() * 1000.0));
    web.store = std::make_unique<platform::BrowserPrefsStore>(web.storage, UnixSeconds());
    KeepAsideAnUnreadableRun(*web.store);
    // The ring first: the services find it set and keep it (the page has no data folder).
    web.analytics = std::make_unique<BrowserAnalyticsRing>(web.storage);
    AnalyticsManager::SetService(web.analytics.get());

    std::string error;
    platform::SdlHostOptions options;
    options.vsync = true;
    web.window = platform::SdlHost::Open(options, error);
    if (!web.window) {
        nw_page_failed(("This browser cannot show the game: " + error).c_str());
        return false;
    }
    web.host = std::make_unique<platform::BrowserHost>(*web.window);
    platform::Host::SetActive(web.host.get());
    try {
        web.services = std::make_unique<GameServices>(*web.store, std::filesystem::path(),
                                                      GameContent::DefaultAssetsDir(), web.host.get());
        // The sound is rendered while the loading scene shows; the page resumes the browser's
        // audio at the first touch.
        web.audio = std::make_unique<AudioSystem>(*web.host, GameContent::DefaultAssetsDir() / "audio",
                                                  AudioSystem::Deferred{});
    } catch (const platform::ContentError& e) {
        nw_page_failed((std::string("The game's content is broken: ") + e.what()).c_str());
        return false;
    }
    web.loading = std::make_unique<LoadingScreen>(web.window->renderer(), web.host->ScreenSize(),
                                                  [&web] { return web.window->Now(); }, LoadingWork(web));
    web.last_time = web.window->Now();
    return true;
}

}  // namespace

WebGame* WebGame::Instance() { return g_web; }

}  // namespace nightwall

int main() {
    using namespace nightwall;
    static WebGame web;
    g_web = &web;
    if (!Start(web)) return 1;
    // The browser calls back once per animation frame; main returns and the page keeps the game.
    emscripten_set_main_loop(AnimationFrame, 0, false);
    return 0;
}
