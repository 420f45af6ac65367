// The host in a phone's browser: the page's canvas size and safe area (CSS env(safe-area-inset-*)
// in device pixels), the tab's visibility as focus, navigator.vibrate, links in a new tab,
// navigator.languages, navigator.onLine and an id kept in localStorage. The clock, the finger and
// sound come from the window host it wraps (SDL over the canvas).
// Rule: every question to the browser is a synchronous call into the page, answered from what
// the browser holds now; nothing is cached past the frame that asked.
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"

namespace platform {

class BrowserHost final : public Host {
public:
    /// `inner` (the window host over the canvas) must outlive this host.
    explicit BrowserHost(Host& inner);

    double Now() const override { return inner_.Now(); }
    PixelSize ScreenSize() const override;
    SafeAreaInsets SafeArea() const override;
    /// False while the tab is hidden (another tab, the phone locked, the browser in the background).
    bool HasFocus() const override;
    AudioOut& Audio() override { return inner_.Audio(); }
    void Vibrate(HapticPattern pattern) override;
    /// Only web pages and mail links; anything else (javascript:, file:) is refused.
    bool OpenUrl(std::string_view url) override;
    std::vector<std::string> PreferredLanguages() const override;
    bool IsNetworkReachable() const override;
    std::string DeviceId() const override { return device_id_; }

    /// Device pixels per CSS pixel.
    double PixelRatio() const;

    /// The vibration in milliseconds a pattern becomes (navigator.vibrate takes durations).
    static int VibrationMilliseconds(HapticPattern pattern);
    /// True for the links the game may open: http:, https: and mailto:.
    static bool IsOpenableUrl(std::string_view url);

private:
    Host& inner_;
    std::string device_id_;
};

}  // namespace platform
