// What every preferences store promises, run against the memory store and the SQLite store:
// typed round trips, defaults for missing keys and for keys of another kind, overwrite, delete.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/memory_prefs_store.h"
#include "platform/sqlite_prefs_store.h"
#include "prefs_test_support.h"

namespace platform {
namespace {

using testing_support::ScratchDir;

// Each typed test is compiled once per store type and talks to the store only through the
// PrefsStore base, so nothing checked here may depend on which store is behind it. StoreMaker
// decides how a store is built, and the fixture calls Make() while it is being constructed, so
// each test starts with an empty store of its own. StoreMaker has no general body: a type added to
// StoreTypes without its own specialization does not compile.
template <class Store>
struct StoreMaker;

template <>
struct StoreMaker<MemoryPrefsStore> {
    std::unique_ptr<PrefsStore> Make() { return std::make_unique<MemoryPrefsStore>(); }
};

template <>
struct StoreMaker<SqlitePrefsStore> {
    ScratchDir dir;
    std::unique_ptr<PrefsStore> Make() { return SqlitePrefsStore::Open(dir / "prefs.sqlite3"); }
};

template <class Store>
class PrefsStoreContract : public ::testing::Test {
protected:
    // Must stay above store: Make() needs it during construction, and members are destroyed in
    // reverse, so the SQLite store closes before its folder is removed.
    StoreMaker<Store> maker;
    std::unique_ptr<PrefsStore> store = maker.Make();
};

using StoreTypes = ::testing::Types<MemoryPrefsStore, SqlitePrefsStore>;
TYPED_TEST_SUITE(PrefsStoreContract, StoreTypes);

TYPED_TEST(PrefsStoreContract, IntsRoundTripAcrossTheWholeRange) {
    for (int value : {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        this->store->SetInt("VESK_Pref_Coin", value);
        // The default 42 is not among the values, so a lost set cannot pass as a stored 0.
        EXPECT_EQ(this->store->GetInt("VESK_Pref_Coin", 42), value);
    }
}

TYPED_TEST(PrefsStoreContract, FloatsRoundTripBitForBit) {
    const float values[] = {0.0f,
                            -0.0f,
                            1.5f,
                            -3.25e-7f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float value : values) {
        this->store->SetFloat("volume", value);
        float got = this->store->GetFloat("volume", 9.0f);
        EXPECT_EQ(got, value);
        // -0.0f == 0.0f holds, so only the sign bit shows whether the negative zero came back.
        EXPECT_EQ(std::signbit(got), std::signbit(value)) << value;
    }
    // NaN is unequal to itself and would fail the EXPECT_EQ in the loop.
    this->store->SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(this->store->GetFloat("volume", 9.0f)));
}

TYPED_TEST(PrefsStoreContract, StringsRoundTripAnyBytes) {
    // The string with a NUL gives its length, 3 + 1 + 6 = 10; without it the constructor would
    // stop after "nul".
    const std::string values[] = {"",
                                  "[0,0]",
                                  "it's \"quoted\"'); DROP TABLE prefs; --",
                                  std::string("nul\0inside", 10),
                                  "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x90\x89",
                                  std::string(100000, 'x')};
    for (const std::string& value : values) {
        this->store->SetString("VESK_Pref_PlayerLevelData", value);
        EXPECT_EQ(this->store->GetString("VESK_Pref_PlayerLevelData", "default"), value);
    }
}

TYPED_TEST(PrefsStoreContract, MissingKeyGivesTheDefault) {
    EXPECT_FALSE(this->store->HasKey("nothing"));
    EXPECT_EQ(this->store->GetInt("nothing", 7), 7);
    EXPECT_EQ(this->store->GetFloat("nothing", 0.5f), 0.5f);
    EXPECT_EQ(this->store->GetString("nothing", "none"), "none");
    // Without a default argument, a missing int reads as 0 and a missing string as empty.
    EXPECT_EQ(this->store->GetInt("nothing"), 0);
    EXPECT_EQ(this->store->GetString("nothing"), "");
}

TYPED_TEST(PrefsStoreContract, KeyOfAnotherKindGivesTheDefault) {
    PrefsStore& s = *this->store;
    s.SetInt("as_int", 5);
    s.SetFloat("as_float", 2.5f);
    // "12" would parse as a number, so the -1 and -1.0f expected below show that no conversion is
    // tried.
    s.SetString("as_string", "12");
    EXPECT_EQ(s.GetFloat("as_int", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("as_int", "d"), "d");
    EXPECT_EQ(s.GetInt("as_float", -1), -1);
    EXPECT_EQ(s.GetString("as_float", "d"), "d");
    EXPECT_EQ(s.GetInt("as_string", -1), -1);
    EXPECT_EQ(s.GetFloat("as_string", -1.0f), -1.0f);
    EXPECT_TRUE(s.HasKey("as_int"));
    EXPECT_TRUE(s.HasKey("as_float"));
    EXPECT_TRUE(s.HasKey("as_string"));
}

TYPED_TEST(PrefsStoreContract, SettingAnotherKindReplacesTheValue) {
    PrefsStore& s = *this->store;
    s.SetInt("k", 5);
    s.SetString("k", "five");
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetString("k"), "five");
}

TYPED_TEST(PrefsStoreContract, DeleteKeyForgetsOnlyThatKey) {
    PrefsStore& s = *this->store;
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.DeleteKey("a");
    // Deleting a key that was never set has to pass quietly.
    s.DeleteKey("never_there");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", -1), -1);
    EXPECT_EQ(s.GetInt("b"), 2);
    s.SetInt("a", 3);
    EXPECT_EQ(s.GetInt("a"), 3);
}

TYPED_TEST(PrefsStoreContract, KeysAreExactBytes) {
    PrefsStore& s = *this->store;
    // These keys differ only in case; a store that ignored case would return 2 for both. The empty
    // string is a key like any other.
    s.SetInt("VESK_Pref_Prop_0", 1);
    s.SetInt("vesk_pref_prop_0", 2);
    s.SetInt("", 3);
    EXPECT_EQ(s.GetInt("VESK_Pref_Prop_0"), 1);
    EXPECT_EQ(s.GetInt("vesk_pref_prop_0"), 2);
    EXPECT_EQ(s.GetInt(""), 3);
    EXPECT_FALSE(s.HasKey("VESK_Pref_Prop_1"));
}

}  // namespace
}  // namespace platform
