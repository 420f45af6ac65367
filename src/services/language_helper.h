// The device's language as the code of its language table. The device's host reports the user's
// preferred languages (platform::Host::PreferredLanguages: "pt-BR", "en", "zh-Hant"...), unless
// languages were set here (the drivers' --lang); the first of them is the system language.
// Rule: any language the game knows no code for reads as "en", and so does a device that reports
// none; the code says which table to try, not that the table exists (the lookup falls back).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nightwall {

class LanguageHelper {
public:
    /// The code of the device language ("pt", "zh-cn", "iw"...), or "en": of the languages set
    /// here, else of the active host's.
    static std::string GetLocaleCodeSystemLanguage();
    /// The code for one reported language tag (BCP 47 such as "pt-BR", or a POSIX locale such as
    /// "pt_BR.UTF-8"); "en" for a language without one.
    static std::string CodeOfLanguageTag(std::string_view tag);
    /// What the host reports, most preferred first.
    static void SetPreferredLanguages(std::vector<std::string> languages);
    static const std::vector<std::string>& PreferredLanguages();
};

}  // namespace nightwall
