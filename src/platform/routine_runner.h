// Runs the scene's timed routines: starts them, resumes the due ones once per frame, stops them
// by handle or by owner. Slots are reused, so a long game does not grow the table. Every runner
// of the process has its own serial, which its handles carry.
#pragma once

#include <coroutine>
#include <cstdint>
#include <vector>

#include "platform/routine.h"

namespace platform {

class Component;
class Time;

class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time);
    /// The live runner with that serial, or null once it is gone.
    static RoutineRunner* Find(std::uint32_t serial);
    std::uint32_t serial() const { return serial_; }
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Starts `routine` for `owner` and runs it to its first wait. Returns an empty handle when
    /// there is no routine or it ended before waiting.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    /// See RoutineHandle::Wake.
    void Wake(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    /// Resumes every routine whose wait is over (the routine step of a frame).
    void Step();
    int ActiveCount() const { return active_; }
    /// Room for `count` more slots than the table has, so that many more routines at once grow
    /// neither the table's storage nor the free slots' list.
    void ReserveSlots(std::size_t count) {
        slots_.reserve(slots_.size() + count);
        free_.reserve(slots_.size() + count);
    }
    /// Drops up to `count` empty slots from the end of the table, keeping their room: routines
    /// started and stopped in advance leave their frames on the free list without the table
    /// (which every step and every owner's stop walks) growing for them.
    void DropTrailingFreeSlots(std::size_t count);
    const Time& time() const { return time_; }

private:
    using Handle = std::coroutine_handle<Routine::promise_type>;
    struct Slot {
        Handle coroutine;
        Component* owner = nullptr;
        std::uint32_t generation = 0;
        bool running = false;         // being resumed right now
        bool stop_requested = false;  // stopped from inside its own resumption
        bool woken = false;           // woken while running: its next WaitWoken goes on
        RoutineHandle parent;         // the routine awaiting this one, if any
    };

    std::uint32_t Allocate(Component* owner, Handle h);
    void Resume(std::uint32_t index);
    void Finish(std::uint32_t index);
    bool IsDue(const RoutineWait& wait) const;
    RoutineHandle HandleOf(std::uint32_t index) const { return {index, slots_[index].generation, serial_}; }
    friend bool detail::SetWaitChild(RoutineWait& w, Routine child);
    friend bool detail::SetWaitWoken(RoutineWait& w);
    friend RoutineHandle CurrentRoutine();

    const Time& time_;
    const std::uint32_t serial_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::uint32_t next_generation_ = 1;
    std::uint32_t current_ = UINT32_MAX;  // slot being resumed
    int active_ = 0;
};

}  // namespace platform
