// The preferences store of the browser build: every key one item of the browser's storage, every
// get served from memory. Rules it keeps, as the desktop store does:
// - Every set is written through: when it returns, the browser holds the value, so a tab closed at
//   any moment loses nothing that was set.
// - A stored item that does not parse (unknown kind, a number that is not one) is kept aside under
//   "nightwall-aside:<unix seconds>:<key>" with its text unchanged, never deleted; the key starts
//   on its default and one warning goes to the log and to the browser's console.
// - A refused write (quota exceeded) warns once per run of failures, keeps the value in memory and
//   is retried with the next write.
// - When the storage cannot be read at all the store runs in memory only for the session.
// Items are "nightwall:<key>" = "i:<int>", "f:<float>", "s:<text>", or "x:<hex bytes>" for a string
// a JavaScript string cannot carry (a NUL, bytes that are not UTF-8). Game thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/browser_storage.h"
#include "platform/memory_prefs_store.h"
#include "platform/write_through_prefs_store.h"

namespace platform {

class BrowserPrefsStore final : public WriteThroughPrefsStore {
public:
    static constexpr std::string_view kKeyPrefix = "nightwall:";
    static constexpr std::string_view kAsidePrefix = "nightwall-aside:";

    /// Reads every item of ours; `now_seconds` names the aside copies of unreadable ones.
    BrowserPrefsStore(BrowserStorage& storage, std::int64_t now_seconds);

    /// False when the storage could not be read at open and everything stays in memory.
    bool Persistent() const { return !memory_only_; }
    /// Keys changed in memory whose change the browser has not taken yet.
    std::size_t PendingWrites() const { return dirty_.size(); }

    /// The stored text of a value, and back (false for text that is no value).
    static std::string Encode(const PrefValue& value);
    static bool Decode(std::string_view text, PrefValue& value);

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    void Load(std::int64_t now_seconds);
    void KeepAside(const std::string& key, const std::string& text, std::int64_t now_seconds);
    void Persist(std::string_view key) override;
    bool Write(std::string_view key);
    void Warn(const std::string& message);

    BrowserStorage& storage_;
    // Keys whose current value (or absence) the browser has not taken yet.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;
    bool memory_only_ = false;
    bool write_failing_ = false;
};

}  // namespace platform
