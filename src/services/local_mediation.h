// The local stand-in for an ad mediation layer: an in-game "video" that covers the screen for a
// set length with a countdown and a close button. Watched to its end it completes and closes;
// closed early it only closes. After each video the next one takes a while to load.
// Rule: all timing is in real seconds (the video plays while the game is paused); events go out
// through the main-thread dispatcher in the order complete, close.
#pragma once

#include <memory>
#include <string>

#include "services/mediation_layer.h"

namespace nightwall {

/// Where the video is drawn; the stand-in works without one (headless).
class RewardVideoView {
public:
    virtual ~RewardVideoView() = default;
    /// Covers the screen; `close` runs when the player presses the close button.
    virtual void Open(std::function<void()> close) = 0;
    virtual void SetSecondsLeft(int seconds) = 0;
    virtual void Close() = 0;
};

class LocalMediation : public MediationLayer {
public:
    struct Options {
        double video_seconds = 5.0;
        double load_seconds = 2.0;
    };

    explicit LocalMediation(Options options, std::unique_ptr<RewardVideoView> view = nullptr);
    ~LocalMediation() override;

    void SetEvents(MediationEvents events) override { events_ = std::move(events); }
    void Load(const std::string& placement) override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement) override;
    void Update(double real_time) override;
    std::string AdState(const std::string& placement) const override;

    /// The close button: ends the video now (without the reward when it has not ended).
    void Close();
    bool Showing() const { return state_ == State::Showing; }
    /// Whole seconds left of the video on show (the countdown).
    int SecondsLeft() const { return seconds_left_; }

private:
    enum class State { None, Loading, Ready, Showing };
    void Raise(std::function<void(const std::string&)> MediationEvents::*which);
    void Finish(bool watched);

    Options options_;
    std::unique_ptr<RewardVideoView> view_;
    MediationEvents events_;
    std::string placement_;
    State state_ = State::None;
    double now_ = 0.0;
    double since_ = 0.0;  // when loading or showing began
    bool started_ = false;  // the first Update after a state change sets `since_`
    int seconds_left_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nightwall
