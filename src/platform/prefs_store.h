// The preferences store: ints, floats and strings by key, kept between launches.
// Every set is written through before it returns; the store never throws and never crashes on a
// bad file or a failing disk (see sqlite_prefs_store.h for how faults are met).
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class PrefKind { Int, Float, String };

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    /// The stored int, or `default_value` when the key is missing or holds another kind.
    virtual int GetInt(std::string_view key, int default_value = 0) const = 0;
    virtual float GetFloat(std::string_view key, float default_value = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view default_value = {}) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    /// A quiet moment (no frame is being played against a deadline): a store that defers
    /// housekeeping off the saves does it now. Nothing is lost if it is never called.
    virtual void Checkpoint() {}
};

}  // namespace platform
