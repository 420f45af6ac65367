// A browser's key-value storage as the preferences store sees it: text keys to text values,
// answered synchronously. The browser build implements it over the page's copy of its IndexedDB
// store (platform/web/page_storage.h), which reaches the disk after each frame; tests implement
// it in memory. Rule: values are text a JavaScript string can hold
// (valid UTF-8 without a NUL character); no call throws.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class BrowserStorage {
public:
    using Items = std::vector<std::pair<std::string, std::string>>;

    virtual ~BrowserStorage() = default;

    /// Every stored item whose key starts with `prefix`; nullopt when the storage cannot be read
    /// at all (disabled by the user, a sandboxed frame).
    virtual std::optional<Items> ItemsWithPrefix(std::string_view prefix) const = 0;
    /// False when the browser refused the write (quota exceeded, storage disabled).
    virtual bool SetItem(std::string_view key, std::string_view value) = 0;
    virtual bool RemoveItem(std::string_view key) = 0;
    /// Tells the person looking at the page about a fault (the browser's console).
    virtual void Warn(std::string_view message) = 0;
};

}  // namespace platform
