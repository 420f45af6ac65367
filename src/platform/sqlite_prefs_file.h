// One open connection to a preferences database, with its few statements prepared once.
// Rule: values are always bound, never spliced into SQL; nothing here logs or throws, every fault
// comes back as `false` plus LastError() for SqlitePrefsStore to decide what to do.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/memory_prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePrefsFile {
public:
    struct OpenResult {
        std::unique_ptr<SqlitePrefsFile> file;  // null when the open failed
        std::string error;
        // The file was there and is itself at fault (garbage, damaged, wrong table, unreadable):
        // the caller may move it aside. False when nothing was there, or when the fault lies
        // around it (full disk, read-only folder, another process holding it busy).
        bool damaged = false;
        // Rows whose kind and value disagree (only a foreign writer makes them); left out.
        int skipped_rows = 0;
    };

    /// A held lock (another process in a write) is waited for this long before a write fails and
    /// the store reports that progress is not being saved.
    static constexpr int kDefaultBusyTimeoutMs = 2000;

    /// Opens or creates the database at `path` in WAL mode and loads every row into `rows`.
    static OpenResult Open(const std::filesystem::path& path, MemoryPrefsStore& rows,
                           int busy_timeout_ms = kDefaultBusyTimeoutMs);
    /// Reads the rows of a sound prefs database that cannot be opened for writing (its folder is
    /// read-only), without touching it. False, with `rows` untouched, when it cannot be read.
    static bool ReadSnapshot(const std::filesystem::path& path, MemoryPrefsStore& rows);
    ~SqlitePrefsFile();
    SqlitePrefsFile(const SqlitePrefsFile&) = delete;
    SqlitePrefsFile& operator=(const SqlitePrefsFile&) = delete;

    /// Stores `value` under `key`, or deletes the key when `value` is null.
    bool Write(std::string_view key, const PrefValue* value);
    bool Begin();
    bool Commit();
    /// Ends an open transaction, if the failure left one open.
    void Rollback();
    /// Copies the WAL's committed pages back into the database file (syncing it), so the WAL
    /// starts over; automatic checkpoints are off, this is the only one besides the one at close.
    bool Checkpoint();
    /// True when the file at the path is no longer the one open here (deleted, renamed,
    /// its folder removed): writes would land in a file nobody will read again.
    bool HasMoved() const;
    std::string LastError() const;

private:
    explicit SqlitePrefsFile(sqlite3* db) : db_(db) {}

    bool Configure();
    bool FindTable(bool& found);
    bool TableHasOurShape();
    bool CheckIntegrity();
    bool LoadRows(MemoryPrefsStore& rows, int& skipped);
    bool PrepareStatements();
    bool Exec(const char* sql);
    bool Step(sqlite3_stmt* statement);
    /// Takes the connection's last error; always false.
    bool Fail();
    bool Fail(std::string message, bool bad_content);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::string error_;
    // The last error blames the file itself (see IsBadContent), not its surroundings.
    bool bad_content_ = false;
};

}  // namespace platform
