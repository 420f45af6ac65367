// The browser preferences store: the item format, the write-through and the fault policy.
// Rule: no fault stops play; the values in memory are the truth, the browser's storage catches up.
#include "platform/browser_prefs_store.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/log.h"

namespace platform {
namespace {

// True for text a JavaScript string carries unchanged: well-formed UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF) without a NUL.
bool IsPlainText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        std::uint32_t code = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (char b : bytes) {
        const auto v = static_cast<unsigned char>(b);
        hex += kDigits[v >> 4];
        hex += kDigits[v & 0x0F];
    }
    return hex;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool FromHex(std::string_view hex, std::string& bytes) {
    if (hex.size() % 2 != 0) return false;
    bytes.clear();
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>((high << 4) | low);
    }
    return true;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// strtof rather than from_chars: the browser's C++ library has no floating-point from_chars.
std::optional<float> ParseFloat(std::string_view text) {
    if (text.empty() || text.front() == ' ') return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

std::string ItemKey(std::string_view key) {
    return std::string(BrowserPrefsStore::kKeyPrefix) + std::string(key);
}

const char* KindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "a whole number";
        case PrefKind::Float:
            return "a number";
        case PrefKind::String:
            return "a text";
    }
    return "a value";
}

// The seconds of an aside copy's name ("nightwall-aside:<seconds>:<key>"); -1 for a name of
// another form, which goes first when the oldest are removed.
std::int64_t AsideSeconds(std::string_view name) {
    name.remove_prefix(BrowserPrefsStore::kAsidePrefix.size());
    std::int64_t seconds = -1;
    const auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), seconds);
    if (ec != std::errc() || ptr == name.data() + name.size() || *ptr != ':') return -1;
    return seconds;
}

}  // namespace

std::string BrowserPrefsStore::Encode(const PrefValue& value) {
    switch (KindOf(value)) {
        case PrefKind::Int:
            return "i:" + std::to_string(std::get<int>(value));
        case PrefKind::Float: {
            // Nine significant digits bring every float back bit for bit.
            char text[32];
            std::snprintf(text, sizeof text, "%.9g", static_cast<double>(std::get<float>(value)));
            return std::string("f:") + text;
        }
        case PrefKind::String: {
            const std::string& text = std::get<std::string>(value);
            return IsPlainText(text) ? "s:" + text : "x:" + ToHex(text);
        }
    }
    return {};
}

bool BrowserPrefsStore::Decode(std::string_view text, PrefValue& value) {
    if (text.size() < 2 || text[1] != ':') return false;
    const std::string_view body = text.substr(2);
    switch (text[0]) {
        case 'i':
            if (const std::optional<int> v = ParseInt(body)) value.emplace<int>(*v);
            else return false;
            return true;
        case 'f':
            if (const std::optional<float> v = ParseFloat(body)) value.emplace<float>(*v);
            else return false;
            return true;
        case 's':
            value.emplace<std::string>(body);
            return true;
        case 'x':
            return FromHex(body, value.emplace<std::string>());
        default:
            return false;
    }
}

BrowserPrefsStore::BrowserPrefsStore(BrowserStorage& storage, std::int64_t now_seconds)
    : storage_(storage) {
    Load(now_seconds);
}

void BrowserPrefsStore::Load(std::int64_t now_seconds) {
    now_seconds_ = now_seconds;
    std::optional<BrowserStorage::Items> items = storage_.ItemsWithPrefix(kKeyPrefix);
    if (!items) {
        memory_only_ = true;
        Warn("prefs store: the browser's storage cannot be read; keeping preferences in memory "
             "only for this session");
        return;
    }
    for (auto& [item_key, text] : *items) {
        const std::string key = item_key.substr(kKeyPrefix.size());
        PrefValue value;
        if (text.size() > kLongestValue) {
            SetAside(key, text, "is longer than any value the game writes (" + std::to_string(text.size()) + " bytes)");
        } else if (Decode(text, value)) {
            cache_.Put(key, std::move(value));
        } else {
            SetAside(key, text, "is unreadable");
        }
    }
    if (faults_ > kMostNamedFaults)
        Warn("prefs store: " + std::to_string(faults_ - kMostNamedFaults) +
             " more unreadable items were kept aside the same way");
    PruneAsideCopies();
}

int BrowserPrefsStore::GetInt(std::string_view key, int default_value) const {
    return ReadsAs(key, PrefKind::Int) ? cache_.GetInt(key, default_value) : default_value;
}

float BrowserPrefsStore::GetFloat(std::string_view key, float default_value) const {
    return ReadsAs(key, PrefKind::Float) ? cache_.GetFloat(key, default_value) : default_value;
}

std::string BrowserPrefsStore::GetString(std::string_view key, std::string_view default_value) const {
    return ReadsAs(key, PrefKind::String) ? cache_.GetString(key, default_value) : std::string(default_value);
}

// A value of another kind than its reader asks for was not written by this game for that key: a
// coin count stored as a text would otherwise read as no coins, silently, at every start.
bool BrowserPrefsStore::ReadsAs(std::string_view key, PrefKind kind) const {
    const PrefValue* value = cache_.Find(key);
    if (!value || KindOf(*value) == kind) return true;
    SetAside(std::string(key), StoredText(key, *value),
             std::string("holds ") + KindName(KindOf(*value)) + " where the game reads " + KindName(kind));
    // Only the copy in memory forgets it (the store itself is never const); the item already went.
    const_cast<MemoryPrefsStore&>(cache_).DeleteKey(key);
    return false;
}

void BrowserPrefsStore::KeepAside(std::string_view key, const std::string& why) {
    const PrefValue* value = cache_.Find(key);
    if (!value) return;
    SetAside(std::string(key), StoredText(key, *value), why);
    cache_.DeleteKey(key);
    dirty_.erase(std::string(key));
}

// The item's text as the browser holds it ("f:NaN" stays so, not "f:nan"); a rare path, when a
// value is found unusable after the load, so it asks the storage rather than keep every text twice.
std::string BrowserPrefsStore::StoredText(std::string_view key, const PrefValue& value) const {
    const std::string item = ItemKey(key);
    if (std::optional<BrowserStorage::Items> items = storage_.ItemsWithPrefix(item))
        for (auto& [name, text] : *items)
            if (name == item) return std::move(text);
    return Encode(value);
}

// The unreadable text moves out of the way, so the key starts fresh, but stays for a later look.
void BrowserPrefsStore::SetAside(const std::string& key, const std::string& text, const std::string& why) const {
    const std::string aside = std::string(kAsidePrefix) + std::to_string(now_seconds_) + ":" + key;
    const bool kept = !memory_only_ && storage_.SetItem(aside, text);
    if (!memory_only_ && kept) storage_.RemoveItem(ItemKey(key));
    if (++faults_ > kMostNamedFaults) return;
    const std::string shown = text.substr(0, 40) + (text.size() > 40 ? "..." : "");
    const std::string message = "prefs store: the stored value of " + key + " " + why + " (\"" + shown + "\"); " +
                                (kept ? "kept it aside as " + aside : "could not keep it aside") +
                                " and started it on its default";
    Log::Warning(message);
    storage_.Warn(message);
}

// The newest copies stay: a page that met thousands of broken items keeps a sample, not all.
void BrowserPrefsStore::PruneAsideCopies() {
    std::optional<BrowserStorage::Items> copies = storage_.ItemsWithPrefix(kAsidePrefix);
    if (!copies || copies->size() <= kMostAsideCopies) return;
    std::vector<std::pair<std::int64_t, std::string>> named;
    named.reserve(copies->size());
    for (auto& [name, text] : *copies) named.emplace_back(AsideSeconds(name), std::move(name));
    std::sort(named.begin(), named.end(), std::greater<>());
    for (std::size_t i = kMostAsideCopies; i < named.size(); ++i) storage_.RemoveItem(named[i].second);
}

// Writes this key and every key an earlier refused write left behind; each item stands alone, so
// the order they go in does not matter.
void BrowserPrefsStore::Persist(std::string_view key) {
    if (memory_only_) return;
    dirty_.emplace(key);
    for (auto it = dirty_.begin(); it != dirty_.end();) {
        if (!Write(*it)) {
            if (!write_failing_) {
                write_failing_ = true;
                Warn("prefs store: the browser refused a write (storage full or disabled); "
                     "keeping changes in memory and retrying with the next write");
            }
            return;
        }
        it = dirty_.erase(it);
    }
    if (write_failing_) {
        write_failing_ = false;
        Log::Info("prefs store: writes reach the browser's storage again");
    }
}

bool BrowserPrefsStore::Write(std::string_view key) {
    const PrefValue* value = cache_.Find(key);
    if (!value) return storage_.RemoveItem(ItemKey(key));
    return storage_.SetItem(ItemKey(key), Encode(*value));
}

void BrowserPrefsStore::Warn(const std::string& message) {
    Log::Warning(message);
    storage_.Warn(message);
}

}  // namespace platform
