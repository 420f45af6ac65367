// The localized text component: lookup, style, redraw on a change of table.
#include "services/locale_text_label.h"

#include "platform/object_template.h"
#include "platform/scene_object.h"
#include "platform/ui_text.h"
#include "core/indexed_format.h"
#include "services/locale.h"
#include "services/locale_text_style_setting.h"

namespace nightwall {

// Looks up a key, wraps the result in the current language's style and writes it to the object's
// UiText. The ShowTextWit methods store their input and end in ShowText, so a later language
// change can redraw from what is stored. is_showed and text_locale decide whether that redraw is
// due: a label not shown yet stays untouched, and one already in the current language is not drawn
// again.
void LocaleTextLabel::Awake() { text_ = object().GetComponent<platform::UiText>(); }

void LocaleTextLabel::Start() {
    if (is_start_init && !is_showed) ShowText();
}

// A text meant to show from the start shows as soon as it is enabled, so no frame draws the
// authored English before the first frame's update.
void LocaleTextLabel::OnEnable() {
    if (is_start_init && !is_showed) ShowText();
    OnLocaleChange();
    // Added last, so a table load set off by the lookup above does not call back into this label
    // while it is drawing. The listener holds a bare this, which OnDisable takes off the list.
    listen_token_ = VESK::Locale::AddOnConfigChange([this] { OnLocaleChange(); });
}

void LocaleTextLabel::OnDisable() {
    VESK::Locale::RemoveOnConfigChange(listen_token_);
    // No listener ever has token 0, so disabling again removes nothing.
    listen_token_ = 0;
}

void LocaleTextLabel::OnLocaleChange() {
    if (is_showed && text_locale != VESK::Locale::CurrentLocale()) ShowText();
}

void LocaleTextLabel::ShowTextWitKey(std::string key, std::vector<std::string> args) {
    text_key = std::move(key);
    text_args = std::move(args);
    ShowText();
}

void LocaleTextLabel::ShowTextWitArg(std::string_view key, std::string_view arg) {
    text_key.assign(key);
    text_args.resize(1);
    text_args[0].assign(arg);
    ShowText();
}

void LocaleTextLabel::ShowTextWitParams(std::vector<std::string> args) {
    text_args = std::move(args);
    ShowText();
}

void LocaleTextLabel::ShowText() {
    is_showed = true;
    std::string s = VESK::Locale::__(text_key, text_args);
    // Read after the lookup, because the very first lookup replaces the initial "en" with the
    // device language.
    text_locale = VESK::Locale::CurrentLocale();
    std::string format;
    // A format of "[{0}]" turns "Oi" into "[Oi]". A language without a style leaves the text as it
    // is.
    if (style && style->TryGetFormat(text_locale, format)) s = IndexedFormat(format, {s});
    // Covers a show that comes before Awake has found the UiText.
    if (!text_) text_ = object().GetComponent<platform::UiText>();
    if (text_) text_->SetText(std::move(s));
}

std::string LocaleTextLabel::GetFormat() const {
    return style ? style->GetFormat(VESK::Locale::CurrentLocale()) : std::string("{0}");
}

void LocaleTextLabel::Configure(const LocaleTextLabelConfig& config) {
    text_key = config.text_key;
    text_args = config.text_args;
    is_start_init = config.is_start_init;
    style = config.style;
}

void LocaleTextLabel::RegisterType() {
    platform::ComponentRegistry::Register("LocaleTextLabel", [](const platform::FieldReader& r) {
        LocaleTextLabelConfig c;
        c.text_key = r.String("text_key", "");
        if (r.Has("text_args")) {
            for (const platform::FieldReader& a : r.Array("text_args")) {
                if (!a.node().is_string()) r.Fail("text_args", "must hold strings");
                c.text_args.push_back(a.node().get<std::string>());
            }
        }
        c.is_start_init = r.Bool("is_start_init", true);
        // Held by shared pointer, so labels configured from this spec share one style object.
        c.style = LocaleTextStyleSetting::Read(r, "style");
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<LocaleTextLabel, LocaleTextLabelConfig>>(c));
    });
}

}  // namespace nightwall
