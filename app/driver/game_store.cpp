// Opening the player's store.
#include "driver/game_store.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace nightwall {
namespace {

// How long a save waits for another process's lock on the store. Tests that hold the store
// locked on purpose shorten it through NIGHTWALL_PREFS_BUSY_MS (whole milliseconds, never more
// than the game's own wait); anything else in it is ignored.
int BusyTimeoutMs() {
    constexpr int kDefault = platform::SqlitePrefsFile::kDefaultBusyTimeoutMs;
    const char* text = std::getenv("NIGHTWALL_PREFS_BUSY_MS");
    if (!text) return kDefault;
    int ms = 0;
    const char* end = text + std::strlen(text);
    const auto parsed = std::from_chars(text, end, ms);
    if (parsed.ec != std::errc() || parsed.ptr != end || ms < 0 || ms > kDefault) return kDefault;
    return ms;
}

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
        opened->sqlite = platform::SqlitePrefsStore::Open(platform::DataDir::PrefsFile(dir.dir), BusyTimeoutMs());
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
