// Cost of the preferences store's write-through on a real file: a saved run (~6 KB of JSON, the
// largest value the game stores, written after every player cycle) and a single counter; and the
// cached read the game does often.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/sqlite_prefs_store.h"
#include "scratch_folder.h"

namespace {

// Shaped like a saved run: 80 board cells, the hole list and a few counters.
std::string SavedRunJson() {
    std::string json = "{\"tiles\":[";
    for (int cell = 0; cell < 80; ++cell) {
        if (cell > 0) json += ',';
        json += "{\"tile_range\":" + std::to_string((cell % 8) * 1000 + cell / 8) +
                ",\"tile_type\":" + std::to_string(cell % 5) +
                ",\"item_type\":" + std::to_string(cell % 5) +
                ",\"item_level\":" + std::to_string(cell % 4) + ",\"is_locked\":false}";
    }
    json += "],\"holes\":[";
    for (int line = 0; line < 8; ++line) {
        if (line > 0) json += ',';
        json += "{\"line\":" + std::to_string(line) + ",\"count\":" + std::to_string(line % 3);
        json += '}';
    }
    json += "],\"step\":17,\"hp\":24,\"hp_back\":30,\"wave\":6,\"revived\":false,"
            "\"mother_line\":3,\"play_time\":1234.5}";
    return json;
}

void BM_PrefsSqliteSetString6KB(benchmark::State& state) {
    nightwall::bench::ScratchFolder dir;
    auto store = platform::SqlitePrefsStore::Open(dir.File());
    std::string json = SavedRunJson();
    std::size_t digit = json.find("\"step\":") + 7;
    int n = 0;
    for (auto _ : state) {
        json[digit] = static_cast<char>('0' + n++ % 10);
        store->SetString("VESK_Pref_PlayerLevelData", json);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
    state.counters["json_bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_PrefsSqliteSetString6KB);

void BM_PrefsSqliteSetInt(benchmark::State& state) {
    nightwall::bench::ScratchFolder dir;
    auto store = platform::SqlitePrefsStore::Open(dir.File());
    int coins = 0;
    for (auto _ : state) store->SetInt("VESK_Pref_Coin", ++coins);
}
BENCHMARK(BM_PrefsSqliteSetInt);

void BM_PrefsSqliteGetInt(benchmark::State& state) {
    nightwall::bench::ScratchFolder dir;
    auto store = platform::SqlitePrefsStore::Open(dir.File());
    for (int i = 0; i < 100; ++i) store->SetInt("VESK_Pref_Key_" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("VESK_Pref_Key_42"));
}
BENCHMARK(BM_PrefsSqliteGetInt);

}  // namespace
