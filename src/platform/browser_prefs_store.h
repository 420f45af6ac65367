// The preferences store of the browser build: every key one item of the browser's storage, every
// get served from memory. Rules it keeps, as the desktop store does:
// - Every set is written through: when it returns, the browser holds the value, so a tab closed at
//   any moment loses nothing that was set.
// - A stored item that cannot be read is kept aside under "nightwall-aside:<unix seconds>:<key>"
//   with its text unchanged, and the key starts on its default, with a warning to the log and to
//   the browser's console: an item that does not parse (unknown kind, a number that is not one),
//   one longer than any value the game writes, one the game reads as another kind than it holds
//   (found at that read), and one its reader refuses (KeepAside).
// - The aside copies are bounded: the newest kMostAsideCopies stay, older ones are removed; a
//   load that finds many unreadable items names the first few and counts the rest in one line.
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
#include <vector>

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

    /// The most aside copies kept, and the most unreadable items one load names one by one.
    static constexpr std::size_t kMostAsideCopies = 16;
    static constexpr std::size_t kMostNamedFaults = 10;
    /// No value the game writes is this long (its saved run is at most a quarter of it).
    static constexpr std::size_t kLongestValue = 1024 * 1024;

    int GetInt(std::string_view key, int default_value = 0) const override;
    float GetFloat(std::string_view key, float default_value = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view default_value = {}) const override;

    /// A value its reader could not use: kept aside as an unreadable item is, and the key deleted.
    void KeepAside(std::string_view key, const std::string& why);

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
    // True when the value under `key` is of `kind` or absent; otherwise keeps it aside.
    bool ReadsAs(std::string_view key, PrefKind kind) const;
    std::string StoredText(std::string_view key, const PrefValue& value) const;
    void SetAside(const std::string& key, const std::string& text, const std::string& why) const;
    void PruneAsideCopies();
    void Persist(std::string_view key) override;
    bool Write(std::string_view key);
    void Warn(const std::string& message);

    BrowserStorage& storage_;
    // Keys whose current value (or absence) the browser has not taken yet.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;
    std::int64_t now_seconds_ = 0;
    // The unreadable items met so far, for naming only the first few.
    mutable std::size_t faults_ = 0;
    bool memory_only_ = false;
    bool write_failing_ = false;
};

}  // namespace platform
