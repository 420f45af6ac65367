// The preferences store of the game: every key in one SQLite file, every get served from memory.
// Rules it keeps:
// - Every set is written through: when it returns the value is committed (WAL journal,
//   synchronous=NORMAL), so a killed process loses nothing; a power cut may lose the last writes.
// - A file that is itself at fault (not a database, damaged, wrong table, unreadable) is renamed
//   "<file>.corrupt-<unix seconds>" with its -wal and -shm, never deleted; a fresh store is made
//   and one warning logged. A fault around the file (full disk, read-only folder) never moves it.
// - A failing write (read-only file, full disk, file removed under us) logs one warning per run
//   of failures, keeps the value in memory and is retried with the next write.
// - When no database can be had at open the store runs in memory only for the run, with one
//   warning, starting from the values the file still gives when it can be read.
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
#include "platform/prefs_store.h"
#include "platform/sqlite_prefs_file.h"

namespace platform {

class SqlitePrefsStore final : public PrefsStore {
public:
    /// Opens (or creates) the store at `file`. Never fails: see the rules above.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& file);
    /// Makes a last attempt to write what earlier writes could not.
    ~SqlitePrefsStore() override;

    bool HasKey(std::string_view key) const override { return cache_.HasKey(key); }
    int GetInt(std::string_view key, int default_value = 0) const override {
        return cache_.GetInt(key, default_value);
    }
    float GetFloat(std::string_view key, float default_value = 0.0f) const override {
        return cache_.GetFloat(key, default_value);
    }
    std::string GetString(std::string_view key,
                          std::string_view default_value = {}) const override {
        return cache_.GetString(key, default_value);
    }

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

    /// Retries the writes still pending; true when every value set so far is in the file.
    bool Flush();
    /// False when the store gave up on the file at open and keeps everything in memory only.
    bool Persistent() const { return !memory_only_; }
    /// Keys changed in memory whose change has not reached the file yet.
    std::size_t PendingWrites() const { return dirty_.size(); }
    const std::filesystem::path& File() const { return path_; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    explicit SqlitePrefsStore(std::filesystem::path path) : path_(std::move(path)) {}

    void OpenAtStart();
    void Recover(const std::string& reason);
    void RunInMemory(const std::string& why);
    void Persist(std::string_view key);
    bool WriteThrough(std::string_view key);
    bool WriteDirty();
    bool FileFailed();
    bool EnsureFile();
    std::unique_ptr<SqlitePrefsFile> Reconnect();
    void NoteWriteFailed();
    void NoteWriteSucceeded();

    std::filesystem::path path_;
    MemoryPrefsStore cache_;
    std::unique_ptr<SqlitePrefsFile> file_;
    // Keys whose current value (or absence) is not in the file yet.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;
    std::string last_error_;
    bool memory_only_ = false;
    bool write_failing_ = false;
};

}  // namespace platform
