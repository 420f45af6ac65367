// The SQLite store's checkpoints: saves never write the database file itself (no automatic
// checkpoint stalls a frame), Checkpoint brings the file up to date, and nothing is lost on the
// way whether it is called or not.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/sqlite_prefs_store.h"
#include "prefs_test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDir;

// The value of `key` in the database file alone, as a copy without its WAL reads it.
std::string InMainFile(const ScratchDir& dir, const fs::path& file, const std::string& key) {
    const fs::path copy = dir / "copy.sqlite3";
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    std::string text = "<none>";
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return text;
}

// Far more WAL pages than SQLite's automatic checkpoint would let pass (1,000).
constexpr int kSaves = 1500;

TEST(SqlitePrefsCheckpoint, SavesLeaveTheFileAloneUntilACheckpoint) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    auto store = SqlitePrefsStore::Open(file);
    store->SetString("run", "first");
    store->Checkpoint();
    EXPECT_EQ(InMainFile(dir, file, "run"), "first");
    const std::string pad(5000, 'x');
    for (int i = 0; i < kSaves; ++i) store->SetString("run", pad + std::to_string(i));
    EXPECT_EQ(InMainFile(dir, file, "run"), "first");  // every save so far is in the WAL only
    store->Checkpoint();
    EXPECT_EQ(InMainFile(dir, file, "run"), pad + std::to_string(kSaves - 1));
    store->SetInt("after", 7);  // the WAL starts over and keeps working
    store.reset();
    EXPECT_EQ(InMainFile(dir, file, "after"), "7");  // closing checkpoints too
}

TEST(SqlitePrefsCheckpoint, ReopenedWithoutACheckpointEveryValueIsThere) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.sqlite3";
    {
        auto store = SqlitePrefsStore::Open(file);
        for (int i = 0; i < 100; ++i) store->SetInt("k" + std::to_string(i), i);
        store->Checkpoint();
        for (int i = 0; i < 100; ++i) store->SetInt("k" + std::to_string(i), i * 2);
    }
    auto store = SqlitePrefsStore::Open(file);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(store->GetInt("k" + std::to_string(i)), i * 2);
    store->Checkpoint();  // a checkpoint of an empty WAL is harmless
    EXPECT_EQ(store->GetInt("k99"), 198);
}

}  // namespace
}  // namespace platform
