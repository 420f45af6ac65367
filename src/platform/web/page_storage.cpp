// window.nightwallStore through small JavaScript functions; texts cross as UTF-8 with explicit
// lengths. A page without its store (an old page over a new game) is a storage that cannot be read.
#include "platform/web/page_storage.h"

#include <cstdlib>

#include <emscripten.h>

#include <nlohmann/json.hpp>

namespace {

// The items under a prefix as one JSON array of [key, value] pairs, in memory the caller frees;
// null when there is no store.
EM_JS(char*, nw_store_items, (const char* prefix, int prefix_length), {
    const store = window.nightwallStore;
    if (!store) return 0;
    const wanted = UTF8ToString(prefix, prefix_length);
    const text = JSON.stringify(store.keys(wanted).map((key) => [key, store.get(key)]));
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// 0 when the page already knows its writes are refused: the caller keeps the change to retry.
EM_JS(int, nw_store_set, (const char* key, int key_length, const char* value, int value_length), {
    const store = window.nightwallStore;
    if (!store) return 0;
    store.set(UTF8ToString(key, key_length), UTF8ToString(value, value_length));
    return store.problem === null ? 1 : 0;
});

EM_JS(int, nw_store_remove, (const char* key, int key_length), {
    const store = window.nightwallStore;
    if (!store) return 0;
    store.remove(UTF8ToString(key, key_length));
    return store.problem === null ? 1 : 0;
});

// 0 while writes reach the disk, 1 when the storage is full, 2 when it refuses them otherwise.
EM_JS(int, nw_store_problem, (), {
    const store = window.nightwallStore;
    if (!store) return 2;
    if (store.problem === null) return 0;
    return store.problem.indexOf("full") >= 0 ? 1 : 2;
});

EM_JS(void, nw_store_log_line, (const char* text, int length), {
    if (window.nightwallStore) window.nightwallStore.logLine(UTF8ToString(text, length));
});

EM_JS(void, nw_console_warn, (const char* text, int length), {
    console.warn("nightwall: " + UTF8ToString(text, length));
});

int Length(std::string_view text) { return static_cast<int>(text.size()); }

std::string Take(char* raw) {
    std::string text = raw ? raw : "";
    std::free(raw);
    return text;
}

}  // namespace

namespace platform {

std::optional<BrowserStorage::Items> PageStorage::ItemsWithPrefix(std::string_view prefix) const {
    char* raw = nw_store_items(prefix.data(), Length(prefix));
    if (!raw) return std::nullopt;
    const nlohmann::json pairs = nlohmann::json::parse(Take(raw), nullptr, /*allow_exceptions=*/false);
    if (!pairs.is_array()) return std::nullopt;
    Items items;
    items.reserve(pairs.size());
    for (const nlohmann::json& pair : pairs) {
        if (pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
            items.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    return items;
}

bool PageStorage::SetItem(std::string_view key, std::string_view value) {
    return nw_store_set(key.data(), Length(key), value.data(), Length(value)) != 0;
}

bool PageStorage::RemoveItem(std::string_view key) { return nw_store_remove(key.data(), Length(key)) != 0; }

void PageStorage::Warn(std::string_view message) { nw_console_warn(message.data(), Length(message)); }

PageStorage::WriteProblem PageStorage::Problem() const {
    switch (nw_store_problem()) {
        case 0:
            return WriteProblem::None;
        case 1:
            return WriteProblem::StorageFull;
        default:
            return WriteProblem::Refused;
    }
}

void PageStorage::LogLine(std::string_view line) { nw_store_log_line(line.data(), Length(line)); }

}  // namespace platform
