// A host for tests that keeps what the game sent it: queued sound frames, vibrations and opened
// links. The audio device is "open" at a chosen rate and plays nothing, so the queue drains only
// when the test says so.
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"

namespace nightwall::testing_support {

class RecordingAudioOut : public platform::AudioOut {
public:
    explicit RecordingAudioOut(int rate = 8000, bool open = true) : rate_(rate), open_(open) {}
    bool IsOpen() const override { return open_; }
    int SampleRate() const override { return rate_; }
    int QueuedFrames() const override { return queued_; }
    void Queue(const float* interleaved, int frames) override {
        samples.insert(samples.end(), interleaved, interleaved + 2 * frames);
        queued_ += frames;
    }
    /// The device played everything it had.
    void Drain() { queued_ = 0; }
    int Frames() const { return static_cast<int>(samples.size() / 2); }

    std::vector<float> samples;

private:
    int rate_;
    bool open_;
    int queued_ = 0;
};

class RecordingHost : public platform::Host {
public:
    explicit RecordingHost(int rate = 8000, bool audio_open = true) : audio(rate, audio_open) {}
    double Now() const override { return 0.0; }
    platform::PixelSize ScreenSize() const override { return {1080, 1920}; }
    platform::SafeAreaInsets SafeArea() const override { return {}; }
    bool HasFocus() const override { return true; }
    platform::AudioOut& Audio() override { return audio; }
    void Vibrate(platform::HapticPattern pattern) override { vibrations.push_back(pattern); }
    bool OpenUrl(std::string_view url) override {
        urls.emplace_back(url);
        return true;
    }
    std::vector<std::string> PreferredLanguages() const override { return {"en"}; }
    bool IsNetworkReachable() const override { return reachable; }
    std::string DeviceId() const override { return device_id; }

    RecordingAudioOut audio;
    std::vector<platform::HapticPattern> vibrations;
    std::vector<std::string> urls;
    bool reachable = true;
    std::string device_id = "abcdef123456";
};

}  // namespace nightwall::testing_support
