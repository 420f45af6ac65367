// The host without a device: what the driver, the bot and the tests run on. Its clock counts the
// fixed frames it is told about, its screen is whatever size it was given, sound goes nowhere, and
// the haptics and links the game asks for are recorded so tests can read them.
// Rule: nothing here reads the machine it runs on, so two runs with the same input are identical.
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"

namespace platform {

/// Sound that goes nowhere: never open, takes nothing.
class NullAudioOut : public AudioOut {
public:
    bool IsOpen() const override { return false; }
    int SampleRate() const override { return 48000; }
    int QueuedFrames() const override { return 0; }
    void Queue(const float*, int) override {}
};

class HeadlessHost : public Host {
public:
    explicit HeadlessHost(PixelSize screen = {1080, 1920}) : screen_(screen) {}

    /// Moves the clock on by one frame's time (the fixed frame the driver steps).
    void Advance(double seconds) { now_ += seconds; }

    double Now() const override { return now_; }
    PixelSize ScreenSize() const override { return screen_; }
    void SetScreenSize(PixelSize size) { screen_ = size; }
    SafeAreaInsets SafeArea() const override { return safe_area_; }
    void SetSafeArea(SafeAreaInsets insets) { safe_area_ = insets; }
    bool HasFocus() const override { return focus_; }
    void SetFocus(bool focus) { focus_ = focus; }

    AudioOut& Audio() override { return audio_; }
    void Vibrate(HapticPattern pattern) override { vibrations_.push_back(pattern); }
    bool OpenUrl(std::string_view url) override {
        opened_urls_.emplace_back(url);
        return true;
    }
    std::vector<std::string> PreferredLanguages() const override { return languages_; }
    void SetPreferredLanguages(std::vector<std::string> languages) { languages_ = std::move(languages); }
    bool IsNetworkReachable() const override { return network_; }
    void SetNetworkReachable(bool reachable) { network_ = reachable; }
    std::string DeviceId() const override { return "headless"; }

    // What the game asked for, for tests.
    const std::vector<HapticPattern>& vibrations() const { return vibrations_; }
    const std::vector<std::string>& openedUrls() const { return opened_urls_; }

private:
    double now_ = 0.0;
    PixelSize screen_;
    SafeAreaInsets safe_area_{};
    bool focus_ = true;
    bool network_ = false;
    NullAudioOut audio_;
    std::vector<std::string> languages_{"en"};
    std::vector<HapticPattern> vibrations_;
    std::vector<std::string> opened_urls_;
};

}  // namespace platform
