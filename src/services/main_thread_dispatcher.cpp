// The dispatcher's queue: swapped out under the lock, run outside it, so an action may queue more.
#include "services/main_thread_dispatcher.h"

#include <mutex>
#include <vector>

#include "platform/scene.h"
#include "platform/scene_object.h"

namespace nightwall {
namespace {

// Hands work from any thread to the one that calls RunPending, in the order it was queued. The
// queue is separate from the component, so Enqueue also works before Ensure has created the
// component and after it is destroyed; such actions simply wait for the next RunPending.
struct Queue {
    std::mutex lock;
    std::vector<std::function<void()>> actions;
    std::vector<std::function<void()>> running;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

MainThreadDispatcher* g_instance = nullptr;

}  // namespace

MainThreadDispatcher& MainThreadDispatcher::Ensure(platform::Scene& scene) {
    if (!g_instance) {
        platform::SceneObject* object = scene.CreateObject("MainThreadDispatcher");
        g_instance = object->AddComponent<MainThreadDispatcher>();
    }
    return *g_instance;
}

MainThreadDispatcher* MainThreadDispatcher::Instance() { return g_instance; }

MainThreadDispatcher::~MainThreadDispatcher() {
    if (g_instance == this) g_instance = nullptr;
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    // Dropped here, because calling an empty std::function in RunPending would throw.
    if (!action) return;
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> hold(q.lock);
    q.actions.push_back(std::move(action));
}

int MainThreadDispatcher::RunPending() {
    static bool draining = false;  // an action that runs the queue itself waits for the next turn
    // Neither draining nor running is guarded by the lock, so RunPending must be called from one
    // thread only.
    if (draining) return 0;
    Queue& q = TheQueue();
    {
        std::lock_guard<std::mutex> hold(q.lock);
        if (q.actions.empty()) return 0;
        // If 3 actions are waiting and one of them queues another, this turn returns 3 and Pending
        // then gives 1.
        q.running.swap(q.actions);
    }
    const int count = static_cast<int>(q.running.size());
    draining = true;
    for (auto& action : q.running) action();
    draining = false;
    // Destroys what the actions captured while the lock is free, and keeps the vector's storage
    // for the next swap.
    q.running.clear();
    return count;
}

int MainThreadDispatcher::Pending() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> hold(q.lock);
    return static_cast<int>(q.actions.size());
}

}  // namespace nightwall
