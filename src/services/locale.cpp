// The language table: loaded from the locales folder on first use, looked up by key.
#include "services/locale.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "run/indexed_format.h"

namespace nightwall::VESK {
namespace {

// Holds one process-wide language table and answers lookups from it. A lookup that finds no table
// runs InitConfig, the same path the setters take: it builds a file name from folder and language,
// tries that file, then the default language, and settles for an empty table if both fail. The
// folder, the language, the table and the listener live in one shared state, which has no locking.
// The listener is called last, when the new table can already be read.
constexpr const char* kDefaultLocal = "en";

// A set, non-empty environment variable wins over the folder compiled in. The result ends in a
// slash because InitConfig appends the language code directly: "/data" gives "/data/locales/",
// then "/data/locales/en".
std::string DefaultPath() {
    if (const char* dir = std::getenv("NIGHTWALL_ASSETS"); dir && *dir) return std::string(dir) + "/locales/";
    return std::string(NIGHTWALL_ASSETS_DIR) + "/locales/";
}

struct LocaleState {
    // No value means nothing has been loaded yet; an empty map means loading was tried and found
    // nothing. The difference keeps a failed load from being repeated at each lookup. The
    // transparent comparator lets find take a string_view without building a string.
    std::optional<std::map<std::string, std::string, std::less<>>> config;
    std::string currentLocale = kDefaultLocal;
    std::string localePath;
    bool isLoggingMissing = true;
    std::function<void()> onConfigChange;
};

LocaleState& State() {
    static LocaleState state;
    return state;
}

// Fills an empty folder in on demand, so SetPath with an empty string also ends up at the default
// folder.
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
    // The arguments turn exceptions off and let comments in the JSON pass; a syntax error comes
    // back as a discarded value.
    const nlohmann::json node = nlohmann::json::parse(text, nullptr, false, true);
    if (node.is_discarded() || !node.is_object()) return std::nullopt;
    std::map<std::string, std::string, std::less<>> table;
    for (const auto& [key, value] : node.items())
        if (value.is_string()) table.emplace(key, value.get<std::string>());
    // A table without a usable entry counts as a failed load, so the caller moves on to the
    // default language.
    if (table.empty()) return std::nullopt;
    return table;
}

}  // namespace

std::string Locale::__(std::string_view key, std::initializer_list<std::string_view> args) {
    LocaleState& s = State();
    if (!s.config) InitConfig();
    if (auto it = s.config->find(key); it != s.config->end())
        return args.size() == 0 ? it->second : IndexedFormat(it->second, args);
    if (!s.isLoggingMissing) return std::string(key);
    platform::Log::Warning("Missing translation for:" + std::string(key));
    return IndexedFormat(key, args);
}

// Writes the fields directly and loads once; going through SetPath and SetLocale would load twice
// and call the listener twice.
void Locale::Configure(const std::string* localePath, const std::string* newLocale, bool logMissing) {
    LocaleState& s = State();
    s.isLoggingMissing = logMissing;
    s.localePath = localePath ? *localePath : DefaultPath();
    // Headless there is no device language: English, the language the keys are written in.
    s.currentLocale = newLocale ? *newLocale : kDefaultLocal;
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

void Locale::SetOnConfigChange(std::function<void()> listener) { State().onConfigChange = std::move(listener); }

void Locale::ResetForTests() { State() = LocaleState{}; }

void Locale::InitConfig() {
    LocaleState& s = State();
    const std::string path = LocalePath() + s.currentLocale;
    platform::Log::Warning("localconfig path is :" + path);
    // Dropped before loading, so entries of the previous language cannot survive a load that
    // fails. currentLocale keeps the requested code even when the default table is used.
    s.config.reset();
    if (!LoadTable(path)) LoadTable(LocalePath() + kDefaultLocal);
    if (!s.config) s.config.emplace();  // no table at all: every key reads as itself
    if (s.onConfigChange) s.onConfigChange();
}

// Replaces the shared table only after a full parse; on false it is left as it was, which lets
// InitConfig try the next file.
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
