// The stand-in's states: none -> loading -> ready -> showing -> loading ...
#include "services/local_mediation.h"

#include <cmath>

#include "services/main_thread_dispatcher.h"

namespace nightwall {

// Simulates a rewarded video as a small state machine driven by the time passed to Update. Load
// starts the wait, Show opens the view, and Finish, reached from Update at full length or from
// Close before that, goes back to loading. Handlers never run inside these calls: Raise only
// queues them, so the owner must keep both Update and the dispatcher running.
LocalMediation::LocalMediation(Options options, std::unique_ptr<RewardVideoView> view)
    : options_(options), view_(std::move(view)) {}

LocalMediation::~LocalMediation() {
    *alive_ = false;
    if (view_ && state_ == State::Showing) view_->Close();
}

void LocalMediation::Raise(std::function<void(const std::string&)> MediationEvents::*which) {
    // Copied now, because placement_ may name something else by the time the queued action runs.
    // The weak pointer keeps the action from reading events_ once this object is destroyed.
    const std::string placement = placement_;
    std::weak_ptr<bool> alive = alive_;
    MainThreadDispatcher::Enqueue([this, which, placement, alive] {
        if (alive.expired()) return;
        if (const auto& handler = events_.*which) handler(placement);
    });
}

void LocalMediation::Load(const std::string& placement) {
    if (state_ == State::Showing || state_ == State::Ready) return;
    placement_ = placement;
    state_ = State::Loading;
    since_ = now_;
    // Lets the next Update start the clock. Otherwise a Load before the first Update would leave
    // since_ at 0, and a first real_time of 100 would count as 100 seconds of loading.
    started_ = false;
}

bool LocalMediation::IsReady(const std::string& placement) const {
    return state_ == State::Ready && placement == placement_;
}

std::string LocalMediation::AdState(const std::string& placement) const {
    if (placement != placement_) return "none";
    switch (state_) {
        case State::None: return "none";
        case State::Loading: return "loading";
        case State::Ready: return "ready";
        case State::Showing: return "showing";
    }
    return "none";
}

void LocalMediation::Show(const std::string& placement) {
    if (!IsReady(placement)) {
        // A video that cannot show ends at once, unwatched, so nobody waits for it.
        const std::string keep = placement_;
        // Raise reads placement_, so the requested name stands there just for that call; the
        // placement being loaded keeps its progress.
        placement_ = placement;
        Raise(&MediationEvents::skip);
        placement_ = keep;
        return;
    }
    state_ = State::Showing;
    since_ = now_;
    started_ = false;
    seconds_left_ = static_cast<int>(std::ceil(options_.video_seconds));
    if (view_) {
        std::weak_ptr<bool> alive = alive_;
        view_->Open([this, alive] {
            if (!alive.expired()) Close();
        });
        view_->SetSecondsLeft(seconds_left_);
    }
}

void LocalMediation::Update(double real_time) {
    now_ = real_time;
    if (!started_) {
        since_ = now_;
        started_ = true;
    }
    const double elapsed = now_ - since_;
    if (state_ == State::Loading && elapsed >= options_.load_seconds) {
        state_ = State::Ready;
        Raise(&MediationEvents::ready);
    } else if (state_ == State::Showing) {
        // Rounds up: 1.2 seconds into a video of 5 leaves 3.8, shown as 4. The 1e-9 stops a
        // rounding error just above 3 from showing as 4.
        const int left = std::max(0, static_cast<int>(std::ceil(options_.video_seconds - elapsed - 1e-9)));
        if (left != seconds_left_) {
            seconds_left_ = left;
            if (view_) view_->SetSecondsLeft(left);
        }
        // The same tolerance as the countdown, so the view is given 0 before the video finishes.
        if (elapsed + 1e-9 >= options_.video_seconds) Finish(true);
    }
}

void LocalMediation::Close() {
    if (state_ == State::Showing) Finish(false);
}

void LocalMediation::Finish(bool watched) {
    if (watched) Raise(&MediationEvents::complete);
    Raise(&MediationEvents::close);
    if (view_) view_->Close();
    // The next video starts loading at once.
    state_ = State::Loading;
    since_ = now_;
    // since_ is already set here, so the next Update must not move it.
    started_ = true;
}

}  // namespace nightwall
