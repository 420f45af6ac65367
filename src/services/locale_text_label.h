// A text that shows one entry of the language table: its key and arguments are authored (or set
// by the screen that owns it), the current language's style wraps it, and it redraws itself when
// the table changes.
// Rule: it listens to the table only while enabled; enabled again after the language changed
// while it was off, it redraws at once (when it had been shown).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace platform {
class UiText;
}

namespace nightwall {

class LocaleTextStyleSetting;

struct LocaleTextLabelConfig {
    std::string text_key;
    std::vector<std::string> text_args;
    bool is_start_init = true;
    std::shared_ptr<const LocaleTextStyleSetting> style;
};

class LocaleTextLabel : public platform::Component {
public:
    void ShowTextWitKey(std::string key, std::vector<std::string> args = {});
    void ShowTextWitParams(std::vector<std::string> args);
    /// As ShowTextWitKey with one argument, written into the label's own lists: once they have
    /// room (ReserveArgs), showing allocates nothing beyond what the text itself needs.
    void ShowTextWitArg(std::string_view key, std::string_view arg);
    void ReserveArgs(std::size_t count) { text_args.reserve(count); }
    void ShowText();
    /// The style's format for the current language, or "{0}".
    std::string GetFormat() const;

    const std::string& textKey() const { return text_key; }
    const std::vector<std::string>& textArgs() const { return text_args; }
    bool isShowed() const { return is_showed; }
    platform::UiText* text() const { return text_; }
    void SetStyle(std::shared_ptr<const LocaleTextStyleSetting> s) { style = std::move(s); }

    void Configure(const LocaleTextLabelConfig& config);
    /// Registers "LocaleTextLabel": text_key, text_args, is_start_init, style (see
    /// LocaleTextStyleSetting). The object carries the UiText it writes.
    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLocaleChange();

    std::string text_key;
    std::vector<std::string> text_args;
    bool is_start_init = true;
    std::shared_ptr<const LocaleTextStyleSetting> style;
    bool is_showed = false;
    std::string text_locale;
    platform::UiText* text_ = nullptr;
    std::uint64_t listen_token_ = 0;
};

}  // namespace nightwall
