// The player's store as both executables open it: the data folder's lock first (a second copy on
// the same folder would overwrite the first one's saves, so it stops instead), then the SQLite
// store, or a store in memory with a warning when no folder can be used.
#pragma once

#include <memory>
#include <string>

#include "platform/data_dir.h"
#include "platform/instance_lock.h"
#include "platform/memory_prefs_store.h"
#include "platform/sqlite_prefs_store.h"

namespace nightwall {

struct GameStore {
    platform::InstanceLock lock;
    std::unique_ptr<platform::SqlitePrefsStore> sqlite;
    std::unique_ptr<platform::MemoryPrefsStore> memory;
    platform::PrefsStore* store = nullptr;
};

/// Told on standard error whatever the log switch: the player must know when a run will be lost.
void TellNotSaved(const std::string& reason);

/// Locks and opens the store of `dir`; null with `error` set when another copy holds the folder
/// or the folder cannot be locked.
std::unique_ptr<GameStore> OpenGameStore(const platform::DataDirResult& dir, std::string& error);

}  // namespace nightwall
