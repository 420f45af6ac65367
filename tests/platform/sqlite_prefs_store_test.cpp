// The SQLite store: what reaches the file and when, what survives a reopen, and every fault the
// store must ride out without losing the player's values or stopping play.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/global_random.h"
#include "platform/sqlite_prefs_store.h"
#include "prefs_test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing_support::LogCatcher;
using testing_support::ScratchDir;
using testing_support::Unprivileged;

// A second, plain connection to look at the file as another process would.
class RawDb {
public:
    // sqlite3_open creates a database that isn't there yet, which lets the tests below build a
    // file in any shape before the store first sees it.
    explicit RawDb(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    // The destructor closes db_, so a copy would close the same connection twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs every statement in `sql`, separated by semicolons, and stops at the first that fails.
    // Some callers expect false, as for a broken constraint; others ignore the result.
    bool Exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    /// The first column of the first row as text; "<none>" when there is no row.
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
        std::string text = "<none>";
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(statement, 0);
            // The text belongs to the statement and dies with it, so it is copied before the
            // finalize. A NULL column comes back as a null pointer, which a std::string can't be
            // built from.
            text = value ? reinterpret_cast<const char*>(value) : "<null>";
        }
        sqlite3_finalize(statement);
        return text;
    }

private:
    sqlite3* db_ = nullptr;
};

// symlink_status looks at the entry itself: a link to a regular file gives false here, where
// is_regular_file(path) alone would follow it and give true.
bool DataFileIsRegular(const fs::path& path) { return fs::is_regular_file(fs::symlink_status(path)); }

// Gives an empty string when the file can't be opened, so a missing file and an empty one look the
// same to the caller.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed before the function returns and the next
// reader finds all the bytes. Earlier content is dropped.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Takes the low eight bits of one draw for each byte. Callers seed GlobalRandom first, so each run
// gets the same garbage.
std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(GlobalRandom::Next() & 0xFF);
    return bytes;
}

// The moved-aside files in `dir`, companions included.
std::vector<std::string> AsideFiles(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos) names.push_back(name);
    }
    // A directory is listed in no set order. Sorted, a moved file comes before its companions, as
    // "X" < "X-shm" < "X-wal"; the tests index the result by that.
    std::sort(names.begin(), names.end());
    return names;
}

// `dir` must stay above `file`, whose initializer uses it. `log` listens before the test body
// runs, so its counts cover every store the test opens, and stores local to the body are closed
// before the folder object goes.
struct SqlitePrefsStoreTest : ::testing::Test {
    ScratchDir dir;
    fs::path file = dir / "prefs.sqlite3";
    LogCatcher log;
};

// Each set is checked through a second connection right after it returns, with no flush or close
// between. The SetString on the coin key also shows that a set of another type replaces the kind
// as well as the value.
TEST_F(SqlitePrefsStoreTest, EverySetIsInTheFileWhenItReturns) {
    auto store = SqlitePrefsStore::Open(file);
    // Each Text call finalizes its statement, so it holds no read snapshot open and the next call
    // sees the newest commit.
    RawDb raw(file);
    store->SetInt("VESK_Pref_Coin", 270);
    EXPECT_EQ(raw.Text("SELECT kind || ':' || value FROM prefs WHERE key = 'VESK_Pref_Coin'"),
              "int:270");
    store->SetFloat("volume", 0.5f);
    EXPECT_EQ(raw.Text("SELECT kind || ':' || value FROM prefs WHERE key = 'volume'"),
              "float:0.5");
    store->SetString("VESK_Pref_Coin", "[1,2]");
    EXPECT_EQ(raw.Text("SELECT kind || ':' || value FROM prefs WHERE key = 'VESK_Pref_Coin'"),
              "string:[1,2]");
    store->DeleteKey("volume");
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs WHERE key = 'volume'"), "0");
    // WAL mode is recorded in the database file, so this other connection reports what the store
    // chose.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(store->PendingWrites(), 0u);
    EXPECT_EQ(log.Warnings(), 0) << log.All();
}

TEST_F(SqlitePrefsStoreTest, FileHoldsTheOneDocumentedTable) {
    // The returned store is a temporary: it is destroyed, and the file closed, at the end of this
    // statement.
    SqlitePrefsStore::Open(file)->SetInt("k", 1);
    RawDb raw(file);
    // SQLite makes the autoindex itself for a primary key that isn't an integer rowid. Any further
    // table or index would lengthen this list.
    EXPECT_EQ(raw.Text("SELECT group_concat(name) FROM sqlite_master"),
              "prefs,sqlite_autoindex_prefs_1");
    EXPECT_FALSE(raw.Exec("INSERT INTO prefs VALUES('x', 'bool', 1)")) << "kind is checked";
    EXPECT_FALSE(raw.Exec("INSERT INTO prefs VALUES('x', 'int', NULL)")) << "value is required";
}

TEST_F(SqlitePrefsStoreTest, ReadsAreServedFromMemory) {
    auto store = SqlitePrefsStore::Open(file);
    store->SetInt("k", 1);
    // The row changes behind the store's back. GetInt still gives 1, so edits by another program
    // don't show in a store that is already open.
    RawDb(file).Exec("UPDATE prefs SET value = 2 WHERE key = 'k'");
    EXPECT_EQ(store->GetInt("k"), 1);
}

TEST_F(SqlitePrefsStoreTest, ValuesSurviveReopen) {
    // The length 5 keeps the zero byte: a, \0, b, ' and ". Without it the string would end after
    // the "a".
    const std::string blob = std::string("a\0b'\"", 5);
    {
        auto store = SqlitePrefsStore::Open(file);
        store->SetInt("int", std::numeric_limits<int>::min());
        store->SetFloat("float", -1.25e-3f);
        // SQLite turns a NaN bound as a double into NULL, which the value column refuses, so NaN
        // needs its own check that it comes back.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetFloat("inf", std::numeric_limits<float>::infinity());
        store->SetString("string", blob);
        store->SetString("key with 'quotes'", "");
        store->SetInt("replaced", 1);
        store->SetString("replaced", "now a string");
        store->SetInt("deleted", 1);
        store->DeleteKey("deleted");
    }
    auto store = SqlitePrefsStore::Open(file);
    EXPECT_EQ(store->GetInt("int"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetFloat("float"), -1.25e-3f);
    // NaN is unequal to itself, so EXPECT_EQ would fail even on the right value.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetString("string"), blob);
    EXPECT_TRUE(store->HasKey("key with 'quotes'"));
    EXPECT_EQ(store->GetString("replaced"), "now a string");
    // The key now holds a string, so reading it as an int gives the caller's default, not a
    // converted value or the old 1.
    EXPECT_EQ(store->GetInt("replaced", -1), -1);
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_TRUE(store->Persistent());
    EXPECT_EQ(log.Warnings(), 0) << log.All();
}

TEST_F(SqlitePrefsStoreTest, RowsWhoseKindAndValueDisagreeAreLeftOut) {
    {
        // The inner scope closes this connection before the store opens the file.
        RawDb raw(file);
        raw.Exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
            "('int','float','string')), value NOT NULL)");
        // One good row and five that don't fit: text as int; 2^40, beyond a 32-bit int; a blob as
        // float; 1e300, beyond a float's range of about 3.4e38; and the number 12 as string. The
        // value column has no declared type, so SQLite keeps each value's type as written.
        raw.Exec(
            "INSERT INTO prefs VALUES ('good', 'int', 5), ('text_int', 'int', 'five'), "
            "('huge_int', 'int', 1099511627776), ('blob_float', 'float', x'00'), "
            "('huge_float', 'float', 1e300), ('int_string', 'string', 12)");
    }
    auto store = SqlitePrefsStore::Open(file);
    EXPECT_EQ(store->GetInt("good"), 5);
    for (const char* key : {"text_int", "huge_int", "blob_float", "huge_float", "int_string"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
    }
    // Five rows are left out, but they share a single warning.
    EXPECT_EQ(log.Warnings(), 1) << log.All();
    EXPECT_TRUE(AsideFiles(dir.path()).empty()) << "a readable table is no bad database";
}

// --- Bad files at open -------------------------------------------------------------------------

struct BadFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool keeps_bytes;  // the moved file must hold exactly what was there
};

// googletest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would dump the struct's raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

void MakeGarbageWithCompanions(const fs::path& file) {
    GlobalRandom::Seed(7);
    WriteFile(file, RandomBytes(4096));
    WriteFile(file.string() + "-wal", RandomBytes(1000));
    WriteFile(file.string() + "-shm", RandomBytes(1000));
}

void MakeTable(const fs::path& file, const char* create) {
    RawDb raw(file);
    // `create` may hold several statements. The insert after it is a trap for the HasKey check: it
    // gives no kind, so it takes only in the two-column table, and there the value must not turn
    // up in the fresh store. In the other cases it fails and the result is ignored.
    raw.Exec(create);
    raw.Exec("INSERT INTO prefs(key, value) VALUES ('VESK_Pref_Coin', 1)");
}

// A real store whose pages in the middle were overwritten: the header still says SQLite.
void MakeDamagedPages(const fs::path& file) {
    {
        // The inner scope closes the store, which checkpoints, so ReadFile below finds the pages
        // in the main file and not in a WAL.
        auto store = SqlitePrefsStore::Open(file);
        for (int i = 0; i < 400; ++i)
            store->SetString("key" + std::to_string(i), std::string(300, 'v'));
    }
    std::string bytes = ReadFile(file);
    GlobalRandom::Seed(11);
    std::string garbage = RandomBytes(bytes.size() / 2);
    // Overwrites the middle half and keeps the length. In a file of 160,000 bytes, 80,000 bytes of
    // garbage cover offsets 40,000 to 120,000; the first quarter, header included, stays as it
    // was.
    bytes.replace(bytes.size() / 4, garbage.size(), garbage);
    WriteFile(file, bytes);
}

const BadFileCase kBadFiles[] = {
    {"GarbageBytes", MakeGarbageWithCompanions, true},
    {"Text", [](const fs::path& f) { WriteFile(f, "VESK_Pref_Coin=100\n"); }, true},
    {"TableWithTwoColumns",
     [](const fs::path& f) { MakeTable(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"); },
     false},
    {"TableWithWrongKeyType",
     [](const fs::path& f) {
         // All three column names are right, so a check of names alone would accept this table. An
         // INTEGER PRIMARY KEY refuses MakeTable's text key, so it stays empty.
         MakeTable(f, "CREATE TABLE prefs(key INTEGER PRIMARY KEY, kind TEXT, value NOT NULL)");
     },
     false},
    {"DamagedPages", MakeDamagedPages, true},
    // Another object under the table's name (SQLite names ignore case) once made every start
    // run in memory, the file left in place.
    {"ViewNamedPrefs",
     [](const fs::path& f) { MakeTable(f, "CREATE VIEW prefs AS SELECT 'k' AS key, 'int' AS kind, 1 AS value"); },
     false},
    {"IndexNamedPrefs",
     [](const fs::path& f) { MakeTable(f, "CREATE TABLE other(a); CREATE INDEX prefs ON other(a)"); }, false},
    {"TriggerNamedPrefs",
     [](const fs::path& f) {
         MakeTable(f, "CREATE TABLE other(a); CREATE TRIGGER prefs AFTER INSERT ON other BEGIN SELECT 1; END");
     },
     false},
    {"TableNamedPREFS",
     [](const fs::path& f) {
         // SQLite would resolve "prefs" to this table, as the names differ only in case. It also
         // lacks the CHECK on kind.
         MakeTable(f, "CREATE TABLE PREFS(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)");
     },
     false},
    {"Directory", [](const fs::path& f) { fs::create_directories(f / "inside"); }, false},
    {"Fifo", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }, false},
    // Another program's database (linked or copied here) once became our store: a prefs table
    // added to it and its journal switched to WAL.
    {"AnotherProgramsTables", [](const fs::path& f) { MakeTable(f, "CREATE TABLE scores(name TEXT, points INT)"); }, true},
    {"OurTableBesideAnotherOne",
     [](const fs::path& f) {
         // This prefs table has the same definition as the one accepted in
         // RowsWhoseKindAndValueDisagreeAreLeftOut; only the extra scores table makes the file
         // count as someone else's.
         MakeTable(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
                      "CHECK (kind IN ('int','float','string')), value NOT NULL); CREATE TABLE scores(a)");
     },
     false},
    {"SymlinkToAFile",
     [](const fs::path& f) {
         // ReadFile follows links, so keeps_bytes compares this target's text before and after:
         // the moved link must still lead to "not ours".
         WriteFile(f.parent_path() / "elsewhere", "not ours");
         fs::create_symlink(f.parent_path() / "elsewhere", f);
     },
     true},
};

// Has no LogCatcher member: the test makes one for each opening, so that the warning of the first
// isn't counted against the second.
class SqlitePrefsStoreBadFile : public ::testing::TestWithParam<BadFileCase> {
protected:
    ScratchDir dir;
    fs::path file = dir / "prefs.sqlite3";
};

TEST_P(SqlitePrefsStoreBadFile, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().make(file);
    // A directory has no bytes to read, and opening a FIFO that has no writer would block the test
    // for good, so both leave `before` empty.
    std::string before = fs::is_regular_file(file) ? ReadFile(file) : "";
    bool had_companions = fs::exists(file.string() + "-wal");
    std::string wal_before = had_companions ? ReadFile(file.string() + "-wal") : "";
    {
        LogCatcher log;
        auto store = SqlitePrefsStore::Open(file);
        EXPECT_TRUE(store->Persistent());
        EXPECT_FALSE(store->HasKey("VESK_Pref_Coin"));
        // "key1" is one of the keys MakeDamagedPages wrote: even a file that is partly readable
        // must not be half loaded.
        EXPECT_FALSE(store->HasKey("key1"));
        // One warning for the whole move, also when companions go with the file.
        EXPECT_EQ(log.Warnings(), 1) << log.All();
        store->SetInt("after", 1);
    }
    std::vector<std::string> aside = AsideFiles(dir.path());
    ASSERT_FALSE(aside.empty());
    // rfind with position 0 matches only at the start, so this is a "begins with" test.
    EXPECT_EQ(aside[0].rfind("prefs.sqlite3.corrupt-", 0), 0u) << aside[0];
    for (std::size_t i = 1; i < aside.size(); ++i) {
        // Companions must carry the very name given to the main file plus their suffix. This also
        // proves that the file was moved just once, since a second move would bring a name that
        // fails here.
        EXPECT_TRUE(aside[i] == aside[0] + "-shm" || aside[i] == aside[0] + "-wal") << aside[i];
    }
    if (GetParam().keeps_bytes) {
        EXPECT_EQ(ReadFile(dir / aside[0]), before);
    }
    if (had_companions) {
        // Must stop the test on failure, as aside[2] is read next. By the sort order it is the
        // -wal.
        ASSERT_EQ(aside.size(), 3u);
        EXPECT_EQ(ReadFile(dir / aside[2]), wal_before) << "a stale -wal goes with its file";
    }

    LogCatcher log;
    // The second opening finds the store made by the first, with its value and without a warning:
    // a bad file is dealt with once, not at each start.
    EXPECT_EQ(SqlitePrefsStore::Open(file)->GetInt("after"), 1);
    EXPECT_EQ(log.Warnings(), 0) << log.All();
}

INSTANTIATE_TEST_SUITE_P(SqlitePrefsStore, SqlitePrefsStoreBadFile,
                         ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A symlink planted under the store's name or a companion's is never written through: the file it
// points at keeps its bytes, the link is moved aside and the store starts fresh and persistent.
TEST_F(SqlitePrefsStoreTest, PlantedSymlinksLeaveTheirTargetsAlone) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(std::string("prefs.sqlite3") + suffix);
        // A new folder for each suffix, so that nothing moved or created in one pass is there in
        // the next.
        ScratchDir scratch;
        const fs::path store_file = scratch / "prefs.sqlite3", target = scratch / "target.db";
        {
            // Closed at the end of this scope, so the table and its row are all in target.db when
            // its bytes are taken as the reference.
            RawDb other(target);
            other.Exec("CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('a', 1)");
        }
        const std::string before = ReadFile(target);
        fs::create_symlink(target, store_file.string() + suffix);
        {
            LogCatcher log;
            auto store = SqlitePrefsStore::Open(store_file);
            EXPECT_TRUE(store->Persistent()) << log.All();
            store->SetInt("after", 1);
        }
        EXPECT_EQ(ReadFile(target), before);
        // SQLite names a WAL after the file a link leads to, so a database opened through the link
        // would leave traces beside the target even if its bytes were unchanged.
        EXPECT_FALSE(fs::exists(target.string() + "-wal"));
        EXPECT_TRUE(DataFileIsRegular(store_file));
        EXPECT_EQ(SqlitePrefsStore::Open(store_file)->GetInt("after"), 1);
    }
}

TEST_F(SqlitePrefsStoreTest, ABadFileNeverOverwritesAnEarlierMovedOne) {
    WriteFile(file, "first bad file");
    // The store returned here is dropped at once, so the file is closed before the next line
    // overwrites it with the second bad content.
    SqlitePrefsStore::Open(file);
    WriteFile(file, "second bad file");
    SqlitePrefsStore::Open(file);
    std::vector<std::string> aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadFile(dir / aside[0]), ReadFile(dir / aside[1])};
    // The names needn't sort in the order of the moves, so the contents are sorted and compared as
    // a set. Both must be there.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
}

// --- No database at all ------------------------------------------------------------------------

struct NoDatabaseCase {
    const char* name;
    std::function<fs::path(const ScratchDir&)> path;
};

const NoDatabaseCase kNoDatabase[] = {
    {"FolderMissing", [](const ScratchDir& d) { return d / "missing" / "prefs.sqlite3"; }},
    {"FolderIsAFile",
     [](const ScratchDir& d) {
         // A plain file stands where the folder should be, so no path below it can be created,
         // whatever the permissions.
         WriteFile(d / "plain", "x");
         return d / "plain" / "prefs.sqlite3";
     }},
};

void PrintTo(const NoDatabaseCase& c, std::ostream* os) { *os << c.name; }

class SqlitePrefsStoreNoDatabase : public ::testing::TestWithParam<NoDatabaseCase> {
protected:
    ScratchDir dir;
    LogCatcher log;
};

TEST_P(SqlitePrefsStoreNoDatabase, RunsInMemoryWithOneWarning) {
    fs::path file = GetParam().path(dir);
    auto store = SqlitePrefsStore::Open(file);
    EXPECT_FALSE(store->Persistent());
    EXPECT_NE(store->SaveProblem().find(file.string()), std::string::npos) << store->SaveProblem();
    std::vector<std::string> told;
    // Registered after Open has already failed. The callback must get the standing reason right
    // away, or a listener that comes late would never learn of it.
    store->OnSaveProblem([&told](const std::string& reason) { told.push_back(reason); });
    EXPECT_EQ(told, std::vector<std::string>{store->SaveProblem()}) << "a problem standing is told at once";
    for (int i = 0; i < 5; ++i) store->SetInt("VESK_Pref_Coin", i);
    store->SetString("s", "kept");
    EXPECT_EQ(store->GetInt("VESK_Pref_Coin"), 4);
    EXPECT_EQ(store->GetString("s"), "kept");
    // There is no file to write to, so Flush reports failure, while the values set above stay
    // readable from memory.
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(log.Warnings(), 1) << log.All();
    // Below a plain file the lookup fails with "not a directory", which std::filesystem counts as
    // not found, so this gives false and doesn't throw.
    EXPECT_FALSE(fs::exists(file));
}

INSTANTIATE_TEST_SUITE_P(SqlitePrefsStore, SqlitePrefsStoreNoDatabase,
                         ::testing::ValuesIn(kNoDatabase),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Writes that fail --------------------------------------------------------------------------

// Caps the size of every file this process writes, as a full disk would, until destroyed.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write fail with an error the store can handle. It has to be ignored before the limit
        // drops.
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit cap = saved_;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise it again
        // without privileges.
        cap.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~FileSizeCap() {
        // The limit goes back first and the handler second, so there is no moment when the cap
        // holds and the signal would kill the test.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit saved_{};
    void (*old_handler_)(int) = SIG_DFL;
};

TEST_F(SqlitePrefsStoreTest, FullDiskKeepsValuesAndWritesThemWithTheNextWrite) {
    auto store = SqlitePrefsStore::Open(file);
    store->SetInt("before", 1);
    {
        FileSizeCap full(0);
        for (int i = 0; i < 10; ++i) store->SetInt("during" + std::to_string(i), i);
        store->SetString("big", std::string(6000, 'j'));
        store->DeleteKey("before");
        EXPECT_EQ(store->GetInt("during9"), 9);
        EXPECT_FALSE(store->HasKey("before"));
        // Ten "during" keys, "big" and the deletion of "before" make 12. A deletion waits like a
        // set, since the row is still in the file.
        EXPECT_EQ(store->PendingWrites(), 12u);
        EXPECT_EQ(log.Warnings(), 1) << log.All();
    }
    // The first write after the cap is lifted takes the 12 waiting changes along, with no Flush
    // call.
    store->SetInt("after", 2);
    EXPECT_EQ(store->PendingWrites(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Info), 1) << "says once that writes work again";
    store.reset();

    auto reopened = SqlitePrefsStore::Open(file);
    EXPECT_EQ(reopened->GetInt("during9"), 9);
    EXPECT_EQ(reopened->GetString("big").size(), 6000u);
    // Proves that the waiting deletion was carried out in the file and not just in memory.
    EXPECT_FALSE(reopened->HasKey("before"));
    EXPECT_EQ(reopened->GetInt("after"), 2);
}

TEST_F(SqlitePrefsStoreTest, FullDiskAtOpenLeavesTheFileInPlace) {
    SqlitePrefsStore::Open(file)->SetInt("VESK_Pref_Coin", 180);
    {
        FileSizeCap full(0);
        // Declared after `full`, so it is destroyed first: its closing write still meets the cap
        // and can't save the 0.
        auto store = SqlitePrefsStore::Open(file);
        EXPECT_EQ(store->GetInt("VESK_Pref_Coin"), 180);
        store->SetInt("VESK_Pref_Coin", 0);
        EXPECT_EQ(store->GetInt("VESK_Pref_Coin"), 0);
        EXPECT_EQ(log.Warnings(), 1) << log.All();
    }
    EXPECT_TRUE(AsideFiles(dir.path()).empty()) << "a full disk is no bad database";
    // The file held 180, memory went to 0, and nothing could be written, so the last saved value
    // is what comes back.
    EXPECT_EQ(SqlitePrefsStore::Open(file)->GetInt("VESK_Pref_Coin"), 180);
}

// Covers two ways out: "a" is written by an explicit Flush, "b" by the store's destruction, each
// after the cap has gone.
TEST_F(SqlitePrefsStoreTest, PendingWritesReachTheFileOnFlushOrClose) {
    auto store = SqlitePrefsStore::Open(file);
    {
        FileSizeCap full(0);
        store->SetInt("a", 1);
        EXPECT_FALSE(store->Flush());
    }
    EXPECT_TRUE(store->Flush());
    {
        FileSizeCap full(0);
        store->SetInt("b", 2);
    }
    store.reset();
    auto reopened = SqlitePrefsStore::Open(file);
    EXPECT_EQ(reopened->GetInt("a"), 1);
    EXPECT_EQ(reopened->GetInt("b"), 2);
}

TEST_F(SqlitePrefsStoreTest, FolderRemovedWhileOpenIsNoticedAndRefilledWhenItReturns) {
    fs::path folder = dir / "data";
    fs::create_directories(folder);
    auto store = SqlitePrefsStore::Open(folder / "prefs.sqlite3");
    store->SetInt("kept", 1);
    // On POSIX systems a removed file stays writable through descriptors already open, so writes
    // could go on "succeeding" into a file nobody can reach. The store has to notice that the path
    // is gone.
    fs::remove_all(folder);
    for (int i = 0; i < 5; ++i) store->SetInt("while_gone", i);
    EXPECT_EQ(store->GetInt("while_gone"), 4);
    EXPECT_GT(store->PendingWrites(), 0u);
    EXPECT_EQ(log.Warnings(), 1) << log.All();

    fs::create_directories(folder);
    // One set after the folder returns must rebuild the whole file from memory. "kept" had been
    // saved long before, but the file that held it no longer exists.
    store->SetInt("back", 1);
    EXPECT_EQ(store->PendingWrites(), 0u);
    store.reset();
    auto reopened = SqlitePrefsStore::Open(folder / "prefs.sqlite3");
    EXPECT_EQ(reopened->GetInt("kept"), 1) << "values written before the removal are written again";
    EXPECT_EQ(reopened->GetInt("while_gone"), 4);
    EXPECT_EQ(reopened->GetInt("back"), 1);
}

// Tries a real write instead of reading the mode bits, because root passes permission checks that
// the bits would deny. The remove takes an error code, so a probe that was never created doesn't
// throw.
bool CanCreateFileIn(const fs::path& folder) {
    fs::path probe = folder / "probe";
    bool created = std::ofstream(probe).good();
    std::error_code ec;
    fs::remove(probe, ec);
    return created;
}

// The same bits for owner, group and others, so that a stepped-down root (still in group root)
// meets them too.
constexpr fs::perms kReadAndEnter = fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read |
                                fs::perms::others_read;

struct SqlitePrefsStoreReadOnly : SqlitePrefsStoreTest {
    fs::path folder = dir / "data";
    fs::path db = folder / "prefs.sqlite3";

    void SetUp() override {
        // The test continues as another user, who must be able to pass through the scratch folder
        // to reach the one below. `add` leaves its other bits alone.
        fs::permissions(dir.path(), kReadAndEnter, fs::perm_options::add);
        fs::create_directories(folder);
        SqlitePrefsStore::Open(db)->SetInt("VESK_Pref_Coin", 180);
        // The tests count warnings from zero, without anything logged while the file was prepared.
        log.Clear();
    }
};

TEST_F(SqlitePrefsStoreReadOnly, FolderStartsFromTheFileAndKeepsChangesInMemory) {
    fs::permissions(folder, kReadAndEnter);
    Unprivileged user;
    // Skips where the step down failed or the folder can still be written, since the store would
    // then rightly be persistent and the checks below would fail.
    if (user.failed() || CanCreateFileIn(folder))
        GTEST_SKIP() << "cannot make a folder read-only for this process";
    auto store = SqlitePrefsStore::Open(db);
    EXPECT_FALSE(store->Persistent());
    // The folder can't take new files, yet the saved value is still read: not being able to write
    // is no reason to start empty.
    EXPECT_EQ(store->GetInt("VESK_Pref_Coin"), 180);
    store->SetInt("VESK_Pref_Coin", 90);
    store->SetInt("VESK_Pref_Coin", 0);
    EXPECT_EQ(store->GetInt("VESK_Pref_Coin"), 0);
    EXPECT_EQ(log.Warnings(), 1) << log.All();
    EXPECT_TRUE(AsideFiles(folder).empty());
}

TEST_F(SqlitePrefsStoreReadOnly, FileKeepsItsValuesAndWarnsOnceOnWrites) {
    fs::permissions(db, kReadOnly);
    // The folder is open to all, so the store could move the file if it took it for a bad one.
    // That gives the AsideFiles check below its meaning.
    fs::permissions(folder, fs::perms::all);
    Unprivileged user;
    // Append mode, because a probe that did succeed must not truncate the database.
    if (user.failed() || std::ofstream(db, std::ios::app).good())
        GTEST_SKIP() << "cannot make a file read-only for this process";
    auto store = SqlitePrefsStore::Open(db);
    EXPECT_EQ(store->GetInt("VESK_Pref_Coin"), 180);
    for (int i = 0; i < 5; ++i) store->SetInt("VESK_Pref_Coin", i);
    EXPECT_EQ(store->GetInt("VESK_Pref_Coin"), 4);
    // Five sets of one key are one pending write: what waits is counted by key, and just the
    // latest value matters.
    EXPECT_EQ(store->PendingWrites(), 1u);
    EXPECT_EQ(log.Warnings(), 1) << log.All();
    EXPECT_TRUE(AsideFiles(folder).empty()) << "a read-only file is no bad database";
}

// Another process in a long write: the store waits a little, then says that progress is not
// being saved, and says so once; the change reaches the file once the other lets go.
TEST_F(SqlitePrefsStoreTest, BusyDatabaseWaitsThenTellsThatProgressIsNotSaved) {
    auto store = SqlitePrefsStore::Open(file);
    std::vector<std::string> told;
    store->OnSaveProblem([&told](const std::string& reason) { told.push_back(reason); });
    EXPECT_TRUE(told.empty());
    {
        RawDb other(file);
        // Takes the write lock from the second connection, so the store's next sets can't commit
        // until the ROLLBACK.
        ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
        store->SetInt("VESK_Pref_Coin", 7);
        store->SetInt("VESK_Pref_Coin", 8);
        // Both sets fail, but the listener hears of it once, for as long as the same problem
        // lasts.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("locked"), std::string::npos) << told[0];
        EXPECT_EQ(store->SaveProblem(), told[0]);
        other.Exec("ROLLBACK");
    }
    // The next set after the lock is released goes through and clears the problem, so the file
    // ends up with 9, the newest value.
    store->SetInt("VESK_Pref_Coin", 9);
    EXPECT_TRUE(store->SaveProblem().empty());
    EXPECT_EQ(RawDb(file).Text("SELECT value FROM prefs WHERE key = 'VESK_Pref_Coin'"), "9");
}

}  // namespace
}  // namespace platform
