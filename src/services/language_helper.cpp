// Device language → language-table code, by the language's ISO 639 code.
#include "services/language_helper.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/host.h"

namespace nightwall {
namespace {

std::vector<std::string>& Languages() {
    static std::vector<std::string> languages;
    return languages;
}

// The languages the game has a code for, by ISO 639-1 code. Most codes are the ISO code itself;
// a few keep the older codes the tables are named by (Hebrew "iw", Indonesian "in", Belarusian
// "by", Serbo-Croatian "sh" for Serbian, Croatian and Bosnian, Norwegian "no" for both written forms).
constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
    {"af", "af"}, {"ar", "ar"}, {"eu", "eu"}, {"be", "by"}, {"bg", "bg"}, {"ca", "ca"}, {"cs", "cs"},
    {"da", "da"}, {"nl", "nl"}, {"en", "en"}, {"et", "et"}, {"fo", "fo"}, {"fi", "fi"}, {"fr", "fr"},
    {"de", "de"}, {"el", "el"}, {"he", "iw"}, {"iw", "iw"}, {"hu", "hu"}, {"is", "is"}, {"id", "in"},
    {"in", "in"}, {"it", "it"}, {"ja", "ja"}, {"ko", "ko"}, {"lv", "lv"}, {"lt", "lt"}, {"no", "no"},
    {"nb", "no"}, {"nn", "no"}, {"pl", "pl"}, {"pt", "pt"}, {"ro", "ro"}, {"ru", "ru"}, {"sr", "sh"},
    {"hr", "sh"}, {"bs", "sh"}, {"sh", "sh"}, {"sk", "sk"}, {"sl", "sl"}, {"es", "es"}, {"sv", "sv"},
    {"th", "th"}, {"tr", "tr"}, {"uk", "uk"}, {"vi", "vi"}, {"zh", "zh-cn"}, {"und", "rn"},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Traditional Chinese by script (Hant) or by region (Taiwan, Hong Kong, Macau).
bool IsTraditionalChinese(const std::string& rest) {
    for (std::string_view mark : {"hant", "tw", "hk", "mo"}) {
        std::size_t at = rest.find(mark);
        while (at != std::string::npos) {
            const bool starts = at == 0 || rest[at - 1] == '-';
            const bool ends = at + mark.size() == rest.size() || rest[at + mark.size()] == '-';
            if (starts && ends) return true;
            at = rest.find(mark, at + 1);
        }
    }
    return false;
}

}  // namespace

std::string LanguageHelper::CodeOfLanguageTag(std::string_view tag) {
    std::string t = Lower(tag);
    if (const std::size_t dot = t.find_first_of(".@"); dot != std::string::npos) t.resize(dot);  // "pt_BR.UTF-8"
    std::replace(t.begin(), t.end(), '_', '-');
    const std::size_t dash = t.find('-');
    const std::string language = t.substr(0, dash);
    const std::string rest = dash == std::string::npos ? std::string() : t.substr(dash + 1);
    if (language == "zh") return IsTraditionalChinese(rest) ? "zh-tw" : "zh-cn";
    for (const auto& [iso, code] : kCodes)
        if (language == iso) return std::string(code);
    return "en";
}

std::string LanguageHelper::GetLocaleCodeSystemLanguage() {
    if (!Languages().empty()) return CodeOfLanguageTag(Languages().front());
    const platform::Host* host = platform::Host::Active();
    const std::vector<std::string> device = host ? host->PreferredLanguages() : std::vector<std::string>{};
    return device.empty() ? "en" : CodeOfLanguageTag(device.front());
}

void LanguageHelper::SetPreferredLanguages(std::vector<std::string> languages) { Languages() = std::move(languages); }

const std::vector<std::string>& LanguageHelper::PreferredLanguages() { return Languages(); }

}  // namespace nightwall
