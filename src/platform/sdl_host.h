// The host on a desktop: an SDL2 window with its renderer, the monotonic clock, the mouse or one
// touch as the finger, focus and quitting, SDL's queued audio out, the system's links and
// languages. Haptics have no device here and are counted only.
// Rule: every SDL call of the window lives here and in the renderer; the game sees only Host.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "platform/host.h"
#include "platform/vec2.h"

namespace platform {

struct SdlHostOptions {
    std::string title = "Nightwall";
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    SafeAreaInsets safe_area{};  // simulated, in window pixels
    std::filesystem::path data_dir;  // where the device id is kept
    bool vsync = true;
};

class SdlAudioOut : public AudioOut {
public:
    SdlAudioOut();
    ~SdlAudioOut() override;
    bool IsOpen() const override { return device_ != 0; }
    int SampleRate() const override { return rate_; }
    int QueuedFrames() const override;
    void Queue(const float* interleaved, int frames) override;

private:
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 48000;
};

class SdlHost : public Host {
public:
    /// Opens the window; null with `error` set when there is no display (or SDL refuses).
    static std::unique_ptr<SdlHost> Open(const SdlHostOptions& options, std::string& error);
    ~SdlHost() override;

    double Now() const override;
    PixelSize ScreenSize() const override;
    SafeAreaInsets SafeArea() const override;
    bool HasFocus() const override { return focus_ && !minimised_; }
    AudioOut& Audio() override;
    void Vibrate(HapticPattern) override { ++vibrations_; }
    bool OpenUrl(std::string_view url) override;
    std::vector<std::string> PreferredLanguages() const override;
    bool IsNetworkReachable() const override { return true; }
    std::string DeviceId() const override { return device_id_; }

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    /// The renderer waits for the display's refresh when presenting.
    bool vsync() const { return vsync_; }

    /// Handles every pending event; returns false once the game should close.
    bool PumpEvents();
    /// True once the window was closed, or SIGTERM or Ctrl-C arrived.
    bool quitRequested() const { return quit_ || signal_quit_.load(); }
    /// The drawable size changed since the last call.
    bool TakeResized();
    /// The window system lost what the window showed since the last call (it must be drawn again).
    bool TakeExposed() {
        const bool e = exposed_;
        exposed_ = false;
        return e;
    }
    /// The finger: pressed and where, in drawable pixels with the origin at the bottom left.
    bool pointerPressed() const { return pressed_; }
    /// Pressed now, or pressed and released since the last call (a quick click still reaches the
    /// game's next frame as a press).
    bool TakePointerPressed() {
        const bool pressed = pressed_ || clicked_;
        clicked_ = false;
        return pressed;
    }
    Vec2 pointerPosition() const { return pointer_; }
    int vibrationCount() const { return vibrations_; }

    /// What the SIGTERM and SIGINT handlers call: asks the loop to close (the store is then closed
    /// cleanly by its owner). Safe inside a signal handler.
    static void RequestQuitFromSignal() { signal_quit_.store(true); }

private:
    SdlHost() = default;
    Vec2 ToDrawable(int x, int y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlAudioOut> audio_;
    SafeAreaInsets safe_area_{};
    std::string device_id_;
    Uint64 start_ = 0;
    bool vsync_ = false;
    bool focus_ = true;
    bool minimised_ = false;
    bool quit_ = false;
    bool resized_ = false;
    bool exposed_ = false;
    bool pressed_ = false;
    bool clicked_ = false;
    Vec2 pointer_{};
    int vibrations_ = 0;
    static std::atomic<bool> signal_quit_;
};

}  // namespace platform
