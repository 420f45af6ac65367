// The update list's ordered insertion, removal and closing up after a walk.
#include "platform/update_list.h"

#include <algorithm>

namespace platform {

std::size_t UpdateList::Find(std::uint64_t serial) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), serial,
                                     [](const Entry& e, std::uint64_t s) { return e.serial < s; });
    return static_cast<std::size_t>(it - entries_.begin());
}

void UpdateList::Insert(Component* component, std::uint64_t serial) {
    const std::size_t at = Find(serial);
    if (at < entries_.size() && entries_[at].serial == serial) {
        // Left earlier in this walk: back in its old slot, so the walk sees it only if still ahead.
        if (!entries_[at].component) {
            entries_[at].component = component;
            --holes_;
        }
        return;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{serial, component});
    // Joined before the member being visited: the walk's place moves with that member.
    if (cursor_ != kNotWalking && at <= cursor_) ++cursor_;
}

void UpdateList::Remove(Component* component, std::uint64_t serial) {
    const std::size_t at = Find(serial);
    if (at >= entries_.size() || entries_[at].serial != serial || entries_[at].component != component) return;
    if (cursor_ == kNotWalking) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        return;
    }
    entries_[at].component = nullptr;
    ++holes_;
}

void UpdateList::CloseUp() {
    if (holes_ == 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.component; }),
                   entries_.end());
    holes_ = 0;
}

}  // namespace platform
