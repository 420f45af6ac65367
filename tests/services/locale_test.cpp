// Text lookup: the shipped English table holds every tutorial text as its own key, a missing key
// reads as itself, arguments fill the placeholders, and a language without a file falls back to
// English.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "platform/log.h"
#include "services/locale.h"

namespace nightwall::VESK {
namespace {

// Checks the static Locale twice over: against the shipped English table, and against small JSON
// files written to a temporary folder. A test writes its files with Folder, points Locale at the
// returned path and then looks texts up. Locale and the log are shared by the whole process, so
// the fixture resets the one and silences the other around each test.
class LocaleTest : public ::testing::Test {
protected:
    LocaleTest() {
        platform::Log::SetEnabled(false);
        Locale::ResetForTests();
    }
    ~LocaleTest() override {
        Locale::ResetForTests();
        platform::Log::SetEnabled(true);
        // Tests that never called Folder have no directory, and remove_all treats a missing path
        // as nothing to do.
        std::filesystem::remove_all(dir_);
    }
    /// A locales folder of its own with the given language files.
    std::string Folder(std::initializer_list<std::pair<const char*, const char*>> files) {
        std::filesystem::create_directories(dir_);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Locale reads it.
        for (auto [code, text] : files) std::ofstream(dir_ / (std::string(code) + ".json")) << text;
        return dir_.string() + "/";
    }

private:
    // The test's name in the path keeps tests run in parallel processes from deleting each other's
    // files. This initializer runs while the test is current, so current_test_info is not null.
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                                 ("nightwall_locale_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(LocaleTest, TheEnglishTableHoldsEveryTutorialTextAsItsOwnKey) {
    const char* texts[] = {"Defend your Castle by merging resources!",
                           "Swipe to merge them!",
                           "Cannon shoots left and right!",
                           "Some merges require multiple swipes",
                           "Ballista shoots up and down.",
                           "The number of remaining moves is shown here.",
                           "Merge gold bars to make a chest!",
                           "Chest gives you extra moves!",
                           "Merge to higher chests to get more moves!",
                           "When all moves are spent, dragons will attack!",
                           "Ice wall slows down the dragons!",
                           "Tower attacks dragons in its surrounding 3x3 tiles.",
                           "Dragons incoming! Survive tonight!",
                           "You made it! The dragons are defeated!",
                           "This indicator shows how many nights you survived."};
    std::vector<std::string> missing;
    // The fixture switched logging off, and the sink needs it on to see the warnings.
    platform::Log::SetEnabled(true);
    platform::Log::SetSink([&missing](platform::LogLevel, std::string_view line) {
        if (line.rfind("Missing translation for:", 0) == 0) missing.emplace_back(line);
    });
    // Equality alone proves little, since a missing key also reads as itself. The captured
    // warnings tell the two apart.
    for (const char* text : texts) EXPECT_EQ(Locale::__(text), text);
    // The sink holds a reference to the local vector, so it is removed before that vector goes
    // away.
    platform::Log::SetSink(nullptr);
    // The message is evaluated only on failure, so front() is not called on an empty vector.
    EXPECT_TRUE(missing.empty()) << missing.front();
    EXPECT_EQ(Locale::CurrentLocale(), "en");
}

TEST_F(LocaleTest, AMissingKeyReadsAsItselfAndArgumentsFillThePlaceholders) {
    const std::string path = Folder({{"en", R"({"{0} coins": "{0} coins", "Tap to Open": "Tap to Open"})"}});
    Locale::SetPath(path);
    EXPECT_EQ(Locale::__("{0} coins", {"5"}), "5 coins");
    EXPECT_EQ(Locale::__("Not in the table"), "Not in the table");
    // This key is not in the table, yet its placeholder is filled: arguments apply to the fallback
    // text too.
    EXPECT_EQ(Locale::__("Still {0}", {"here"}), "Still here");
}

// A label's arguments come as a list of strings: a placeholder past the list stays as written,
// whatever the list's length.
TEST_F(LocaleTest, ArgumentsGivenAsAListFillOnlyTheirOwnPlaceholders) {
    Locale::SetPath(Folder({{"en", R"({"a": "b"})"}}));
    const std::vector<std::string> five = {"0", "1", "2", "3", "4"};
    EXPECT_EQ(Locale::__("{0}{4}{5}{7}", std::span<const std::string>(five)), "04{5}{7}");
    const std::vector<std::string> two = {"x", "y"};
    // The number in the braces picks the argument, not the position: {1} gives y, {0} gives x, and
    // {2} is past the list.
    EXPECT_EQ(Locale::__("{1}{0}{2}", std::span<const std::string>(two)), "yx{2}");
}

TEST_F(LocaleTest, ALanguageWithoutAFileOrWithABrokenOneFallsBackToEnglish) {
    const std::string path = Folder({{"en", R"({"More Swap": "More Swap"})"},
                                     {"pt", R"({"More Swap": "Mais Trocas"})"},
                                     {"de", "not json"}});
    const std::string pt = "pt", th = "th", de = "de";
    Locale::Configure(&path, &pt, true);
    EXPECT_EQ(Locale::__("More Swap"), "Mais Trocas");
    // Portuguese is loaded at this point, so a failed switch that kept the old table would still
    // read "Mais Trocas".
    Locale::SetLocale(th);
    EXPECT_EQ(Locale::__("More Swap"), "More Swap");
    Locale::SetLocale(de);
    EXPECT_EQ(Locale::__("More Swap"), "More Swap");
    // The requested code is reported even though the English table supplies the text.
    EXPECT_EQ(Locale::CurrentLocale(), "de");
}

}  // namespace
}  // namespace nightwall::VESK
