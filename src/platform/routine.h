// Timed routines as C++20 coroutines: a sequence that waits reads top to bottom.
//
//   Routine Blink(SpriteRenderer* s) {
//       s->SetVisible(false);
//       co_await WaitSeconds{0.5f};      // scaled game time
//       s->SetVisible(true);
//   }
//   component->StartRoutine(Blink(sprite));
//
// Waits: WaitSeconds (scaled), WaitUnscaledSeconds, WaitFrames, NextFrame, WaitUntil (a condition
// polled once per frame), WaitWoken (until a callback wakes the routine's handle, as a tween's
// completion does) and `co_await OtherRoutine()` (runs it as a child and waits for its end).
// A routine starts at once and runs up to its first wait; afterwards it resumes during the routine
// step of the frame (see Scene). Coroutine frames come from a free list, so starting routines on
// the hot paths allocates nothing once the list has warmed up.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

class Component;
class RoutineRunner;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, UnscaledSeconds, Frames, Condition, Child, Woken };
    Kind kind = Kind::None;
    double until = 0.0;        // target time for the two second kinds
    std::int64_t frame = 0;    // target frame count for Frames
    std::function<bool()> condition;
    std::int64_t suspended_frame = 0;  // never resumes in the frame it suspended in
    std::uint32_t child_slot = 0;
    std::uint32_t child_generation = 0;
};

/// A handle to a started routine. It names the runner that started it, so it can be stopped,
/// asked about and woken from anywhere: a handle whose routine ended, or whose runner is gone
/// (its scene was replaced), names nothing and every call through it does nothing.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 = no routine
    std::uint32_t runner = 0;      // the serial of the runner that started it
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;

    /// The routine has not ended and its runner still lives.
    bool IsRunning() const;
    /// Stops the routine on its own runner (with the child it awaits).
    void Stop() const;
    /// Resumes the routine at once when it waits in `co_await WaitWoken{}`; when it is running
    /// right now, its next WaitWoken goes straight on instead. Otherwise nothing.
    void Wake() const;
};

/// The routine being resumed right now (empty outside a routine). A routine keeps it to hand a
/// completion callback that wakes it: `[self] { self.Wake(); }`.
RoutineHandle CurrentRoutine();

class Routine {
public:
    struct promise_type {
        RoutineWait wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    /// Hands the coroutine over to a runner.
    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    std::coroutine_handle<promise_type> handle_;
};

// --- awaitables --------------------------------------------------------------------------------

namespace detail {
/// The runner whose routine is being resumed right now (for child starts and time reads).
RoutineRunner* CurrentRunner();
void SetWaitSeconds(RoutineWait& w, float seconds, bool scaled);
void SetWaitFrames(RoutineWait& w, int frames);
/// False (go straight on) when a wake came while the routine was running.
bool SetWaitWoken(RoutineWait& w);
bool SetWaitChild(RoutineWait& w, Routine child);

/// Fills in the routine's wait; `setup` returns false when there is nothing to wait for.
template <class Setup>
struct WaitAwaiter {
    Setup setup;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        return setup(h.promise().wait);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes on the next frame.
struct NextFrame {
    auto operator co_await() const {
        auto setup = [](RoutineWait& w) {
            w.kind = RoutineWait::Kind::NextFrame;
            return true;
        };
        return detail::WaitAwaiter<decltype(setup)>{setup};
    }
};

/// Resumes on the first frame at which `seconds` of scaled game time have passed
/// (on the next frame when seconds <= 0).
struct WaitSeconds {
    float seconds;
    auto operator co_await() const {
        auto setup = [s = seconds](RoutineWait& w) {
            detail::SetWaitSeconds(w, s, true);
            return true;
        };
        return detail::WaitAwaiter<decltype(setup)>{setup};
    }
};

/// The same on unscaled time: runs on while the game is paused.
struct WaitUnscaledSeconds {
    float seconds;
    auto operator co_await() const {
        auto setup = [s = seconds](RoutineWait& w) {
            detail::SetWaitSeconds(w, s, false);
            return true;
        };
        return detail::WaitAwaiter<decltype(setup)>{setup};
    }
};

/// Resumes after `frames` frame steps (at least one).
struct WaitFrames {
    int frames;
    auto operator co_await() const {
        auto setup = [n = frames](RoutineWait& w) {
            detail::SetWaitFrames(w, n);
            return true;
        };
        return detail::WaitAwaiter<decltype(setup)>{setup};
    }
};

/// Resumes when the routine's handle is woken (RoutineHandle::Wake), at that moment, in whatever
/// step of the frame wakes it: a tween's or an animation's completion callback resumes the
/// routine inside that callback, exactly where a callback chain would have gone on.
struct WaitWoken {
    auto operator co_await() const {
        auto setup = [](RoutineWait& w) { return detail::SetWaitWoken(w); };
        return detail::WaitAwaiter<decltype(setup)>{setup};
    }
};

/// Polls the condition once per frame from the next frame on; resumes when it holds.
struct WaitUntil {
    std::function<bool()> condition;
    auto operator co_await() && {
        auto setup = [c = std::move(condition)](RoutineWait& w) mutable {
            w.kind = RoutineWait::Kind::Condition;
            w.condition = std::move(c);
            return true;
        };
        return detail::WaitAwaiter<decltype(setup)>{std::move(setup)};
    }
};

/// `co_await SomeRoutine()` runs it as a child under the same owner and waits for its end.
inline auto operator co_await(Routine&& child) {
    struct Setup {
        Routine child;
        bool operator()(RoutineWait& w) { return detail::SetWaitChild(w, std::move(child)); }
    };
    return detail::WaitAwaiter<Setup>{Setup{std::move(child)}};
}

}  // namespace platform
