// Localization: the device language to a table's code, a Portuguese device reading Portuguese and
// a Thai one English, styles that nest their tags, texts that redraw when the language changes,
// the rich-text runs the text renderer draws, and the typewriter's transparent tail.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "platform/log.h"
#include "platform/rich_text.h"
#include "platform/ui_text.h"
#include "run/ui_probe.h"
#include "services/language_helper.h"
#include "services/locale.h"
#include "services/locale_text_label.h"
#include "services/locale_text_style_setting.h"
#include "services/locale_text_type_writer.h"
#include "support/game_harness.h"

namespace nightwall {
namespace {

// Follows a text from the device's language tag to the runs that are drawn: LanguageHelper turns
// the tag into a table code, Locale looks the key up, labels redraw on a change, and RichText
// splits the markup into styled runs. Some tests call these parts directly, others boot a whole
// game and read its visible texts. The preferred languages and the current locale are shared by
// the process, so both are cleared before and after each test.
class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() { Reset(); }
    ~LocalizationTest() override { Reset(); }
    static void Reset() {
        LanguageHelper::SetPreferredLanguages({});
        VESK::Locale::ResetForTests();
    }
};

TEST_F(LocalizationTest, DeviceLanguagesGiveTheirTablesCodes) {
    // Region and encoding are dropped for most tags, so pt_PT.UTF-8 gives pt. Hebrew, Indonesian
    // and Belarusian map to the tables' own codes, Chinese is split by script or region, and an
    // unknown or empty tag gives en.
    const std::pair<const char*, const char*> cases[] = {
        {"pt-BR", "pt"}, {"pt_PT.UTF-8", "pt"}, {"es-419", "es"}, {"en-GB", "en"}, {"he-IL", "iw"},
        {"id", "in"},    {"be", "by"},          {"nb-NO", "no"},  {"zh-Hans-CN", "zh-cn"}, {"zh-Hant", "zh-tw"},
        {"zh-TW", "zh-tw"}, {"th-TH", "th"},    {"xx", "en"},     {"", "en"},
    };
    for (auto [tag, code] : cases) EXPECT_EQ(LanguageHelper::CodeOfLanguageTag(tag), code) << tag;
    EXPECT_EQ(LanguageHelper::GetLocaleCodeSystemLanguage(), "en") << "a device that reports nothing";
    LanguageHelper::SetPreferredLanguages({"pt-BR", "en"});
    EXPECT_EQ(LanguageHelper::GetLocaleCodeSystemLanguage(), "pt") << "the most preferred one";
}

// The window and the browser set no languages: the device's host reports them.
TEST_F(LocalizationTest, TheDevicesLanguagesComeFromItsHostUnlessOneIsStoodIn) {
    platform::HeadlessHost device({540, 960});
    device.SetPreferredLanguages({"es-419", "en"});
    platform::Host::SetActive(&device);
    EXPECT_EQ(LanguageHelper::GetLocaleCodeSystemLanguage(), "es");
    LanguageHelper::SetPreferredLanguages({"pt-BR"});  // --lang
    EXPECT_EQ(LanguageHelper::GetLocaleCodeSystemLanguage(), "pt");
    LanguageHelper::SetPreferredLanguages({});
    device.SetPreferredLanguages({});
    EXPECT_EQ(LanguageHelper::GetLocaleCodeSystemLanguage(), "en") << "a device that reports nothing";
    // The host is a local object, so it is unregistered before it is destroyed. The checks above
    // are EXPECTs, so a failure does not skip this line.
    platform::Host::SetActive(nullptr);
}

TEST_F(LocalizationTest, APortugueseDeviceReadsPortugueseAndAThaiOneEnglish) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"pt-BR", {"Jogar", "Recorde: 0"}}, {"th-TH", {"Play", "Best: 0"}}, {"es-ES", {"Jugar", "Récord: 0"}}};
    for (const auto& [device, expected] : cases) {
        LanguageHelper::SetPreferredLanguages({device});
        // Drops the language left by the previous case, so that the boot below picks one from the
        // device set just above.
        VESK::Locale::ResetForTests();
        testing::GameHarness h;
        HeadlessGame& g = h.Boot();
        std::vector<std::string> shown;
        for (const ShownText& t : UiProbe::VisibleTexts(g.scene())) shown.push_back(t.text);
        for (const std::string& text : expected)
            EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << device << ": " << text;
    }
    // Holds because es-ES is the last case; a case added after it changes the expected code.
    EXPECT_EQ(VESK::Locale::CurrentLocale(), "es");
}

TEST_F(LocalizationTest, EveryTableHoldsEveryKeyOfTheEnglishOne) {
    for (const char* code : {"pt", "es"}) {
        VESK::Locale::ResetForTests();
        VESK::Locale::SetLocale("en");
        platform::Log::SetEnabled(false);
        std::string missing;
        // Kept as the yardstick: a table that failed to load would fall back to this same English
        // text, so a different reading shows the language has its own.
        const std::string en_play = VESK::Locale::__("Play");
        VESK::Locale::SetLocale(code);
        EXPECT_NE(VESK::Locale::__("Play"), en_play) << code;
        // A missing key reads as itself, so a text equal to its key counts as missing. "More TNT"
        // is exempt and may read the same in every language.
        for (const char* key : {"Tap to Open", "Tap to Claim", "More Swap", "More TNT", "+{0} moves!", "+{0} move!", "Day {0}", "Next"})
            if (VESK::Locale::__(key) == key && std::string(key) != "More TNT") missing += std::string(key) + "; ";
        EXPECT_EQ(missing, "") << code;
        platform::Log::SetEnabled(true);
    }
}

TEST_F(LocalizationTest, AStyleNestsItsTagsAndAPlaceholderTakesItsArgument) {
    // Tags open in list order and close in reverse, so the first pair ends up outermost.
    LocaleTextStyle style{"pt", {{"<b>", "</b>"}, {"<i>", "</i>"}}};
    EXPECT_EQ(style.GetFormat(), "<b><i>{0}</i></b>");
    LocaleTextStyleSetting setting({style});
    std::string format;
    EXPECT_TRUE(setting.TryGetFormat("pt", format));
    // A language without a style returns false and leaves the plain {0} in the output, so the text
    // can still be formatted, just unstyled.
    EXPECT_FALSE(setting.TryGetFormat("en", format));
    EXPECT_EQ(format, "{0}");
    VESK::Locale::SetLocale("en");
    EXPECT_EQ(VESK::Locale::__("{0} coins", {"5"}), "5 coins");
}

TEST_F(LocalizationTest, ATextDisabledWhileTheLanguageChangesRedrawsWhenEnabled) {
    testing::GameHarness h;
    HeadlessGame& g = h.Boot();
    LocaleTextLabel* play = nullptr;
    for (LocaleTextLabel* l : g.scene().FindObjectsOfType<LocaleTextLabel>(true))
        if (l->textKey() == "Play") play = l;
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->text()->text(), "Play");
    play->object().SetActive(false);
    // The change happens while the label is off, so the new text seen after enabling must come
    // from the enabling itself, not from a change notice.
    VESK::Locale::SetLocale("pt");
    EXPECT_EQ(play->text()->text(), "Play") << "not listening while disabled";
    play->object().SetActive(true);
    EXPECT_EQ(play->text()->text(), "Jogar");
    VESK::Locale::SetLocale("es");
    EXPECT_EQ(play->text()->text(), "Jugar") << "listening while enabled";
}

TEST_F(LocalizationTest, RichTextReadsIntoStyledRuns) {
    using platform::RichRun;
    using platform::RichText;
    // A new run starts wherever the style changes: a is plain, b bold, c bold and italic, d
    // coloured, e sized. A size of 0 stands for no size tag.
    const auto runs = RichText::Parse("a<b>b<i>c</i></b><color=#ff000080>d</color><size=30>e</size>");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0], (RichRun{"a", false, false, std::nullopt, 0}));
    EXPECT_EQ(runs[1], (RichRun{"b", true, false, std::nullopt, 0}));
    EXPECT_EQ(runs[2], (RichRun{"c", true, true, std::nullopt, 0}));
    ASSERT_TRUE(runs[3].color.has_value());
    EXPECT_NEAR(runs[3].color->r, 1.0f, 1e-6);
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.5.
    EXPECT_NEAR(runs[3].color->a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(runs[4].size, 30.0f);
    // What is not a tag we draw stays as it was written.
    EXPECT_EQ(RichText::PlainText("1 < 2 <u>x</u> </b>"), "1 < 2 <u>x</u> </b>");
    // A colour given by name is not read, so both its opening and closing tags remain as text.
    EXPECT_EQ(RichText::PlainText("<color=red>x</color>"), "<color=red>x</color>");
    // A tail opened inside a bold word still closes: every letter is drawn.
    EXPECT_EQ(RichText::PlainText("<b>a<color=#ffffff00>b</b>c</color>"), "abc");
}

TEST_F(LocalizationTest, TheTypewriterLaysOutEveryLetterAndHidesTheTail) {
    // An opening tag joins the letter after it and a closing tag the letter before. The six
    // entries are O, l, á, the space, then the two tagged ones.
    const auto chars = platform::RichText::Characters("Olá <b>ás</b>");
    ASSERT_EQ(chars.size(), 6u) << "letters, not bytes, and tags ride with their letter";
    EXPECT_EQ(chars[4], "<b>á");
    EXPECT_EQ(chars[5], "s</b>");
    // The number is the index of the last visible letter, not a count: 1 shows O and l, and the
    // transparent tail starts at index 2.
    const std::string partial = LocaleTextTypeWriter::Partial(chars, 1);
    EXPECT_EQ(partial, "Ol<color=#ffffff00>á <b>ás</b></color>");
    EXPECT_EQ(platform::RichText::PlainText(partial), "Olá ás") << "the whole text is laid out";
    const auto runs = platform::RichText::Parse(partial);
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[1].color->a, 0.0f);
}

}  // namespace
}  // namespace nightwall
