// localStorage through small JavaScript functions; texts cross as UTF-8 with explicit lengths.
#include "platform/web/local_storage.h"

#include <cstdlib>

#include <emscripten.h>

#include <nlohmann/json.hpp>

namespace {

// The items under a prefix as one JSON array of [key, value] pairs, in memory the caller frees;
// null when localStorage cannot be read.
EM_JS(char*, nw_storage_items, (const char* prefix, int prefix_length), {
    try {
        // Decoded inside the try, like the rest, so any exception ends as a null result.
        const wanted = UTF8ToString(prefix, prefix_length);
        const items = [];
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            // key(i) gives null for an index past the end, and startsWith on it would throw.
            if (key !== null && key.startsWith(wanted)) items.push([key, localStorage.getItem(key)]);
        }
        // JSON quoting keeps keys and values apart whatever characters they contain.
        const text = JSON.stringify(items);
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        console.warn("nightwall: localStorage cannot be read: " + e);
        // Null means unreadable; a readable storage without matches returns the text "[]" instead.
        return 0;
    }
});

EM_JS(int, nw_storage_set, (const char* key, int key_length, const char* value, int value_length), {
    try {
        // setItem throws when the quota is exceeded, which the catch turns into 0.
        localStorage.setItem(UTF8ToString(key, key_length), UTF8ToString(value, value_length));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, nw_storage_remove, (const char* key, int key_length), {
    try {
        // Removing a key that isn't there does not throw, so it counts as success.
        localStorage.removeItem(UTF8ToString(key, key_length));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, nw_console_warn, (const char* text, int length), {
    console.warn("nightwall: " + UTF8ToString(text, length));
});

// The page functions take their lengths as int.
int Length(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

namespace platform {

// An empty list means that nothing matched, while nullopt means the storage could not be read or
// its answer was not a JSON array.
std::optional<BrowserStorage::Items> LocalStorage::ItemsWithPrefix(std::string_view prefix) const {
    char* raw = nw_storage_items(prefix.data(), Length(prefix));
    if (!raw) return std::nullopt;
    // With exceptions off, malformed text gives a discarded value, which fails the is_array test
    // below. The parsed value owns its strings, so raw can be freed before that test, and both
    // outcomes release it.
    const nlohmann::json pairs = nlohmann::json::parse(raw, nullptr, /*allow_exceptions=*/false);
    std::free(raw);
    if (!pairs.is_array()) return std::nullopt;
    Items items;
    items.reserve(pairs.size());
    for (const nlohmann::json& pair : pairs) {
        // A pair whose value came back as null is left out, since get<std::string> would throw on
        // it.
        if (pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
            items.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    return items;
}

// False means the browser threw and the item was not written; the caller gets no reason.
bool LocalStorage::SetItem(std::string_view key, std::string_view value) {
    return nw_storage_set(key.data(), Length(key), value.data(), Length(value)) != 0;
}

bool LocalStorage::RemoveItem(std::string_view key) {
    return nw_storage_remove(key.data(), Length(key)) != 0;
}

void LocalStorage::Warn(std::string_view message) { nw_console_warn(message.data(), Length(message)); }

}  // namespace platform
