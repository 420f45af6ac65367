// The SQLite preferences store: the cache, the write-through and the fault policy.
// Rule: no fault stops play; the values in memory are the truth, the file catches up.
#include "platform/sqlite_prefs_store.h"

#include <chrono>
#include <optional>
#include <system_error>

#include "platform/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompanions[] = {"-wal", "-shm"};
// Names tried for the moved-aside file before giving up (several faults in one second).
constexpr int kAsideNameTries = 100;

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool AnyExists(const std::string& base) {
    if (Exists(base)) return true;
    for (const char* suffix : kCompanions)
        if (Exists(base + suffix)) return true;
    return false;
}

std::optional<std::string> FreeAsideName(const fs::path& file) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    std::string base = file.string() + ".corrupt-" + std::to_string(seconds);
    if (!AnyExists(base)) return base;
    for (int n = 2; n <= kAsideNameTries; ++n) {
        std::string name = base + "-" + std::to_string(n);
        if (!AnyExists(name)) return name;
    }
    return std::nullopt;
}

// Renames the bad file and its companions, keeping them together for a later look. A stale -wal
// left beside a fresh database would be replayed into it, so the companions must go too.
std::optional<std::string> MoveAside(const fs::path& file, std::string& error) {
    std::optional<std::string> aside = FreeAsideName(file);
    if (!aside) {
        error = "no free name to move it to";
        return std::nullopt;
    }
    std::error_code ec;
    // A companion may be the only bad one (a planted -wal beside no database at all).
    if (Exists(file)) fs::rename(file, *aside, ec);
    for (const char* suffix : kCompanions) {
        std::string companion = file.string() + suffix;
        if (!ec && Exists(companion)) fs::rename(companion, *aside + suffix, ec);
    }
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    return aside;
}

void WarnSkipped(const fs::path& file, int skipped_rows) {
    if (skipped_rows == 0) return;
    Log::Warning("prefs store: left out " + std::to_string(skipped_rows) + " rows of " +
                 file.string() + " whose kind and value disagree");
}

}  // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const fs::path& file, int busy_timeout_ms) {
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(file, busy_timeout_ms));
    store->OpenAtStart();
    return store;
}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (memory_only_ || Flush()) return;
    Log::Warning("prefs store: " + std::to_string(dirty_.size()) + " changes never reached " +
                 path_.string() + " (" + last_error_ + ")");
}

void SqlitePrefsStore::OpenAtStart() {
    SqlitePrefsFile::OpenResult result = SqlitePrefsFile::Open(path_, cache_, busy_timeout_ms_);
    if (result.file) {
        file_ = std::move(result.file);
        WarnSkipped(path_, result.skipped_rows);
    } else if (result.damaged) {
        Recover(result.error);
    } else {
        RunInMemory("cannot open or create " + path_.string() + " (" + result.error + ")");
    }
}

void SqlitePrefsStore::Recover(const std::string& reason) {
    std::string what = "cannot use " + path_.string() + " as the prefs database (" + reason + ")";
    std::string error;
    std::optional<std::string> aside = MoveAside(path_, error);
    if (!aside) return RunInMemory(what + "; cannot move it aside (" + error + ")");
    SqlitePrefsFile::OpenResult fresh = SqlitePrefsFile::Open(path_, cache_, busy_timeout_ms_);
    if (!fresh.file) {
        return RunInMemory(what + "; moved it to " + *aside +
                           " but cannot create a fresh one (" + fresh.error + ")");
    }
    file_ = std::move(fresh.file);
    Log::Warning("prefs store: " + what + "; moved it to " + *aside + " and started on defaults");
}

// A sound file we may not write (read-only folder) still gives the player's values for this run.
void SqlitePrefsStore::RunInMemory(const std::string& why) {
    memory_only_ = true;
    ReportProblem(why);
    bool read = Exists(path_) && SqlitePrefsFile::ReadSnapshot(path_, cache_);
    Log::Warning("prefs store: " + why + "; keeping preferences in memory only for this run" +
                 (read ? ", starting from the values read from the file" : ""));
}

void SqlitePrefsStore::Checkpoint() {
    if (memory_only_ || !file_) return;
    if (!file_->Checkpoint()) Log::Warning("prefs store: checkpoint of " + path_.string() + " failed (" + file_->LastError() + ")");
}

bool SqlitePrefsStore::Flush() {
    if (memory_only_) return false;
    if (dirty_.empty()) return true;
    if (EnsureFile() && WriteDirty()) {
        dirty_.clear();
        NoteWriteSucceeded();
        return true;
    }
    NoteWriteFailed();
    return false;
}

void SqlitePrefsStore::Persist(std::string_view key) {
    if (memory_only_) return;
    if (WriteThrough(key)) {
        dirty_.clear();
        NoteWriteSucceeded();
        return;
    }
    dirty_.emplace(key);
    NoteWriteFailed();
}

// The common case, nothing pending, is one autocommitted statement; after a failure the pending
// keys and this one go together in one transaction.
bool SqlitePrefsStore::WriteThrough(std::string_view key) {
    if (!EnsureFile()) return false;
    if (dirty_.empty()) return file_->Write(key, cache_.Find(key)) || FileFailed();
    dirty_.emplace(key);
    return WriteDirty();
}

bool SqlitePrefsStore::WriteDirty() {
    if (!file_->Begin()) return FileFailed();
    for (const std::string& key : dirty_) {
        if (!file_->Write(key, cache_.Find(key))) {
            FileFailed();
            file_->Rollback();
            return false;
        }
    }
    if (file_->Commit()) return true;
    FileFailed();
    file_->Rollback();
    return false;
}

bool SqlitePrefsStore::FileFailed() {
    last_error_ = file_->LastError();
    return false;
}

// A file removed under us would still take writes and lose them at close: drop it and write
// everything we hold into whatever can be opened at the path again.
bool SqlitePrefsStore::EnsureFile() {
    if (file_ && file_->HasMoved()) {
        last_error_ = "the database file was removed or renamed";
        file_.reset();
        for (std::string& key : cache_.Keys()) dirty_.emplace(std::move(key));
    }
    if (!file_) file_ = Reconnect();
    return file_ != nullptr;
}

std::unique_ptr<SqlitePrefsFile> SqlitePrefsStore::Reconnect() {
    MemoryPrefsStore ignored;  // memory holds the newer values
    SqlitePrefsFile::OpenResult result = SqlitePrefsFile::Open(path_, ignored, busy_timeout_ms_);
    if (!result.file && result.damaged) {
        std::string error;
        if (std::optional<std::string> aside = MoveAside(path_, error)) {
            Log::Warning("prefs store: cannot use " + path_.string() + " as the prefs database (" +
                         result.error + "); moved it to " + *aside);
            result = SqlitePrefsFile::Open(path_, ignored, busy_timeout_ms_);
        }
    }
    if (!result.file) last_error_ = result.error;
    return std::move(result.file);
}

void SqlitePrefsStore::NoteWriteFailed() {
    if (write_failing_) return;
    write_failing_ = true;
    ReportProblem("cannot write to " + path_.string() + " (" + last_error_ + ")");
    Log::Warning("prefs store: cannot write to " + path_.string() + " (" + last_error_ +
                 "); keeping changes in memory and retrying with the next write");
}

void SqlitePrefsStore::NoteWriteSucceeded() {
    if (!write_failing_) return;
    write_failing_ = false;
    save_problem_.clear();
    Log::Info("prefs store: writes reach " + path_.string() + " again");
}

}  // namespace platform

namespace platform {

void SqlitePrefsStore::ReportProblem(std::string reason) {
    save_problem_ = std::move(reason);
    if (problem_listener_) problem_listener_(save_problem_);
}

void SqlitePrefsStore::OnSaveProblem(ProblemListener listener) {
    problem_listener_ = std::move(listener);
    if (problem_listener_ && !save_problem_.empty()) problem_listener_(save_problem_);
}

}  // namespace platform
