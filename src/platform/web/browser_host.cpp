// The browser host's questions to the page, each a small JavaScript function.
#include "platform/web/browser_host.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <emscripten.h>

namespace {

// layout: 0 width, 1 height, 2 top, 3 right, 4 bottom, 5 left (device pixels).
EM_JS(int, nw_page_layout, (int which), {
    const page = window.nightwallPage;
    if (!page) return which === 0 ? (Module.canvas ? Module.canvas.width : 1)
                      : which === 1 ? (Module.canvas ? Module.canvas.height : 1) : 0;
    const l = page.layout();
    return [l.width, l.height, l.top, l.right, l.bottom, l.left][which] | 0;
});

// A missing or zero ratio becomes 1.
EM_JS(double, nw_page_ratio, (), { return window.devicePixelRatio || 1; });

EM_JS(int, nw_page_hidden, (), { return document.hidden ? 1 : 0; });

EM_JS(void, nw_vibrate, (int milliseconds), {
    try {
        if (navigator.vibrate) navigator.vibrate(milliseconds);
    } catch (e) {
    }
});

EM_JS(int, nw_open_url, (const char* url, int length), {
    try {
        // The length goes along because a string_view need not end in a null byte.
        const opened = window.open(UTF8ToString(url, length), "_blank");
        // window.open gives null when the browser blocks the new tab, which is reported as a
        // failure.
        if (!opened) return 0;
        // Without this the opened page could reach the game's window through its opener.
        opened.opener = null;
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(char*, nw_languages, (), {
    const list = (navigator.languages && navigator.languages.length) ? navigator.languages
                 : [navigator.language || "en"];
    const text = list.join(",");
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Only an explicit false counts as offline; a browser that doesn't report the property is taken as
// online.
EM_JS(int, nw_online, (), { return navigator.onLine === false ? 0 : 1; });

// A random id kept with the page's storage; a fresh one per session when storage is refused.
EM_JS(char*, nw_device_id, (), {
    const key = "nightwall-device-id";
    let id = null;
    try {
        id = localStorage.getItem(key);
    } catch (e) {
    }
    if (!id) {
        // 16 random bytes become 32 hex digits; the padding keeps a byte such as 5 two digits
        // long, as "05".
        const bytes = new Uint8Array(16);
        crypto.getRandomValues(bytes);
        id = Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
        // When the write is refused, the id is still returned and serves this session.
        try {
            localStorage.setItem(key, id);
        } catch (e) {
        }
    }
    const size = lengthBytesUTF8(id) + 1;
    const out = _malloc(size);
    stringToUTF8(id, out, size);
    return out;
});

// Takes ownership of a buffer the page functions got from _malloc: the text is copied before the
// buffer is freed. Null gives an empty string, and freeing null does nothing.
std::string TakeString(char* raw) {
    std::string text = raw ? raw : "";
    std::free(raw);
    return text;
}

}  // namespace

namespace platform {

// The id is asked for once, here, so DeviceId returns the same value for this host's whole life,
// even when it could not be stored.
BrowserHost::BrowserHost(Host& inner) : inner_(inner), device_id_(TakeString(nw_device_id())) {}

PixelSize BrowserHost::ScreenSize() const { return {nw_page_layout(0), nw_page_layout(1)}; }

// The insets are filled as left, top, right, bottom, while the page's indices run top, right,
// bottom, left from 2; hence 5, 2, 3, 4.
SafeAreaInsets BrowserHost::SafeArea() const {
    return {nw_page_layout(5), nw_page_layout(2), nw_page_layout(3), nw_page_layout(4)};
}

bool BrowserHost::HasFocus() const { return nw_page_hidden() == 0; }

double BrowserHost::PixelRatio() const { return nw_page_ratio(); }

int BrowserHost::VibrationMilliseconds(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection:
            return 8;
        case HapticPattern::Light:
            return 12;
        case HapticPattern::Medium:
            return 25;
        case HapticPattern::Heavy:
            return 45;
    }
    // Reached only by a value outside the four patterns; the switch has no default case.
    return 0;
}

void BrowserHost::Vibrate(HapticPattern pattern) { nw_vibrate(VibrationMilliseconds(pattern)); }

bool BrowserHost::IsOpenableUrl(std::string_view url) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') break;
        // std::tolower is undefined for negative values, which a plain char can hold for bytes
        // above 127.
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Equal sizes mean no colon was found, so a bare "mailto" is refused.
    if (scheme.size() == url.size()) return false;
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

bool BrowserHost::OpenUrl(std::string_view url) {
    // Checked before the page is called, so a refused link never reaches window.open.
    if (!IsOpenableUrl(url)) return false;
    return nw_open_url(url.data(), static_cast<int>(url.size())) != 0;
}

std::vector<std::string> BrowserHost::PreferredLanguages() const {
    const std::string joined = TakeString(nw_languages());
    std::vector<std::string> languages;
    std::size_t start = 0;
    while (start <= joined.size()) {
        // Without a further comma, find gives npos and min turns it into the end of the text. For
        // "en-US,de" the first pass takes 0 to 5, the second 6 to 8, and start becomes 9, past the
        // size of 8, which ends the loop. Empty parts are skipped.
        const std::size_t comma = std::min(joined.find(',', start), joined.size());
        if (comma > start) languages.push_back(joined.substr(start, comma - start));
        start = comma + 1;
    }
    // Callers can rely on at least one language.
    if (languages.empty()) languages.push_back("en");
    return languages;
}

bool BrowserHost::IsNetworkReachable() const { return nw_online() != 0; }

}  // namespace platform
