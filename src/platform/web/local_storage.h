// The page's localStorage as the preferences store's storage (browser build only). Every call is
// synchronous and guarded: a storage that throws (disabled, sandboxed, over quota) answers with a
// failure instead. Warnings go to the browser's console.
#pragma once

#include "platform/browser_storage.h"

namespace platform {

class LocalStorage final : public BrowserStorage {
public:
    std::optional<Items> ItemsWithPrefix(std::string_view prefix) const override;
    bool SetItem(std::string_view key, std::string_view value) override;
    bool RemoveItem(std::string_view key) override;
    void Warn(std::string_view message) override;
};

}  // namespace platform
