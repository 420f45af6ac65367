// Opening the player's store.
#include "driver/game_store.h"

#include <iostream>

namespace nightwall {

void TellNotSaved(const std::string& reason) { std::cerr << "progress will not be saved: " << reason << '\n'; }

std::unique_ptr<GameStore> OpenGameStore(const platform::DataDirResult& dir, std::string& error) {
    auto opened = std::make_unique<GameStore>();
    if (dir.ok && opened->lock.Acquire(dir.dir) == platform::InstanceLock::Outcome::HeldElsewhere) {
        error = "the game is already running with the data folder " + dir.dir.string() + " (" + opened->lock.error() + ")";
        return nullptr;
    }
    if (dir.ok) {
        opened->sqlite = platform::SqlitePrefsStore::Open(platform::DataDir::PrefsFile(dir.dir));
        opened->sqlite->OnSaveProblem(TellNotSaved);
        opened->store = opened->sqlite.get();
    } else {
        TellNotSaved(dir.error);
        opened->memory = std::make_unique<platform::MemoryPrefsStore>();
        opened->store = opened->memory.get();
    }
    return opened;
}

}  // namespace nightwall
