// One multicast game event: a list of handlers added and removed by token, raised synchronously.
// Rule: a handler may add or remove handlers (itself included) while the event is being raised;
// removed handlers are not called again, added ones wait for the next raise, and no handler is
// destroyed while it may still be running.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nightwall {

/// Names one added handler; 0 is never handed out.
using EventToken = std::uint64_t;

template <typename... Args>
class EventSlot {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds `handler` and returns the token that removes it; an empty handler is refused (0).
    EventToken Add(Handler handler) {
        if (!handler) return 0;
        const EventToken token = ++last_token_;
        // Each handler lives on its own so that growing the list never moves a running handler.
        entries_.push_back({token, std::make_unique<Handler>(std::move(handler))});
        return token;
    }

    /// Removes the handler of `token`; false when it is not (or no longer) there.
    bool Remove(EventToken token) {
        if (token == 0) return false;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].token != token) continue;
            Retire(i);
            return true;
        }
        return false;
    }

    /// No handler is there (none added, or all removed).
    bool empty() const {
        for (const Entry& e : entries_)
            if (e.token != 0) return false;
        return true;
    }

    /// Removes every handler.
    void Clear() {
        if (raise_depth_ == 0) {
            entries_.clear();
            return;
        }
        for (Entry& e : entries_) e.token = 0;
        has_retired_ = !entries_.empty();
    }

    /// Calls every handler present when the raise began and not removed since, in the order added.
    void Invoke(Args... args) {
        RaiseScope scope(*this);
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].token == 0) continue;
            Handler& handler = *entries_[i].handler;
            handler(args...);
        }
    }

    /// Handlers currently added.
    std::size_t Count() const {
        std::size_t live = 0;
        for (const Entry& e : entries_) live += e.token != 0 ? 1 : 0;
        return live;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        EventToken token;  // 0 once removed during a raise
        std::unique_ptr<Handler> handler;
    };

    // Keeps the list whole even when a handler throws out of a raise.
    struct RaiseScope {
        explicit RaiseScope(EventSlot& slot) : slot_(slot) { ++slot_.raise_depth_; }
        ~RaiseScope() {
            if (--slot_.raise_depth_ == 0 && slot_.has_retired_) slot_.Compact();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        EventSlot& slot_;
    };

    void Retire(std::size_t index) {
        if (raise_depth_ > 0) {
            entries_[index].token = 0;
            has_retired_ = true;
            return;
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    }

    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
        has_retired_ = false;
    }

    std::vector<Entry> entries_;
    EventToken last_token_ = 0;
    int raise_depth_ = 0;
    bool has_retired_ = false;
};

}  // namespace nightwall
