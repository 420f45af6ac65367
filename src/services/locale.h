// Text lookup by key in the table of the current language: assets/locales/<code>.json, one JSON
// object of key → text. The keys are the English texts themselves, so a missing entry still
// reads as English. Rule: the table is loaded once, at the first lookup, and again only when the
// language or the folder changes; a missing or broken file falls back to "en", and a missing key
// gives the key back (with a warning when missing keys are logged).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace nightwall::VESK {

class Locale {
public:
    /// The text of `key`, its placeholders "{0}", "{1}"... filled with `args`.
    static std::string __(std::string_view key, std::initializer_list<std::string_view> args = {});
    static std::string __(std::string_view key, std::span<const std::string> args);
    /// Sets the folder (ending in '/'; none: the assets' locales folder) and the language (none:
    /// the device language, LanguageHelper::GetLocaleCodeSystemLanguage), and loads the table.
    static void Configure(const std::string* localePath, const std::string* newLocale, bool logMissing);
    static void SetLocale(const std::string& newLocale);
    static void SetPath(const std::string& localePath);
    static const std::string& CurrentLocale();
    static const std::string& GetLocale() { return CurrentLocale(); }
    /// Raised after every table load. Text components listen while enabled.
    static std::uint64_t AddOnConfigChange(std::function<void()> listener);
    static void RemoveOnConfigChange(std::uint64_t token);
    /// Forgets the table and the settings (tests).
    static void ResetForTests();

private:
    static std::string Translate(std::string_view key, std::span<const std::string_view> args);
    static void InitConfig();
    static bool LoadTable(const std::string& path);
};

}  // namespace nightwall::VESK
