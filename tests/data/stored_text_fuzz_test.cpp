// Bounded random cases over the saved run's text, seeded so every run checks the same ones:
// whatever the reader accepts, the writer writes and the reader accepts again with the same
// values; no text, however mangled, crashes the reader (the sanitizer build runs these too).
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "data/json_text.h"
#include "data/log_capture.h"
#include "data/player_data.h"
#include "data/saved_run_rules.h"
#include "platform/global_random.h"

namespace nightwall {
namespace {

using platform::GlobalRandom;

int Pick(int n) { return GlobalRandom::Range(0, n); }

int AnyInt() {
    static const int edges[] = {INT_MIN, INT_MIN + 1, -1000, -1, 0, 1, 2, 5, 29, 30, 31, 998, 999, 1000, INT_MAX};
    return Pick(3) ? edges[Pick(static_cast<int>(std::size(edges)))] : static_cast<int>(GlobalRandom::Next());
}

float AnyFloat() {
    static const float edges[] = {0.0f, -0.0f, 0.1f, 4.1f, 1e-45f, FLT_MIN, -FLT_MIN, FLT_MAX, -FLT_MAX, 1e30f, 16777217.0f};
    if (Pick(3)) return edges[Pick(static_cast<int>(std::size(edges)))];
    float f = 0.0f;
    do {
        const auto bits = static_cast<std::uint32_t>(GlobalRandom::Next());
        std::memcpy(&f, &bits, sizeof f);
    } while (!std::isfinite(f));
    return f;
}

// A record whose lists are those of a real board (so the rules pass) and whose numbers are any.
PlayerData RandomRecord() {
    PlayerData d;
    d.step = AnyInt();
    d.hp = AnyInt();
    d.hp_back = AnyInt();
    d.wave_count = Pick(2) ? AnyInt() : Pick(1001);
    d.map_data_id = AnyInt();
    d.init_seed = AnyInt();
    d.revive_count = AnyInt();
    d.ground_item_datas.emplace();
    d.hit_hole_lst.emplace();
    for (int x = 1; x < 7; ++x) {
        d.hit_hole_lst->push_back({x, Pick(7)});
        for (int y = 5; y < 10; ++y) d.ground_item_datas->push_back({x * 1000 + y, Pick(5), Pick(5), Pick(3) - 1});
    }
    d.next_dragon_mother_line = 1 + Pick(6);
    if (Pick(2)) {
        d.castle_shooter_datas = std::vector<CastleShooterData>{{3, {AnyFloat(), AnyFloat()}, Pick(5), 0},
                                                                {7003, {AnyFloat(), AnyFloat()}, Pick(5), 1}};
    }
    d.spend = AnyFloat();
    d.last_save_time = AnyFloat();
    return d;
}

void ExpectRoundTrip(const PlayerData& accepted, const std::string& from) {
    const std::string written = PlayerDataToJsonText(accepted);
    const auto again = SavedRunRules::ReadStoredText(written);
    ASSERT_TRUE(again.has_value()) << "the game wrote a run its reader refuses: " << written << "\nread from " << from;
    EXPECT_EQ(*again, accepted) << written;
}

TEST(StoredTextFuzz, WhatTheReaderAcceptsReadsBackTheSame) {
    GlobalRandom::Seed(2024);
    testing::LogCapture quiet;
    int accepted = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string text = PlayerDataToJsonText(RandomRecord());
        if (const auto read = SavedRunRules::ReadStoredText(text)) {
            ++accepted;
            ExpectRoundTrip(*read, text);
        }
    }
    EXPECT_GT(accepted, 100) << "the cases stopped reaching the writer";
}

// Byte-level damage to a real saved run: cuts, doubled spans, stray brackets, quotes and digits.
TEST(StoredTextFuzz, MangledTextsAreReadOrRefusedWithoutHarm) {
    GlobalRandom::Seed(77);
    testing::LogCapture quiet;
    static const char alphabet[] = "[]{}\",:0123456789.eE+-\\ntrufalsn \x01\xff";
    for (int i = 0; i < 300; ++i) {
        std::string text = PlayerDataToJsonText(RandomRecord());
        for (int edits = 1 + Pick(4); edits > 0; --edits) {
            const std::size_t at = static_cast<std::size_t>(Pick(static_cast<int>(text.size()) + 1));
            switch (Pick(4)) {
                case 0: text.insert(at, 1, alphabet[Pick(static_cast<int>(sizeof alphabet) - 1)]); break;
                case 1: text.erase(at, static_cast<std::size_t>(Pick(8))); break;
                case 2: text.insert(at, text.substr(at, static_cast<std::size_t>(Pick(40)))); break;
                default: text.insert(at, std::string(static_cast<std::size_t>(Pick(100)), Pick(2) ? '[' : '{')); break;
            }
        }
        if (const auto read = SavedRunRules::ReadStoredText(text)) ExpectRoundTrip(*read, text);
        (void)ParseJsonCapped(text);
    }
}

}  // namespace
}  // namespace nightwall
