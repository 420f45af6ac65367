// The language table: loaded from the locales folder on first use, looked up by key.
#include "services/locale.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/indexed_format.h"
#include "platform/content_dirs.h"
#include "platform/log.h"
#include "services/language_helper.h"

namespace nightwall::VESK {
namespace {

// Keeps one table of texts in a process-wide state and answers lookups from it. Every load goes
// through InitConfig, whether the first lookup or a setter asks for it: the old table is dropped,
// the current language is tried, then the default, and only then are the listeners called, so they
// can look up texts at once. From then on a table is present, even if empty, and Translate relies
// on that. No lock guards the state, so calls must stay on one thread.
constexpr const char* kDefaultLocal = "en";

std::string DefaultPath() {
    return (platform::ContentDirs::Find("NIGHTWALL_ASSETS", "assets", NIGHTWALL_ASSETS_DIR) / "locales").string() + "/";
}

struct LocaleState {
    // No value means not loaded yet; an empty map means loaded with nothing found. The transparent
    // comparator lets find take a string_view without building a string.
    std::optional<std::map<std::string, std::string, std::less<>>> config;
    std::string currentLocale = kDefaultLocal;
    std::string localePath;
    bool isLoggingMissing = true;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> onConfigChange;
    // Incremented before use, so tokens start at 1 and a holder can keep 0 for no listener.
    std::uint64_t lastToken = 0;
};

LocaleState& State() {
    static LocaleState state;
    return state;
}

const std::string& LocalePath() {
    LocaleState& s = State();
    if (s.localePath.empty()) s.localePath = DefaultPath();
    return s.localePath;
}

std::optional<std::string> ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only string members count: a table of anything else yields nothing.
std::optional<std::map<std::string, std::string, std::less<>>> ParseTable(const std::string& text) {
    // The last two arguments turn exceptions off and allow comments, so broken JSON comes back as
    // a discarded value instead of throwing.
    const nlohmann::json node = nlohmann::json::parse(text, nullptr, false, true);
    if (node.is_discarded() || !node.is_object()) return std::nullopt;
    std::map<std::string, std::string, std::less<>> table;
    for (const auto& [key, value] : node.items())
        if (value.is_string()) table.emplace(key, value.get<std::string>());
    // A table without a single text counts as a failure, which sends InitConfig on to the default
    // language.
    if (table.empty()) return std::nullopt;
    return table;
}

}  // namespace

std::string Locale::__(std::string_view key, std::initializer_list<std::string_view> args) {
    return Translate(key, std::span<const std::string_view>(args.begin(), args.size()));
}

std::string Locale::__(std::string_view key, std::span<const std::string> args) {
    // The table's entries take at most a handful of arguments.
    constexpr std::size_t kMaxArgs = 8;
    std::string_view views[kMaxArgs];
    // Further arguments are dropped: of ten given, eight are used. The views point into args, so
    // no string is copied.
    const std::size_t n = std::min(args.size(), kMaxArgs);
    for (std::size_t i = 0; i < n; ++i) views[i] = args[i];
    return Translate(key, std::span<const std::string_view>(views, n));
}

std::string Locale::Translate(std::string_view key, std::span<const std::string_view> args) {
    LocaleState& s = State();
    // The game never sets the language itself: the first lookup loads the device's.
    if (!s.config) {
        s.currentLocale = LanguageHelper::GetLocaleCodeSystemLanguage();
        InitConfig();
    }
    // Without arguments the stored text is returned as it is, and any braces in it stay untouched.
    if (auto it = s.config->find(key); it != s.config->end())
        return args.empty() ? it->second : IndexedFormat(it->second, args);
    if (!s.isLoggingMissing) return std::string(key);
    platform::Log::Warning("Missing translation for:" + std::string(key));
    return IndexedFormat(key, args);
}

void Locale::Configure(const std::string* localePath, const std::string* newLocale, bool logMissing) {
    LocaleState& s = State();
    s.isLoggingMissing = logMissing;
    s.localePath = localePath ? *localePath : DefaultPath();
    // Path and language are both set before the one InitConfig call, so the listeners are called
    // once and never see a half-changed setting.
    s.currentLocale = newLocale ? *newLocale : LanguageHelper::GetLocaleCodeSystemLanguage();
    InitConfig();
}

void Locale::SetLocale(const std::string& newLocale) {
    State().currentLocale = newLocale;
    InitConfig();
}

void Locale::SetPath(const std::string& localePath) {
    State().localePath = localePath;
    InitConfig();
}

const std::string& Locale::CurrentLocale() { return State().currentLocale; }

std::uint64_t Locale::AddOnConfigChange(std::function<void()> listener) {
    LocaleState& s = State();
    s.onConfigChange.emplace_back(++s.lastToken, std::move(listener));
    return s.lastToken;
}

void Locale::RemoveOnConfigChange(std::uint64_t token) {
    std::erase_if(State().onConfigChange, [token](const auto& entry) { return entry.first == token; });
}

void Locale::ResetForTests() {
    LocaleState& s = State();
    auto listeners = std::move(s.onConfigChange);  // components still alive keep their tokens valid
    // Kept so that a new listener cannot get a token an old one still holds: if 3 was the last one
    // given, the next is 4.
    const std::uint64_t last = s.lastToken;
    s = LocaleState{};
    s.onConfigChange = std::move(listeners);
    s.lastToken = last;
}

void Locale::InitConfig() {
    LocaleState& s = State();
    const std::string path = LocalePath() + s.currentLocale;
    platform::Log::Warning("localconfig path is :" + path);
    s.config.reset();
    // If xx.json is missing, en.json is loaded but currentLocale stays "xx", so callers of
    // CurrentLocale still see the language that was asked for.
    if (!LoadTable(path)) LoadTable(LocalePath() + kDefaultLocal);
    if (!s.config) s.config.emplace();  // no table at all: every key reads as itself
    // A listener may add or remove listeners: call the ones present now, from a copy.
    const auto listeners = s.onConfigChange;
    for (const auto& [token, listener] : listeners)
        if (listener) listener();
}

// Takes the path without its extension. On failure config is left as it was, which is empty here
// because InitConfig has just reset it.
bool Locale::LoadTable(const std::string& path) {
    const std::optional<std::string> text = ReadText(path + ".json");
    if (!text) {
        platform::Log::Warning("config Text is null will load default");
        return false;
    }
    auto table = ParseTable(*text);
    if (!table) {
        platform::Log::Warning("config is null will load default");
        return false;
    }
    State().config = std::move(*table);
    return true;
}

}  // namespace nightwall::VESK
