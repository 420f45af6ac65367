// Per-language rich-text wrapping of a shown text: for each language a list of head and tail
// strings (opening and closing tags) that nest around the text, as a format with "{0}".
// Rule: a language the setting does not name gets "{0}" (the text as it is).
//
//   "style": [{"Locale": "pt", "rich_styles": [{"head": "<b>", "tail": "</b>"}]}]
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class FieldReader;
}

namespace nightwall {

struct RichTextStyle {
    std::string head;
    std::string tail;
};

struct LocaleTextStyle {
    std::string Locale;
    std::vector<RichTextStyle> rich_styles;
    /// Every head in order, "{0}", then every tail in reverse order, so the tags nest.
    std::string GetFormat() const;
};

class LocaleTextStyleSetting {
public:
    explicit LocaleTextStyleSetting(std::vector<LocaleTextStyle> styles);

    bool TryGetFormat(const std::string& local, std::string& format) const;
    std::string GetFormat(const std::string& local) const;

    /// Reads the array under `key` of an authored component; none when the key is absent.
    static std::shared_ptr<const LocaleTextStyleSetting> Read(const platform::FieldReader& r, const std::string& key);

    std::vector<LocaleTextStyle> Locale_style_array;
    std::map<std::string, std::string> Locale_style_dic;
};

}  // namespace nightwall
