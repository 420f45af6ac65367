// Opening the player's store.
#include "driver/game_store.h"

#include <iostream>

namespace nightwall {
namespace {

// Whether this copy may use the folder: false, with `error` set, when another copy holds it or
// when nobody can tell (the lock cannot be taken: another copy could be writing the same saves).
bool LockFolder(GameStore& opened, const std::filesystem::path& dir, std::string& error) {
    using Outcome = platform::InstanceLock::Outcome;
    switch (opened.lock.Acquire(dir)) {
        case Outcome::HeldElsewhere:
            error = "the game is already running with the data folder " + dir.string() + " (" + opened.lock.error() + ")";
            return false;
        case Outcome::Unavailable:
            error = "cannot lock the data folder " + dir.string() + " (" + opened.lock.error() +
                    "); another copy of the game could be using it";
            return false;
        case Outcome::Held:
        case Outcome::ReadOnlyFolder:  // nothing will be saved there: the store says so
            return true;
    }
    return true;
}

}  // namespace

void TellNotSaved(const std::string& reason) { std::cerr << "progress will not be saved: " << reason << '\n'; }

std::unique_ptr<GameStore> OpenGameStore(const platform::DataDirResult& dir, std::string& error) {
    auto opened = std::make_unique<GameStore>();
    if (dir.ok && !LockFolder(*opened, dir.dir, error)) return nullptr;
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
