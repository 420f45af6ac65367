// What the game asks of the device it runs on: the clock and frame pacing, the pointer, the
// screen's size and safe area, focus and quitting, sound out, haptics, opening a link, the system's
// languages, the network's state and a device id. One interface, one implementation per host
// (headless for the driver and tests, SDL for the window, the browser for the web build), so the
// game never asks an operating system anything directly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Insets of the screen that a notch, a rounded corner or a system bar covers, in pixels.
struct SafeAreaInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

/// A size in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
};

/// The named haptic patterns a device may offer.
enum class HapticPattern { Light, Medium, Heavy, Selection };

/// Where sound leaves the game: the game pushes mixed stereo frames from its own thread, once per
/// frame, so no game code ever runs on an audio thread.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    /// False when there is no device (headless, or the device could not be opened).
    virtual bool IsOpen() const = 0;
    virtual int SampleRate() const = 0;
    /// Frames queued and not yet played: the mixer tops the queue up to its target latency.
    virtual int QueuedFrames() const = 0;
    /// Interleaved stereo float samples in [-1, 1], `frames` frames (2 * frames floats).
    virtual void Queue(const float* interleaved, int frames) = 0;
};

/// One host. Every method is called on the game's thread.
class Host {
public:
    virtual ~Host() = default;

    /// The host the process runs on, for the few services that ask the device directly (the safe
    /// area, the languages); null until the executable sets one.
    static Host* Active();
    static void SetActive(Host* host);

    /// Seconds since the host started, from a monotonic clock (the headless host counts frames).
    virtual double Now() const = 0;
    /// Screen (drawable) size in pixels.
    virtual PixelSize ScreenSize() const = 0;
    virtual SafeAreaInsets SafeArea() const = 0;
    /// False while the game is in the background or minimised: game time stands still then.
    virtual bool HasFocus() const = 0;

    virtual AudioOut& Audio() = 0;
    virtual void Vibrate(HapticPattern pattern) = 0;
    /// Opens a link (a web page, a mailto:) in the system's handler. Returns false when refused.
    virtual bool OpenUrl(std::string_view url) = 0;
    /// The user's preferred languages, most preferred first, as codes such as "pt-BR" or "en".
    virtual std::vector<std::string> PreferredLanguages() const = 0;
    virtual bool IsNetworkReachable() const = 0;
    /// A stable id of this installation (not of the person), for analytics.
    virtual std::string DeviceId() const = 0;
};

}  // namespace platform
