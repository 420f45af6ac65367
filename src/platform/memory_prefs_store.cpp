// The in-memory preferences store: one hash map from key to a typed value.
#include "platform/memory_prefs_store.h"

namespace platform {

// Serves typed reads and writes from one hash map whose values each hold an int, a float or a
// text. The typed gets go through Find and then a kind check, and fall back to the caller's
// default when either fails. Writes end in Put, except that a text saved over a text is assigned
// in place.
PrefKind KindOf(const PrefValue& value) { return static_cast<PrefKind>(value.index()); }

// Null both for a missing key and for a value of another kind: after SetInt(key, 3), GetFloat(key,
// 1.5f) gives 1.5, not 3.
template <class T>
const T* MemoryPrefsStore::FindAs(std::string_view key) const {
    const PrefValue* value = Find(key);
    return value ? std::get_if<T>(value) : nullptr;
}

bool MemoryPrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

int MemoryPrefsStore::GetInt(std::string_view key, int default_value) const {
    const int* value = FindAs<int>(key);
    return value ? *value : default_value;
}

float MemoryPrefsStore::GetFloat(std::string_view key, float default_value) const {
    const float* value = FindAs<float>(key);
    return value ? *value : default_value;
}

std::string MemoryPrefsStore::GetString(std::string_view key,
                                        std::string_view default_value) const {
    const std::string* value = FindAs<std::string>(key);
    return value ? *value : std::string(default_value);
}

void MemoryPrefsStore::SetInt(std::string_view key, int value) { Put(key, value); }
void MemoryPrefsStore::SetFloat(std::string_view key, float value) { Put(key, value); }

void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
    // Into the string already there: a text saved again and again reuses its storage.
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (auto* text = std::get_if<std::string>(&it->second)) {
            text->assign(value);
            return;
        }
    }
    Put(key, std::string(value));
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

const PrefValue* MemoryPrefsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Replaces the old value whatever its kind, so setting a float over an int changes the key's kind.
// A std::string key is built only for a new entry.
void MemoryPrefsStore::Put(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
        return;
    }
    values_.emplace(std::string(key), std::move(value));
}

// Copies, in the hash map's unspecified order; sort them where order matters.
std::vector<std::string> MemoryPrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

}  // namespace platform
