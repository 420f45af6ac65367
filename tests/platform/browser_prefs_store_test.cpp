// The browser preferences store over a storage held in memory the way the page holds it:
// values back bit for bit after a reload, every set in the storage before it returns, unreadable
// items (and values of another kind than their reader's) kept aside with a console message, the
// aside copies and the messages bounded, refused writes kept and retried, no storage at all.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "../data/log_capture.h"
#include "platform/browser_prefs_store.h"

namespace platform {
namespace {

using nightwall::testing::LogCapture;

// localStorage in memory. Like a JavaScript string, a stored value cannot hold a NUL or bytes
// that are not UTF-8: the fake fails the test when the store hands it one.
class FakeStorage final : public BrowserStorage {
public:
    std::optional<Items> ItemsWithPrefix(std::string_view prefix) const override {
        if (unreadable) return std::nullopt;
        Items items;
        for (const auto& [key, value] : values)
            if (std::string_view(key).substr(0, prefix.size()) == prefix) items.emplace_back(key, value);
        return items;
    }
    bool SetItem(std::string_view key, std::string_view value) override {
        EXPECT_EQ(value.find('\0'), std::string_view::npos) << key;
        if (refuse_writes) return false;
        values[std::string(key)] = std::string(value);
        return true;
    }
    bool RemoveItem(std::string_view key) override {
        values.erase(std::string(key));
        return true;
    }
    void Warn(std::string_view message) override { console.emplace_back(message); }

    std::map<std::string, std::string> values;
    std::vector<std::string> console;
    bool unreadable = false;
    bool refuse_writes = false;
};

class BrowserPrefsStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<BrowserPrefsStore> Open() {
        return std::make_unique<BrowserPrefsStore>(storage, 1766620000);
    }
    // A reload of the page: a new store over what the browser kept.
    std::unique_ptr<BrowserPrefsStore> Reload() { return Open(); }

    FakeStorage storage;
};

TEST_F(BrowserPrefsStoreTest, EveryKindComesBackAfterAReloadBitForBit) {
    const float floats[] = {0.0f, -0.0f, 1.5f, -3.25e-7f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    const std::string strings[] = {"", "{\"step\":5}", std::string("nul\0inside", 10),
                                   "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x90\x89",
                                   "\xFF\xFE not text", "\xED\xA0\x80 a surrogate",
                                   "\xC0\xAF overlong", "cut \xE6\x97", std::string(100000, 'x')};
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (int value : ints) {
        Open()->SetInt("VESK_Pref_Coin", value);
        EXPECT_EQ(Reload()->GetInt("VESK_Pref_Coin", 42), value);
    }
    for (float value : floats) {
        Open()->SetFloat("volume", value);
        const float got = Reload()->GetFloat("volume", 9.0f);
        EXPECT_EQ(got, value);
        EXPECT_EQ(std::signbit(got), std::signbit(value)) << value;
    }
    Open()->SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(Reload()->GetFloat("volume", 9.0f)));
    for (const std::string& value : strings) {
        Open()->SetString("VESK_Pref_PlayerLevelData", value);
        EXPECT_EQ(Reload()->GetString("VESK_Pref_PlayerLevelData", "default"), value);
    }
}

TEST_F(BrowserPrefsStoreTest, EachSetIsInTheStorageWhenItReturns) {
    auto store = Open();
    store->SetInt("VESK_Pref_Coin", 250);
    EXPECT_EQ(storage.values["nightwall:VESK_Pref_Coin"], "i:250");
    store->SetString("VESK_Pref_PlayerLevelData", "{\"step\":5}");
    EXPECT_EQ(storage.values["nightwall:VESK_Pref_PlayerLevelData"], "s:{\"step\":5}");
    store->SetFloat("VESK_Pref_Music", 0.5f);
    EXPECT_EQ(storage.values["nightwall:VESK_Pref_Music"], "f:0.5");
    store->DeleteKey("VESK_Pref_Coin");
    EXPECT_EQ(storage.values.count("nightwall:VESK_Pref_Coin"), 0u);
    EXPECT_FALSE(Reload()->HasKey("VESK_Pref_Coin"));
}

TEST_F(BrowserPrefsStoreTest, OtherItemsOfThePageAreLeftAlone) {
    storage.values["theme"] = "dark";
    storage.values["nightwall:VESK_Pref_Coin"] = "i:7";
    auto store = Open();
    EXPECT_FALSE(store->HasKey("theme"));
    EXPECT_EQ(store->GetInt("VESK_Pref_Coin"), 7);
    store->SetInt("VESK_Pref_Coin", 8);
    EXPECT_EQ(storage.values["theme"], "dark");
}

TEST_F(BrowserPrefsStoreTest, AnUnreadableItemIsKeptAsideAndTheKeyStartsFresh) {
    const std::map<std::string, std::string> bad = {
        {"VESK_Pref_Coin", "i:12abc"},     {"VESK_Pref_Level", "i:99999999999"},
        {"VESK_Pref_Music", "f:loud"},     {"VESK_Pref_Sound", "f:"},
        {"VESK_Pref_PlayerLevelData", "{\"step\":5}"},  // a value written by hand, no kind
        {"VESK_Pref_Tips", "x:0g"},        {"VESK_Pref_Odd", "x:abc"},
        {"VESK_Pref_Kind", "q:1"},         {"VESK_Pref_Empty", ""}};
    for (const auto& [key, text] : bad) storage.values["nightwall:" + key] = text;
    storage.values["nightwall:VESK_Pref_Good"] = "i:3";

    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("VESK_Pref_Good"), 3);
    for (const auto& [key, text] : bad) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store->HasKey(key));
        EXPECT_EQ(storage.values.count("nightwall:" + key), 0u);
        EXPECT_EQ(storage.values["nightwall-aside:1766620000:" + key], text);
    }
    EXPECT_EQ(storage.console.size(), bad.size());
    EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(bad.size()));
    EXPECT_NE(storage.console.front().find("kept it aside as nightwall-aside:1766620000:"),
              std::string::npos);
    // The fresh start sticks: the next load finds no fault and the kept copy is still there.
    store->SetInt("VESK_Pref_Coin", 5);
    storage.console.clear();
    EXPECT_EQ(Reload()->GetInt("VESK_Pref_Coin"), 5);
    EXPECT_TRUE(storage.console.empty());
    EXPECT_EQ(storage.values["nightwall-aside:1766620000:VESK_Pref_Coin"], "i:12abc");
}

// A value the game reads as another kind than it holds was not written by the game for that key:
// it goes aside at that read, once, and the key reads as its default from then on.
TEST_F(BrowserPrefsStoreTest, AValueOfAnotherKindThanItsReadersIsKeptAsideAtTheRead) {
    struct Case {
        const char* key;
        const char* text;
        PrefKind read_as;
        const char* says;
    };
    const Case cases[] = {
        {"VESK_Pref_Coin", "s:100", PrefKind::Int, "holds a text where the game reads a whole number"},
        {"VESK_Pref_BestWave", "f:NaN", PrefKind::Int, "holds a number where the game reads a whole number"},
        {"VESK_Pref_Level", "f:2.5", PrefKind::Int, "holds a number where the game reads a whole number"},
        {"VESK_Pref_PlayerLevelData", "i:5", PrefKind::String, "holds a whole number where the game reads a text"},
        {"ad_revenue_cache", "s:x", PrefKind::Float, "holds a text where the game reads a number"},
    };
    for (const Case& c : cases) storage.values[std::string("nightwall:") + c.key] = c.text;
    auto store = Open();
    EXPECT_TRUE(storage.console.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        storage.console.clear();
        for (int read = 0; read < 2; ++read) {
            switch (c.read_as) {
                case PrefKind::Int:
                    EXPECT_EQ(store->GetInt(c.key, -1), -1);
                    break;
                case PrefKind::Float:
                    EXPECT_EQ(store->GetFloat(c.key, -1.0f), -1.0f);
                    break;
                case PrefKind::String:
                    EXPECT_EQ(store->GetString(c.key, "none"), "none");
                    break;
            }
        }
        ASSERT_EQ(storage.console.size(), 1u);
        EXPECT_NE(storage.console[0].find(c.says), std::string::npos) << storage.console[0];
        EXPECT_EQ(storage.values[std::string("nightwall-aside:1766620000:") + c.key], c.text);
        EXPECT_EQ(storage.values.count(std::string("nightwall:") + c.key), 0u);
        EXPECT_FALSE(store->HasKey(c.key));
    }
}

TEST_F(BrowserPrefsStoreTest, AValueItsReaderRefusesIsKeptAsideWithTheReadersReason) {
    storage.values["nightwall:VESK_Pref_PlayerLevelData"] = "s:[1,2,3]";
    auto store = Open();
    store->KeepAside("VESK_Pref_PlayerLevelData", "is not a run the game can resume");
    EXPECT_FALSE(store->HasKey("VESK_Pref_PlayerLevelData"));
    EXPECT_EQ(storage.values["nightwall-aside:1766620000:VESK_Pref_PlayerLevelData"], "s:[1,2,3]");
    ASSERT_EQ(storage.console.size(), 1u);
    EXPECT_NE(storage.console[0].find("is not a run the game can resume"), std::string::npos);
    EXPECT_EQ(Reload()->GetString("VESK_Pref_PlayerLevelData", "fresh"), "fresh");
}

// A value longer than any the game writes is damage (or a page filling the storage): aside, at load.
TEST_F(BrowserPrefsStoreTest, AValueLongerThanAnyTheGameWritesIsKeptAside) {
    const std::string huge = "s:" + std::string(4 * 1024 * 1024, '9');
    storage.values["nightwall:VESK_Pref_PlayerLevelData"] = huge;
    auto store = Open();
    EXPECT_FALSE(store->HasKey("VESK_Pref_PlayerLevelData"));
    EXPECT_EQ(storage.values["nightwall-aside:1766620000:VESK_Pref_PlayerLevelData"], huge);
    ASSERT_EQ(storage.console.size(), 1u);
    EXPECT_NE(storage.console[0].find("longer than any value the game writes"), std::string::npos);
}

// Thousands of broken items: a few named and the rest counted in one line, and only the newest
// aside copies stay, whatever older ones there were.
TEST_F(BrowserPrefsStoreTest, ManyUnreadableItemsMakeBoundedMessagesAndCopies) {
    storage.values["nightwall-aside:1700000000:old"] = "i:x";
    storage.values["nightwall-aside:oddly-named"] = "i:y";
    for (int i = 0; i < 500; ++i) storage.values["nightwall:junk_" + std::to_string(i)] = "garbage";
    storage.values["nightwall:VESK_Pref_Coin"] = "i:7";
    auto store = Open();
    EXPECT_EQ(store->GetInt("VESK_Pref_Coin"), 7);
    ASSERT_EQ(storage.console.size(), BrowserPrefsStore::kMostNamedFaults + 1);
    EXPECT_NE(storage.console.back().find("490 more unreadable items"), std::string::npos) << storage.console.back();
    std::size_t copies = 0;
    for (const auto& [key, value] : storage.values) copies += key.rfind("nightwall-aside:", 0) == 0;
    EXPECT_EQ(copies, BrowserPrefsStore::kMostAsideCopies);
    EXPECT_EQ(storage.values.count("nightwall-aside:1700000000:old"), 0u);
    EXPECT_EQ(storage.values.count("nightwall-aside:oddly-named"), 0u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(storage.values.count("nightwall:junk_" + std::to_string(i)), 0u);
}

TEST_F(BrowserPrefsStoreTest, ARefusedWriteIsKeptAndGoesWithTheNextOneWarningOnce) {
    auto store = Open();
    storage.refuse_writes = true;
    store->SetInt("VESK_Pref_Coin", 1);
    store->SetInt("VESK_Pref_Coin", 2);
    store->SetString("VESK_Pref_PlayerLevelData", "{}");
    EXPECT_EQ(store->GetInt("VESK_Pref_Coin"), 2);
    EXPECT_EQ(store->PendingWrites(), 2u);
    EXPECT_EQ(storage.console.size(), 1u);
    EXPECT_TRUE(storage.values.empty());

    storage.refuse_writes = false;
    store->SetInt("VESK_Pref_Level", 4);
    EXPECT_EQ(store->PendingWrites(), 0u);
    auto reloaded = Reload();
    EXPECT_EQ(reloaded->GetInt("VESK_Pref_Coin"), 2);
    EXPECT_EQ(reloaded->GetString("VESK_Pref_PlayerLevelData"), "{}");
    EXPECT_EQ(reloaded->GetInt("VESK_Pref_Level"), 4);
}

TEST_F(BrowserPrefsStoreTest, NoStorageAtAllKeepsTheSessionInMemory) {
    storage.unreadable = true;
    auto store = Open();
    EXPECT_FALSE(store->Persistent());
    ASSERT_EQ(storage.console.size(), 1u);
    store->SetInt("VESK_Pref_Coin", 9);
    EXPECT_EQ(store->GetInt("VESK_Pref_Coin"), 9);
    EXPECT_TRUE(storage.values.empty());
    EXPECT_EQ(storage.console.size(), 1u);
}

}  // namespace
}  // namespace platform
