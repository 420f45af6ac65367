// Per-language text styles: built once from the authored array.
#include "services/locale_text_style_setting.h"

#include "platform/object_template.h"

namespace nightwall {

// Turns authored head and tail strings into one finished format per language, so that showing a
// text costs a map lookup instead of joining tags. Read collects the styles, the constructor fills
// the map from them, and lookups use only the map. Changing Locale_style_array afterwards
// therefore does not change the formats.
std::string LocaleTextStyle::GetFormat() const {
    std::string format;
    for (const RichTextStyle& s : rich_styles) format += s.head;
    format += "{0}";
    // Styles with heads "(" and "[" and tails ")" and "]" give "([{0}])".
    for (auto it = rich_styles.rbegin(); it != rich_styles.rend(); ++it) format += it->tail;
    return format;
}

LocaleTextStyleSetting::LocaleTextStyleSetting(std::vector<LocaleTextStyle> styles) : Locale_style_array(std::move(styles)) {
    // If a language is listed twice, the later entry wins.
    for (const LocaleTextStyle& s : Locale_style_array) Locale_style_dic[s.Locale] = s.GetFormat();
}

bool LocaleTextStyleSetting::TryGetFormat(const std::string& local, std::string& format) const {
    auto it = Locale_style_dic.find(local);
    // Written on a miss too, which is why GetFormat can ignore the result.
    format = it == Locale_style_dic.end() ? "{0}" : it->second;
    return it != Locale_style_dic.end();
}

std::string LocaleTextStyleSetting::GetFormat(const std::string& local) const {
    std::string format;
    TryGetFormat(local, format);
    return format;
}

std::shared_ptr<const LocaleTextStyleSetting> LocaleTextStyleSetting::Read(const platform::FieldReader& r,
                                                                           const std::string& key) {
    if (!r.Has(key)) return nullptr;
    std::vector<LocaleTextStyle> styles;
    for (const platform::FieldReader& entry : r.Array(key)) {
        LocaleTextStyle style;
        style.Locale = entry.String("Locale");
        if (style.Locale.empty()) entry.Fail("Locale", "must name a language code");
        // An entry without rich_styles still names its language: its format is "{0}" and
        // TryGetFormat returns true.
        if (entry.Has("rich_styles"))
            for (const platform::FieldReader& rich : entry.Array("rich_styles"))
                style.rich_styles.push_back({rich.String("head", ""), rich.String("tail", "")});
        styles.push_back(std::move(style));
    }
    return std::make_shared<const LocaleTextStyleSetting>(std::move(styles));
}

}  // namespace nightwall
