// The page's durable storage (app/web/page_store.js: IndexedDB, read into memory before the game
// starts) as the preferences store's storage. Browser build only. Every call is synchronous on
// the page's copy in memory; the page writes each frame's changes to the disk after the frame.
// A write the browser refuses shows up later, as a problem the game reads with Problem().
#pragma once

#include "platform/browser_storage.h"

namespace platform {

class PageStorage final : public BrowserStorage {
public:
    std::optional<Items> ItemsWithPrefix(std::string_view prefix) const override;
    bool SetItem(std::string_view key, std::string_view value) override;
    bool RemoveItem(std::string_view key) override;
    void Warn(std::string_view message) override;

    enum class WriteProblem { None, StorageFull, Refused };
    /// Whether the page's writes are being refused, and why (asked without allocating).
    WriteProblem Problem() const;
    /// Appends one analytics line to the page's bounded ring.
    void LogLine(std::string_view line);
};

}  // namespace platform
