// A localized text revealed letter by letter on real time (it runs while the game is paused).
// Rule: the whole text is laid out from the first frame: the letters not yet revealed are there
// in a transparent colour, so the lines never reflow as they appear.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/routine.h"

namespace platform {
class UiText;
}

namespace nightwall {

class LocaleTextStyleSetting;

struct LocaleTextTypeWriterConfig {
    std::shared_ptr<const LocaleTextStyleSetting> Style;
    float word_duration = 0.0125f;
    float whole_duration = 0.5f;
};

class LocaleTextTypeWriter : public platform::Component {
public:
    static constexpr const char* kHiddenHead = "<color=#ffffff00>";
    static constexpr const char* kHiddenTail = "</color>";

    /// Stops a running reveal and reveals the text of `key` with `args`; `callback` at the end.
    void Show(const std::string& key, std::vector<std::string> args = {}, std::function<void()> callback = {});
    bool IsPlaying() const { return static_cast<bool>(playCoro); }
    /// The text with characters 0..index shown and the rest transparent.
    static std::string Partial(const std::vector<std::string>& characters, int index);

    void Configure(const LocaleTextTypeWriterConfig& config) { config_ = config; }
    /// Registers "LocaleTextTypeWriter": Style, word_duration, whole_duration.
    static void RegisterType();

protected:
    void Awake() override;

private:
    platform::Routine Reveal(std::string text, std::function<void()> callback);
    void Write(const std::string& format, const std::string& body);

    LocaleTextTypeWriterConfig config_;
    platform::UiText* Text = nullptr;
    platform::RoutineHandle playCoro;
};

}  // namespace nightwall
