// A preferences database connection: open, check, load, and the prepared writes.
// Rule: the file is trusted only after it proved to be a sound database holding our one table.
#include "platform/sqlite_prefs_file.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <limits>
#include <string_view>
#include <system_error>

#include "platform/data_file.h"

namespace platform {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, "
    "kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
// SQLite stores a NaN bound as a double as NULL, which the table refuses; a float NaN is kept as
// this text instead so that setting one can never block every later write.
constexpr std::string_view kNanText = "nan";

// A one-off statement, finalized when it goes out of scope.
struct Query {
    sqlite3_stmt* statement = nullptr;
    Query(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement, nullptr); }
    ~Query() { sqlite3_finalize(statement); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    std::string_view Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? std::string_view(text, sqlite3_column_bytes(statement, column))
                    : std::string_view();
    }
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && sqlite3_strnicmp(a.data(), b.data(), int(a.size())) == 0;
}

const char* KindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int: return "int";
        case PrefKind::Float: return "float";
        case PrefKind::String: return "string";
    }
    return "";
}

bool DecodeFloat(const Query& query, float& out) {
    sqlite3_stmt* row = query.statement;
    int type = sqlite3_column_type(row, 2);
    if (type == SQLITE_TEXT) {
        out = std::numeric_limits<float>::quiet_NaN();
        return query.Text(2) == kNanText;
    }
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
    double value = sqlite3_column_double(row, 2);
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

// The row's value in its stated kind, or nothing when kind and value disagree.
bool DecodeRow(const Query& query, PrefValue& out) {
    sqlite3_stmt* row = query.statement;
    std::string_view kind = query.Text(1);
    int type = sqlite3_column_type(row, 2);
    if (kind == "int") {
        sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (type != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(value);
        return true;
    }
    if (kind == "float") {
        float value = 0.0f;
        if (!DecodeFloat(query, value)) return false;
        out = value;
        return true;
    }
    if (kind == "string" && type == SQLITE_TEXT) {
        out = std::string(query.Text(2));
        return true;
    }
    return false;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// A file URI for `path`; every byte outside the unreserved set is percent-encoded.
std::string FileUri(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri;
}

void SetCheckpointOnClose(sqlite3* db, bool on) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

// Whether an error blames the file itself rather than the disk, the folder or another process:
// only then may the file be moved aside. A full disk or a read-only folder at start must not cost
// the player the preferences.
bool IsBadContent(int code, int system_errno) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return true;
        case SQLITE_CANTOPEN:
            return system_errno == EACCES || system_errno == EPERM || system_errno == EISDIR;
        default: return false;
    }
}

}  // namespace

SqlitePrefsFile::OpenResult SqlitePrefsFile::Open(const std::filesystem::path& path,
                                                  MemoryPrefsStore& rows, int busy_timeout_ms) {
    OpenResult result;
    bool existed = Exists(path);
    // A symlink planted under our name would make another program's database ours; the journal's
    // companions are opened by SQLite beside it, so they are held to the same.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path name = path.string() + suffix;
        if (Exists(name) && !DataFile::IsRegular(name)) {
            result.error = name.filename().string() + " is not a regular file";
            result.damaged = true;
            return result;
        }
    }
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    std::unique_ptr<SqlitePrefsFile> file(new SqlitePrefsFile(db));
    if (code != SQLITE_OK) {
        if (db) file->Fail();
        result.error = db ? file->LastError() : sqlite3_errstr(code);
        result.damaged = existed && file->bad_content_;
        return result;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busy_timeout_ms);
    // Until the file proved sound, closing must not checkpoint a WAL into it nor delete the -wal
    // and -shm: a bad file is moved aside as it was found.
    SetCheckpointOnClose(db, false);
    MemoryPrefsStore loaded;
    bool has_table = false;
    // Everything that only reads comes first, so a bad file is not changed before it is judged.
    if (!file->CheckIntegrity() || !file->FindTable(has_table) || !file->Configure() ||
        (!has_table && !file->Exec(kCreateTable)) || !file->LoadRows(loaded, result.skipped_rows) ||
        !file->PrepareStatements()) {
        result.error = file->LastError();
        result.damaged = existed && file->bad_content_;
        return result;
    }
    SetCheckpointOnClose(db, true);
    rows = std::move(loaded);
    result.file = std::move(file);
    return result;
}

// Without a -shm file a WAL database opens only as immutable in a read-only folder; the rows of
// a WAL that was never checkpointed are then not seen, a loss we accept for a start in memory.
bool SqlitePrefsFile::ReadSnapshot(const std::filesystem::path& path, MemoryPrefsStore& rows) {
    sqlite3* db = nullptr;
    std::string uri = FileUri(path) + "?immutable=1";
    if (!DataFile::IsRegular(path)) return false;
    int code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
    SqlitePrefsFile file(db);
    if (code != SQLITE_OK) return false;
    MemoryPrefsStore loaded;
    int skipped = 0;
    bool found = false;
    if (!file.CheckIntegrity() || !file.FindTable(found) || !found || !file.LoadRows(loaded, skipped))
        return false;
    rows = std::move(loaded);
    return true;
}

SqlitePrefsFile::~SqlitePrefsFile() {
    for (sqlite3_stmt* statement : {upsert_, delete_, begin_, commit_, rollback_})
        sqlite3_finalize(statement);
    sqlite3_close(db_);
}

bool SqlitePrefsFile::Configure() {
    Query journal(db_, "PRAGMA journal_mode=WAL");
    if (!journal.statement || sqlite3_step(journal.statement) != SQLITE_ROW)
        return Fail();
    if (!EqualsNoCase(journal.Text(0), "wal"))
        return Fail("cannot use a WAL journal here (got " + std::string(journal.Text(0)) + ")",
                    false);
    // The upsert keeps a statement journal; on disk it costs a temp file set up per write.
    // No automatic checkpoint: it would sync the file inside whichever save crossed the WAL's
    // limit, a dropped frame; the store checkpoints at quiet moments and at close instead.
    return Exec("PRAGMA synchronous=NORMAL") && Exec("PRAGMA temp_store=MEMORY") &&
           Exec("PRAGMA wal_autocheckpoint=0");
}

// The first write after a whole checkpoint starts the WAL over and syncs its new header. Writing
// the header's user version back as it is makes that write here, so the next save only appends
// (a row updated to itself would write nothing: SQLite skips such updates).
bool SqlitePrefsFile::Checkpoint() {
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
        return Fail();
    int user_version = 0;
    {
        Query version(db_, "PRAGMA user_version");
        if (!version.statement || sqlite3_step(version.statement) != SQLITE_ROW) return Fail();
        user_version = sqlite3_column_int(version.statement, 0);
    }
    return Exec(("PRAGMA user_version=" + std::to_string(user_version)).c_str());
}

bool SqlitePrefsFile::CheckIntegrity() {
    Query check(db_, "PRAGMA quick_check");
    if (!check.statement || sqlite3_step(check.statement) != SQLITE_ROW)
        return Fail();
    if (check.Text(0) != "ok") return Fail("damaged database: " + std::string(check.Text(0)), true);
    return true;
}

// Our file holds the prefs table and its key's index, nothing else. Anything more (another
// program's tables, a trigger that would run foreign code in our writes, a view or index named
// prefs in the way of ours; SQLite names are the same in any case) means the file is not ours:
// the wrong shape, moved aside like any other bad file rather than written into.
bool SqlitePrefsFile::FindTable(bool& found) {
    Query find(db_, "SELECT type, name FROM sqlite_master");
    if (!find.statement) return Fail();
    found = false;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(find.statement)) == SQLITE_ROW) {
        const std::string type(find.Text(0)), name(find.Text(1));
        if (type == "table" && name == "prefs") {
            found = true;
        } else if (type == "index" && name == "sqlite_autoindex_prefs_1") {
            continue;
        } else if (EqualsNoCase(name, "prefs")) {
            return Fail("a " + type + " named " + name + " stands in the way of the prefs table", true);
        } else {
            return Fail("it holds a " + type + " named " + name + " that is not ours", true);
        }
    }
    if (code != SQLITE_DONE) return Fail();
    return !found || TableHasOurShape();
}

bool SqlitePrefsFile::TableHasOurShape() {
    struct Column {
        std::string_view name, type;
        int not_null, primary_key;
    };
    static constexpr Column kColumns[] = {
        {"key", "TEXT", 0, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 1, 0}};
    Query info(db_, "PRAGMA table_info(prefs)");
    if (!info.statement) return Fail();
    std::size_t count = 0;
    while (sqlite3_step(info.statement) == SQLITE_ROW) {
        if (count >= std::size(kColumns)) return Fail("table prefs has extra columns", true);
        const Column& want = kColumns[count++];
        if (!EqualsNoCase(info.Text(1), want.name) || !EqualsNoCase(info.Text(2), want.type) ||
            sqlite3_column_int(info.statement, 3) != want.not_null ||
            sqlite3_column_int(info.statement, 5) != want.primary_key)
            return Fail("table prefs has the wrong shape at column " + std::string(info.Text(1)),
                        true);
    }
    if (count != std::size(kColumns)) return Fail("table prefs has the wrong shape", true);
    return true;
}

bool SqlitePrefsFile::LoadRows(MemoryPrefsStore& rows, int& skipped) {
    Query query(db_, "SELECT key, kind, value FROM prefs");
    if (!query.statement) return Fail();
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(query.statement)) == SQLITE_ROW) {
        PrefValue value;
        if (sqlite3_column_type(query.statement, 0) == SQLITE_TEXT && DecodeRow(query, value))
            rows.Put(query.Text(0), std::move(value));
        else
            ++skipped;
    }
    return code == SQLITE_DONE || Fail();
}

bool SqlitePrefsFile::PrepareStatements() {
    struct Item {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Item items[] = {{&upsert_, kUpsert},
                          {&delete_, kDelete},
                          {&begin_, "BEGIN IMMEDIATE"},
                          {&commit_, "COMMIT"},
                          {&rollback_, "ROLLBACK"}};
    for (const Item& item : items) {
        if (sqlite3_prepare_v3(db_, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.statement,
                               nullptr) != SQLITE_OK)
            return Fail();
    }
    return true;
}

bool SqlitePrefsFile::Write(std::string_view key, const PrefValue* value) {
    sqlite3_stmt* statement = value ? upsert_ : delete_;
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value) {
        sqlite3_bind_text(statement, 2, KindName(KindOf(*value)), -1, SQLITE_STATIC);
        if (const int* i = std::get_if<int>(value)) {
            sqlite3_bind_int64(statement, 3, *i);
        } else if (const float* f = std::get_if<float>(value)) {
            if (std::isnan(*f))
                sqlite3_bind_text(statement, 3, kNanText.data(), int(kNanText.size()),
                                  SQLITE_STATIC);
            else
                sqlite3_bind_double(statement, 3, *f);
        } else {
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_text64(statement, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    bool ok = Step(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

bool SqlitePrefsFile::Begin() { return Step(begin_); }
bool SqlitePrefsFile::Commit() { return Step(commit_); }

void SqlitePrefsFile::Rollback() {
    if (!sqlite3_get_autocommit(db_)) Step(rollback_);
}

bool SqlitePrefsFile::HasMoved() const {
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return false;
    return moved != 0;
}

std::string SqlitePrefsFile::LastError() const { return error_; }

bool SqlitePrefsFile::Exec(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return Fail();
    bool ok = Step(statement);
    sqlite3_finalize(statement);
    return ok;
}

bool SqlitePrefsFile::Step(sqlite3_stmt* statement) {
    int code = sqlite3_step(statement);
    bool ok = code == SQLITE_DONE || code == SQLITE_ROW;
    if (!ok) Fail();
    sqlite3_reset(statement);
    return ok;
}

bool SqlitePrefsFile::Fail() {
    error_ = sqlite3_errmsg(db_);
    bad_content_ = IsBadContent(sqlite3_extended_errcode(db_), sqlite3_system_errno(db_));
    return false;
}

bool SqlitePrefsFile::Fail(std::string message, bool bad_content) {
    error_ = std::move(message);
    bad_content_ = bad_content;
    return false;
}

}  // namespace platform
