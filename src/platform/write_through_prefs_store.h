// What the stores that keep a device's preferences share: every get is served from a copy in
// memory, and every set changes that copy and then hands the key to the store's own writing
// (Persist), before it returns. Rule: the copy in memory is the truth; Persist never throws.
#pragma once

#include <string>
#include <string_view>

#include "platform/memory_prefs_store.h"
#include "platform/prefs_store.h"

namespace platform {

class WriteThroughPrefsStore : public PrefsStore {
public:
    bool HasKey(std::string_view key) const override { return cache_.HasKey(key); }
    int GetInt(std::string_view key, int default_value = 0) const override {
        return cache_.GetInt(key, default_value);
    }
    float GetFloat(std::string_view key, float default_value = 0.0f) const override {
        return cache_.GetFloat(key, default_value);
    }
    std::string GetString(std::string_view key,
                          std::string_view default_value = {}) const override {
        return cache_.GetString(key, default_value);
    }

    void SetInt(std::string_view key, int value) override {
        cache_.SetInt(key, value);
        Persist(key);
    }
    void SetFloat(std::string_view key, float value) override {
        cache_.SetFloat(key, value);
        Persist(key);
    }
    void SetString(std::string_view key, std::string_view value) override {
        cache_.SetString(key, value);
        Persist(key);
    }
    void DeleteKey(std::string_view key) override {
        cache_.DeleteKey(key);
        Persist(key);
    }

protected:
    /// Takes the current value of `key` (or its absence) from the copy in memory to the device.
    virtual void Persist(std::string_view key) = 0;

    MemoryPrefsStore cache_;
};

}  // namespace platform
