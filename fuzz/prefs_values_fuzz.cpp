// Fuzzes the readers of the stored preferences: a preferences file holding any rows under the
// game's keys (one "KIND KEY VALUE" line each, KIND i, f or s for the kinds int, float and string,
// the value stored as a number when it reads as one and as text otherwise, so a row's kind and
// value may disagree), opened by the game's store, loaded at start and then used as a session
// uses it. Whatever the file held, the counts read back in range and the typed JSON readers
// refuse what is not theirs.
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "data/application_model.h"
#include "data/json_text.h"
#include "fuzz_scratch.h"
#include "platform/sqlite_prefs_store.h"

using namespace nightwall;

namespace {

struct Row {
    std::string key;
    const char* kind;
    std::string value;
};

std::optional<Row> ReadRow(std::string_view line) {
    if (line.size() < 3 || line[1] != ' ') return std::nullopt;
    const char* kind = line[0] == 'i' ? "int" : line[0] == 'f' ? "float" : line[0] == 's' ? "string" : nullptr;
    if (!kind) return std::nullopt;
    const std::size_t space = line.find(' ', 2);
    if (space == std::string_view::npos) return Row{std::string(line.substr(2)), kind, {}};
    return Row{std::string(line.substr(2, space - 2)), kind, std::string(line.substr(space + 1))};
}

/// Binds the value as SQLite would keep what a careless writer stored: a number when it reads
/// as one, else text.
void BindValue(sqlite3_stmt* insert, const std::string& value) {
    long long whole = 0;
    double real = 0;
    const char* end = value.data() + value.size();
    if (!value.empty() && std::from_chars(value.data(), end, whole).ptr == end) {
        sqlite3_bind_int64(insert, 3, whole);
    } else if (!value.empty() && std::from_chars(value.data(), end, real).ptr == end) {
        sqlite3_bind_double(insert, 3, real);
    } else {
        sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
}

/// A preferences file holding the rows of `text`, as the game's store lays it out.
std::filesystem::path WriteStore(std::string_view text) {
    const std::filesystem::path dir = fuzz::FuzzScratch::Dir() / "prefs";
    std::filesystem::remove_all(dir);  // with whatever a damaged file was moved aside as
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "prefs.sqlite3";
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
                 "('int','float','string')), value NOT NULL); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (const std::optional<Row> row = ReadRow(text.substr(start, end - start))) {
            sqlite3_bind_text(insert, 1, row->key.data(), static_cast<int>(row->key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, row->kind, -1, SQLITE_STATIC);
            BindValue(insert, row->value);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        start = end + 1;
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return file;
}

/// Every typed reader over one stored text, as ApplicationModel::GetValue uses them.
void ReadEveryKind(std::string_view text) {
    const std::optional<nlohmann::json> j = ParseJsonCapped(text);
    if (!j) return;
    int i;
    float f;
    double d;
    bool b;
    std::string s;
    std::vector<int> list;
    std::array<int, 2> pair;
    (void)ReadJsonValue(*j, i), (void)ReadJsonValue(*j, f), (void)ReadJsonValue(*j, d);
    (void)ReadJsonValue(*j, b), (void)ReadJsonValue(*j, s), (void)ReadJsonValue(*j, list);
    (void)ReadJsonValue(*j, pair);
    (void)DumpJson(nlohmann::ordered_json(*j));
}

/// A short session: what the menu, a run and its end do with the values.
void UseTheValues() {
    if (ApplicationModel::GetCurrentCoin() < 0 || ApplicationModel::GetBest() < 0) std::abort();
    ApplicationModel::AddCoin(100);
    ApplicationModel::ReduceCoin(50);
    int tip = -1;
    if (ApplicationModel::TryShowTips(tip)) ApplicationModel::MarkTipsShow(tip);
    ApplicationModel::MarkTipsFinish(ApplicationModel::GetTipsName(0));
    for (int id = 0; id < PropCatalog::Count; ++id) ApplicationModel::AddProp(id, 3);
    ApplicationModel::SetBest(ApplicationModel::GetBest() + 1);
    ApplicationModel::MarkLevel();
    ApplicationModel::ChangeMusic();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzScratch::Quiet();
    const std::string_view text = fuzz::FuzzScratch::Text(data, size);
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (const std::optional<Row> row = ReadRow(text.substr(start, end - start)); row && row->kind[0] == 's')
            ReadEveryKind(row->value);
        start = end + 1;
    }
    const std::unique_ptr<platform::SqlitePrefsStore> store = platform::SqlitePrefsStore::Open(WriteStore(text));
    ApplicationModel::Load(*store);
    UseTheValues();
    ApplicationModel::Detach();
    return 0;
}
