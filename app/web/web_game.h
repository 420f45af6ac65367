// What the browser build holds for the life of the page: the storage and the store, the window
// over the canvas, the browser host, the sound, the loading scene until the game is loaded, the
// game and its view, and the frame times.
#pragma once

#include <memory>

#include "driver/game_view.h"
#include "driver/loading_screen.h"
#include "platform/browser_prefs_store.h"
#include "platform/sdl_host.h"
#include "platform/texture_atlas.h"
#include "platform/web/browser_host.h"
#include "platform/web/local_storage.h"
#include "run/headless_game.h"
#include "services/audio_system.h"
#include "web/frame_times.h"

namespace nightwall {

struct WebGame {
    /// The page's one game, or null before main has made it.
    static WebGame* Instance();

    platform::LocalStorage storage;
    std::unique_ptr<platform::BrowserPrefsStore> store;
    std::unique_ptr<platform::SdlHost> window;
    std::unique_ptr<platform::BrowserHost> host;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<LoadingScreen> loading;  // null once the game is loaded
    std::unique_ptr<platform::TextureAtlas> atlas;
    std::unique_ptr<GameView> view;
    std::unique_ptr<HeadlessGame> game;
    FrameTimes times;
    int width = 0;
    int height = 0;
    double last_time = 0.0;
    double lag = 0.0;
    bool away = false;  // the tab was hidden: coming back, a run waits behind the pause popup
    bool started = false;
};

}  // namespace nightwall
