// Stored JSON texts: the depth cap and the strict value readers.
#include "data/json_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace nightwall {
namespace {

// Puts depth openers, the inner text and depth closers together: depth 2 with square brackets and
// "1" inside gives [[1]].
std::string Nested(int depth, char open, char close, const std::string& inner = "") {
    return std::string(static_cast<std::size_t>(depth), open) + inner +
           std::string(static_cast<std::size_t>(depth), close);
}

TEST(ParseJsonCapped, RefusesTextsThatAreNotJson) {
    // Besides broken syntax, the list holds an empty text, two documents in one text and bytes
    // that are not valid UTF-8.
    for (const char* text : {"", "not json", "{\"a\":", "[1,2", "{'a':1}", "[1] [2]", "\xff\xfe"}) {
        EXPECT_FALSE(ParseJsonCapped(text).has_value()) << text;
    }
    // The word null is a successful parse whose value is null, so callers have to tell it apart
    // from an empty optional.
    const auto null_literal = ParseJsonCapped("null");
    ASSERT_TRUE(null_literal.has_value());
    EXPECT_TRUE(null_literal->is_null());
}

TEST(ParseJsonCapped, RefusesNestingPastTheCapWithoutCrashing) {
    // Parses fine in the library but would overflow the stack once copied or printed.
    EXPECT_FALSE(ParseJsonCapped(Nested(100000, '[', ']')).has_value());
    // Openers without closers are refused too, again without deep recursion bringing the process
    // down.
    EXPECT_FALSE(ParseJsonCapped(std::string(100000, '[')).has_value());

    // The same depth is built from objects, since the cap has to count braces as well as brackets.
    std::string objects;
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    objects += "1" + std::string(100000, '}');
    EXPECT_FALSE(ParseJsonCapped(objects).has_value());

    // The cap itself is still allowed; one level more is refused.
    EXPECT_TRUE(ParseJsonCapped(Nested(kJsonMaxDepth, '[', ']')).has_value());
    EXPECT_FALSE(ParseJsonCapped(Nested(kJsonMaxDepth + 1, '[', ']')).has_value());
    // A deep branch after a shallow one is caught too.
    EXPECT_FALSE(ParseJsonCapped("[[1]," + Nested(70, '[', ']') + "]").has_value());
}

TEST(ParseJsonCapped, IntReaderTakesOnlyIntegersInRange) {
    // 1e3 is refused although it equals 1000, because the parser reads exponent notation as a
    // floating-point number.
    const std::pair<const char*, bool> cases[] = {
        {"0", true},           {"-7", true},          {"2147483647", true}, {"-2147483648", true},
        {"2147483648", false}, {"-2147483649", false}, {"1.5", false},      {"1e3", false},
        {"\"3\"", false},      {"true", false},       {"[1]", false},       {"18446744073709551615", false},
    };
    for (const auto& [text, ok] : cases) {
        // The value 123 is a marker: a refused read must leave the caller's variable alone.
        int out = 123;
        const auto j = ParseJsonCapped(text);
        ASSERT_TRUE(j.has_value()) << text;
        EXPECT_EQ(ReadJsonValue(*j, out), ok) << text;
        if (!ok) {
            EXPECT_EQ(out, 123) << text;
        }
    }
}

TEST(ParseJsonCapped, FloatAndPairReaders) {
    float f = 0.0f;
    EXPECT_TRUE(ReadJsonValue(*ParseJsonCapped("2"), f));
    EXPECT_EQ(f, 2.0f);
    EXPECT_TRUE(ReadJsonValue(*ParseJsonCapped("-0.25"), f));
    EXPECT_EQ(f, -0.25f);
    // 1e300 fits a double but not a float, so it is refused instead of becoming infinity.
    EXPECT_FALSE(ReadJsonValue(*ParseJsonCapped("1e300"), f));
    EXPECT_FALSE(ReadJsonValue(*ParseJsonCapped("\"1\""), f));

    std::array<int, 2> pair{9, 9};
    EXPECT_TRUE(ReadJsonValue(*ParseJsonCapped("[3,1]"), pair));
    EXPECT_EQ(pair, (std::array<int, 2>{3, 1}));
    for (const char* text : {"[1]", "[1,2,3]", "[1,\"2\"]", "[1.5,2]", "{}", "3"}) {
        EXPECT_FALSE(ReadJsonValue(*ParseJsonCapped(text), pair)) << text;
    }
    // "[1,\"2\"]" starts with a good element, yet the pair still holds 3 and 1, so a refused read
    // leaves no half-written result.
    EXPECT_EQ(pair, (std::array<int, 2>{3, 1}));
}

TEST(ParseJsonCapped, DumpReplacesBadTextInsteadOfThrowing) {
    // The byte 0xff cannot occur in UTF-8, and the library's dump throws on such text by default.
    nlohmann::ordered_json j = std::string("ab\xff");
    EXPECT_NO_THROW(DumpJson(j));
}

}  // namespace
}  // namespace nightwall

namespace nightwall {
namespace {

// Brackets inside strings are text, not nesting; escaped quotes do not end a string.
TEST(ParseJsonCapped, CountsNestingOutsideStringsOnly) {
    const std::string brackets(200, '[');
    EXPECT_TRUE(ParseJsonCapped("{\"a\":\"" + brackets + "\"}").has_value());
    EXPECT_TRUE(ParseJsonCapped("[\"\\\"" + brackets + "\\\\\",1]").has_value());
    EXPECT_FALSE(ParseJsonCapped("[\"\\\\\"," + brackets + std::string(200, ']') + "]").has_value());
}

// A long array of small objects once took time growing with the square of its length (7 s for
// 480 KB); a text longer than the cap is refused at once, a long one within it parsed.
TEST(ParseJsonCapped, TextsLongerThanTheCapAreRefused) {
    auto objects = [](std::size_t count) {
        std::string text = "[";
        for (std::size_t i = 0; i < count; ++i) text += i ? ",{}" : "{}";
        return text + "]";
    };
    const std::string over = objects(160000);
    ASSERT_GT(over.size(), kJsonMaxTextBytes);
    EXPECT_FALSE(ParseJsonCapped(over).has_value());
    const std::string within = objects((kJsonMaxTextBytes - 2) / 3);
    ASSERT_LE(within.size(), kJsonMaxTextBytes);
    const auto parsed = ParseJsonCapped(within);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->size(), (kJsonMaxTextBytes - 2) / 3);
}

// The largest float's shortest text lies just past the float range: it reads as that float.
TEST(ParseJsonCapped, FloatReaderTakesTheLargestFloatsShortestText) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const float max = std::numeric_limits<float>::max();
    const Case cases[] = {
        {"3.4028235e+38", true, max},
        {"-3.4028235e+38", true, -max},
        {"3.4028234663852886e38", true, max},
        {"3.40282357e38", false, 0.0f},
        {"1e39", false, 0.0f},
    };
    for (const Case& c : cases) {
        float out = 0.0f;
        EXPECT_EQ(ReadJsonValue(nlohmann::json::parse(c.text), out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace nightwall
