// The preferences store kept in memory only: the store of unit tests, and the read cache that
// SqlitePrefsStore serves every get from. Rule: a key holds one value of one kind; a get of
// another kind sees the default, never a converted value.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/prefs_store.h"

namespace platform {

/// One stored value; the alternative's index follows PrefKind (Int, Float, String).
using PrefValue = std::variant<int, float, std::string>;

PrefKind KindOf(const PrefValue& value);

class MemoryPrefsStore final : public PrefsStore {
public:
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int default_value = 0) const override;
    float GetFloat(std::string_view key, float default_value = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view default_value = {}) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

    /// The value under `key`, or null; valid until the key is next set or deleted.
    const PrefValue* Find(std::string_view key) const;
    void Put(std::string_view key, PrefValue value);
    std::vector<std::string> Keys() const;
    std::size_t Size() const { return values_.size(); }

private:
    // Lets the gets look a std::string_view up without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    template <class T>
    const T* FindAs(std::string_view key) const;

    std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values_;
};

}  // namespace platform
