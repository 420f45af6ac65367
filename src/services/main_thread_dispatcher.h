// The main-thread dispatcher: the one place where work from other threads (a finished network
// request, an SDK callback) is handed to the game thread. Actions queued from any thread run, in
// order, in the dispatcher's Update on the game thread; timed routines run on its object.
// Rule: the queue is the only state shared between threads and is guarded by its own lock; no
// queued action ever runs off the game thread.
#pragma once

#include <functional>

#include "platform/component.h"

namespace platform {
class Scene;
}

namespace nightwall {

class MainThreadDispatcher : public platform::Component {
public:
    /// The one dispatcher, made on an object of `scene` on first use (kept for the process).
    static MainThreadDispatcher& Ensure(platform::Scene& scene);
    static MainThreadDispatcher* Instance();

    /// Queues `action` for the game thread. Safe from any thread.
    static void Enqueue(std::function<void()> action);
    /// Runs every action queued so far (Update does this each frame); returns how many ran.
    static int RunPending();
    /// Actions waiting.
    static int Pending();

    ~MainThreadDispatcher() override;

protected:
    void Update() override { RunPending(); }
};

}  // namespace nightwall
