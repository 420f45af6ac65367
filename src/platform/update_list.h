// An update list: the components one step of the frame visits, kept in the order they were added
// to the scene (by their creation serial), so a frame visits only what has work in that step.
// Rule: the list may change while it is being walked, with the same outcome as walking every
// component of the scene in creation order and testing each: a component that joins behind the
// one being visited is visited in this walk, one that joins before it is not, and one that leaves
// is skipped (its slot is emptied during the walk and the list closed up after it).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Component;

class UpdateList {
public:
    /// Adds `component` (creation serial `serial`) in order; a member already is left alone.
    void Insert(Component* component, std::uint64_t serial);
    /// Takes `component` out; one not in the list is left alone.
    void Remove(Component* component, std::uint64_t serial);
    /// Room for `count` members, so joining allocates nothing up to that size.
    void Reserve(std::size_t count) { entries_.reserve(count); }
    /// As Reserve, growing by at least half again, so a scene that registers its components one
    /// by one reserves in few steps.
    void ReserveFor(std::size_t count) {
        if (count > entries_.capacity()) entries_.reserve(std::max(count, entries_.capacity() * 3 / 2));
    }
    std::size_t size() const { return entries_.size() - holes_; }

    /// Calls `visit` on each member with a serial below `limit`, in serial order.
    template <class F>
    void ForEach(std::uint64_t limit, F&& visit) {
        for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
            const Entry e = entries_[cursor_];
            if (e.serial >= limit) break;
            if (e.component) visit(e.component);
        }
        cursor_ = kNotWalking;
        CloseUp();
    }

private:
    struct Entry {
        std::uint64_t serial;
        Component* component;  // null: left during a walk, removed once the walk is over
    };
    static constexpr std::size_t kNotWalking = static_cast<std::size_t>(-1);
    std::size_t Find(std::uint64_t serial) const;
    void CloseUp();

    std::vector<Entry> entries_;
    std::size_t cursor_ = kNotWalking;
    std::size_t holes_ = 0;
};

}  // namespace platform
