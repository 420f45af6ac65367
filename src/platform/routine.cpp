// Coroutine frames from a free list, the wait set-ups, and the routine runner.
#include "platform/routine.h"

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/routine_runner.h"
#include "platform/time.h"

namespace platform {
namespace {

// Frames are recycled by size class (64-byte steps): the set of routine kinds a game uses is
// small, so after the first few starts every frame comes from the list.
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClassCount = 64;  // frames up to 4 KiB are pooled

// The lists hand their frames back to the heap at exit, so leak checkers see a clean process;
// a frame freed after that (by another static's destructor) goes straight to the heap.
struct FrameLists {
    std::vector<void*> lists[kClassCount];
    bool alive = true;
    ~FrameLists() {
        for (auto& list : lists)
            for (void* p : list) ::operator delete(p);
        alive = false;
    }
};

FrameLists& Frames() {
    static FrameLists frames;
    return frames;
}

RoutineRunner* g_current_runner = nullptr;

// The live runners (one per scene, so a handful at most), found by the serial a handle carries.
std::vector<RoutineRunner*>& LiveRunners() {
    static std::vector<RoutineRunner*> runners;
    return runners;
}
std::uint32_t g_next_runner_serial = 1;

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t cls = (size + kClassSize - 1) / kClassSize;
    FrameLists& frames = Frames();
    if (cls >= kClassCount || !frames.alive) return ::operator new(cls < kClassCount ? cls * kClassSize : size);
    auto& list = frames.lists[cls];
    if (!list.empty()) {
        void* p = list.back();
        list.pop_back();
        return p;
    }
    return ::operator new(cls * kClassSize);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    const std::size_t cls = (size + kClassSize - 1) / kClassSize;
    FrameLists& frames = Frames();
    if (cls >= kClassCount || !frames.alive) {
        ::operator delete(p);
        return;
    }
    frames.lists[cls].push_back(p);
}

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {

RoutineRunner* CurrentRunner() { return g_current_runner; }

void SetWaitSeconds(RoutineWait& w, float seconds, bool scaled) {
    const RoutineRunner* runner = CurrentRunner();
    const double now = runner ? (scaled ? runner->time().time() : runner->time().unscaledTime()) : 0.0;
    w.kind = scaled ? RoutineWait::Kind::ScaledSeconds : RoutineWait::Kind::UnscaledSeconds;
    w.until = now + (seconds > 0.0f ? seconds : 0.0f);
}

void SetWaitFrames(RoutineWait& w, int frames) {
    const RoutineRunner* runner = CurrentRunner();
    const std::int64_t now = runner ? runner->time().frameCount() : 0;
    w.kind = RoutineWait::Kind::Frames;
    w.frame = now + (frames > 1 ? frames : 1);
}

bool SetWaitWoken(RoutineWait& w) {
    RoutineRunner* runner = CurrentRunner();
    if (!runner || runner->current_ == UINT32_MAX) return false;
    RoutineRunner::Slot& slot = runner->slots_[runner->current_];
    if (slot.woken) {
        slot.woken = false;  // the wake came first: nothing to wait for
        return false;
    }
    w.kind = RoutineWait::Kind::Woken;
    return true;
}

bool SetWaitChild(RoutineWait& w, Routine child) {
    RoutineRunner* runner = CurrentRunner();
    if (!runner || runner->current_ == UINT32_MAX) return false;
    Component* owner = runner->slots_[runner->current_].owner;
    const std::uint32_t parent = runner->current_;
    const RoutineHandle h = runner->Start(owner, std::move(child));
    runner->current_ = parent;
    g_current_runner = runner;
    if (!h) return false;  // the child ended at once: go straight on
    runner->slots_[h.slot].parent = runner->HandleOf(parent);
    w.kind = RoutineWait::Kind::Child;
    w.child_slot = h.slot;
    w.child_generation = h.generation;
    return true;
}

}  // namespace detail

RoutineHandle CurrentRoutine() {
    RoutineRunner* runner = detail::CurrentRunner();
    if (!runner || runner->current_ == UINT32_MAX) return {};
    return runner->HandleOf(runner->current_);
}

bool RoutineHandle::IsRunning() const {
    const RoutineRunner* owner = RoutineRunner::Find(runner);
    return owner && owner->IsRunning(*this);
}

void RoutineHandle::Stop() const {
    if (RoutineRunner* owner = RoutineRunner::Find(runner)) owner->Stop(*this);
}

void RoutineHandle::Wake() const {
    if (RoutineRunner* owner = RoutineRunner::Find(runner)) owner->Wake(*this);
}

RoutineRunner::RoutineRunner(const Time& time) : time_(time), serial_(g_next_runner_serial++) {
    LiveRunners().push_back(this);
}

RoutineRunner::~RoutineRunner() {
    auto& live = LiveRunners();
    std::erase(live, this);
    for (auto& slot : slots_)
        if (slot.coroutine) slot.coroutine.destroy();
}

RoutineRunner* RoutineRunner::Find(std::uint32_t serial) {
    if (serial == 0) return nullptr;
    for (RoutineRunner* runner : LiveRunners())
        if (runner->serial_ == serial) return runner;
    return nullptr;
}

std::uint32_t RoutineRunner::Allocate(Component* owner, Handle h) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.coroutine = h;
    slot.owner = owner;
    slot.generation = next_generation_++;
    if (next_generation_ == 0) next_generation_ = 1;
    slot.running = false;
    slot.stop_requested = false;
    slot.woken = false;
    ++active_;
    return index;
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    if (!routine) return {};
    const std::uint32_t index = Allocate(owner, routine.Release());
    const std::uint32_t generation = slots_[index].generation;
    Resume(index);
    if (slots_[index].generation != generation || !slots_[index].coroutine) return {};
    return {index, generation, serial_};
}

void RoutineRunner::Resume(std::uint32_t index) {
    RoutineRunner* previous_runner = g_current_runner;
    const std::uint32_t previous_slot = current_;
    g_current_runner = this;
    current_ = index;
    slots_[index].running = true;
    Handle h = slots_[index].coroutine;
    h.promise().wait = RoutineWait{};
    h.resume();
    // The slot vector may have grown while the routine ran: index again.
    Slot& slot = slots_[index];
    slot.running = false;
    current_ = previous_slot;
    g_current_runner = previous_runner;
    if (h.done() || slot.stop_requested) {
        Finish(index);
    } else {
        h.promise().wait.suspended_frame = time_.frameCount();
    }
}

void RoutineRunner::Finish(std::uint32_t index) {
    Slot& slot = slots_[index];
    Handle h = slot.coroutine;
    const bool completed = h && h.done() && !slot.stop_requested;
    const RoutineHandle parent = slot.parent;
    slot.coroutine = {};
    slot.owner = nullptr;
    slot.generation = 0;
    slot.parent = {};
    free_.push_back(index);
    --active_;
    if (h) {
        // A stopped routine takes the child it was awaiting with it.
        const RoutineWait& wait = h.promise().wait;
        if (!completed && wait.kind == RoutineWait::Kind::Child)
            Stop({wait.child_slot, wait.child_generation, serial_});
        h.destroy();
    }
    // A parent goes on in the same frame its child ends, whatever their slots' order.
    if (completed && IsRunning(parent) && !slots_[parent.slot].running) Resume(parent.slot);
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Slot& slot = slots_[handle.slot];
    if (slot.running) {
        slot.stop_requested = true;  // destroyed once it suspends
        return;
    }
    Finish(handle.slot);
}

void RoutineRunner::Wake(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Slot& slot = slots_[handle.slot];
    if (slot.running) {
        slot.woken = true;
        return;
    }
    if (slot.coroutine.promise().wait.kind == RoutineWait::Kind::Woken) Resume(handle.slot);
}

void RoutineRunner::DropTrailingFreeSlots(std::size_t count) {
    for (; count > 0 && !slots_.empty() && !slots_.back().coroutine; --count) slots_.pop_back();
    std::erase_if(free_, [this](std::uint32_t index) { return index >= slots_.size(); });
}

void RoutineRunner::StopAllOf(const Component* owner) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (!slot.coroutine || slot.owner != owner) continue;
        if (slot.running) {
            slot.stop_requested = true;
        } else {
            Finish(i);
        }
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return handle && handle.runner == serial_ && handle.slot < slots_.size() &&
           slots_[handle.slot].generation == handle.generation &&
           slots_[handle.slot].coroutine;
}

bool RoutineRunner::IsDue(const RoutineWait& wait) const {
    if (time_.frameCount() <= wait.suspended_frame) return false;
    // Sums of 1/60 s frames drift by a few ulps: a wait of exactly n frames must not slip by one.
    constexpr double kSlack = 1e-6;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::ScaledSeconds: return time_.time() + kSlack >= wait.until;
        case RoutineWait::Kind::UnscaledSeconds: return time_.unscaledTime() + kSlack >= wait.until;
        case RoutineWait::Kind::Frames: return time_.frameCount() >= wait.frame;
        case RoutineWait::Kind::Condition: return !wait.condition || wait.condition();
        case RoutineWait::Kind::Child:
            return !IsRunning({wait.child_slot, wait.child_generation, serial_});
        case RoutineWait::Kind::Woken: return false;
    }
    return true;
}

void RoutineRunner::Step() {
    // Routines started during this step already ran to their first wait and are not due before
    // the next frame (suspended_frame), so walking the growing table is safe.
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (!slot.coroutine || slot.running) continue;
        if (IsDue(slot.coroutine.promise().wait)) Resume(i);
    }
}

}  // namespace platform
