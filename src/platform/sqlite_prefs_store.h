// The preferences store of the game: every key in one SQLite file, every get served from memory.
// Rules it keeps:
// - Every set is written through: when it returns the value is committed (WAL journal,
//   synchronous=NORMAL), so a killed process loses nothing; a power cut may lose the last writes.
// - A set never syncs the file: the WAL is written back only by Checkpoint (at quiet moments)
//   and at close, so no save stalls a frame.
// - A file that is itself at fault (not a database, damaged, wrong table, tables not ours, not a
//   regular file, a symlink, unreadable) is renamed "<file>.corrupt-<unix seconds>" with its -wal
//   and -shm, never deleted; a fresh store is made and one warning logged. A fault around the file (full disk, read-only folder) never moves it.
// - A failing write (read-only file, full disk, file removed under us) logs one warning per run
//   of failures, keeps the value in memory and is retried with the next write.
// - When no database can be had at open the store runs in memory only for the run, with one
//   warning, starting from the values the file still gives when it can be read.
// - Whenever changes stop reaching the file, SaveProblem() says why, for the player to be told
//   whatever the log switch says.
// Game thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/memory_prefs_store.h"
#include "platform/write_through_prefs_store.h"
#include "platform/sqlite_prefs_file.h"

namespace platform {

class SqlitePrefsStore final : public WriteThroughPrefsStore {
public:
    /// Opens (or creates) the store at `file`. Never fails: see the rules above. A write waits
    /// `busy_timeout_ms` for another process's lock before it counts as failed.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file,
                                                  int busy_timeout_ms = SqlitePrefsFile::kDefaultBusyTimeoutMs);
    /// Makes a last attempt to write what earlier writes could not.
    ~SqlitePrefsStore() override;

    /// Retries the writes still pending; true when every value set so far is in the file.
    bool Flush();
    /// Writes the WAL back into the database file, which syncs it (milliseconds): the saves
    /// themselves never do, so the game calls this at nightfall and in the menu; closing does it
    /// too. A failure is only logged: the WAL still holds every committed value.
    void Checkpoint() override;
    /// False when the store gave up on the file at open and keeps everything in memory only.
    bool Persistent() const { return !memory_only_; }
    /// Keys changed in memory whose change has not reached the file yet.
    std::size_t PendingWrites() const { return dirty_.size(); }
    const std::filesystem::path& File() const { return path_; }

    /// Why progress is not being saved right now (memory only since the open, or writes failing),
    /// or empty while every change reaches the file. For the player's eyes: the driver prints it,
    /// the window shows it.
    const std::string& SaveProblem() const { return save_problem_; }
    /// Called with the reason each time saving stops working (once per run of failures), and at
    /// once when it already does not. Replaces any earlier listener; an empty one stops the calls.
    using ProblemListener = std::function<void(const std::string& reason)>;
    void OnSaveProblem(ProblemListener listener);

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    SqlitePrefsStore(std::filesystem::path path, int busy_timeout_ms)
        : path_(std::move(path)), busy_timeout_ms_(busy_timeout_ms) {}

    void OpenAtStart();
    void Recover(const std::string& reason);
    void RunInMemory(const std::string& why);
    void Persist(std::string_view key) override;
    bool WriteThrough(std::string_view key);
    bool WriteDirty();
    bool FileFailed();
    bool EnsureFile();
    std::unique_ptr<SqlitePrefsFile> Reconnect();
    void NoteWriteFailed();
    void NoteWriteSucceeded();
    void ReportProblem(std::string reason);

    std::filesystem::path path_;
    int busy_timeout_ms_;
    std::unique_ptr<SqlitePrefsFile> file_;
    // Keys whose current value (or absence) is not in the file yet.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;
    std::string last_error_;
    std::string save_problem_;
    ProblemListener problem_listener_;
    bool memory_only_ = false;
    bool write_failing_ = false;
};

}  // namespace platform
