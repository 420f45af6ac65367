// The typewriter: one write per newly revealed character, on unscaled time.
#include "services/locale_text_type_writer.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/rich_text.h"
#include "platform/scene.h"
#include "platform/ui_text.h"
#include "core/indexed_format.h"
#include "services/locale.h"
#include "services/locale_text_style_setting.h"

namespace nightwall {

// Reveals a text in a coroutine that works out from the elapsed time how far the text should be
// visible, so a slow frame catches up by revealing several characters at once. Show stops the
// earlier run, looks up the text and starts Reveal. Text and style are fetched once per run, so a
// language change midway does not mix two languages.
void LocaleTextTypeWriter::Awake() { Text = object().GetComponent<platform::UiText>(); }

void LocaleTextTypeWriter::Show(const std::string& key, std::vector<std::string> args, std::function<void()> callback) {
    StopRoutine(playCoro);
    playCoro = StartRoutine(Reveal(VESK::Locale::__(key, args), std::move(callback)));
}

std::string LocaleTextTypeWriter::Partial(const std::vector<std::string>& characters, int index) {
    std::string out;
    for (int i = 0; i < static_cast<int>(characters.size()); ++i) {
        out += characters[static_cast<std::size_t>(i)];
        // For a, b, c, d and index 1 the result is "ab", kHiddenHead, "cd", kHiddenTail. At the
        // last index nothing is left to hide and neither tag is added.
        if (i == index && i + 1 < static_cast<int>(characters.size())) out += kHiddenHead;
    }
    if (index + 1 < static_cast<int>(characters.size())) out += kHiddenTail;
    return out;
}

void LocaleTextTypeWriter::Write(const std::string& format, const std::string& body) {
    if (!Text) Text = object().GetComponent<platform::UiText>();
    if (Text) Text->SetText(IndexedFormat(format, {body}));
}

// The parameters are taken by value because the coroutine goes on after Show has returned, when
// references to its arguments would dangle.
platform::Routine LocaleTextTypeWriter::Reveal(std::string text, std::function<void()> callback) {
    const std::string format = config_.Style ? config_.Style->GetFormat(VESK::Locale::CurrentLocale()) : "{0}";
    const std::vector<std::string> characters = platform::RichText::Characters(text);
    const int count = static_cast<int>(characters.size());
    float each = config_.word_duration;
    // Long texts speed up to fit whole_duration: 100 characters in 0.5 seconds get 0.005 each.
    // Short ones are capped: 20 would get 0.025 and get 0.0125. word_duration counts only when
    // whole_duration is not positive.
    if (config_.whole_duration > 0.0f && count > 0) each = std::min(0.0125f, config_.whole_duration / static_cast<float>(count));
    // The division by each below needs a positive value.
    if (each <= 0.0f) each = 0.0125f;
    Write(format, Partial(characters, -1));
    co_await platform::WaitUnscaledSeconds{0.2f};
    const double start = time().unscaledTime();
    // No index can be -2, so the first pass through the loop always writes.
    int shown = -2;
    while (true) {
        const double spend = time().unscaledTime() - start;
        // With 0.0125 per character, 0.03 seconds is 2.4 steps and gives index 3. The 1e-6 keeps a
        // quotient a hair above 2 from jumping to 3.
        const int index = static_cast<int>(std::ceil(spend / each - 1e-6));
        if (index >= count - 1) break;
        if (index != shown) {
            Write(format, Partial(characters, index));
            shown = index;
        }
        co_await platform::NextFrame{};
    }
    Write(format, text);
    platform::Log::Info("show length " + std::to_string(count) + " use time " +
                        std::to_string(time().unscaledTime() - start));
    // Cleared before the callback, which may call Show again: clearing it afterwards would lose
    // the handle of the new run.
    playCoro = {};
    if (callback) callback();
}

void LocaleTextTypeWriter::RegisterType() {
    platform::ComponentRegistry::Register("LocaleTextTypeWriter", [](const platform::FieldReader& r) {
        LocaleTextTypeWriterConfig c;
        c.Style = LocaleTextStyleSetting::Read(r, "Style");
        c.word_duration = r.Float("word_duration", 0.0125f);
        c.whole_duration = r.Float("whole_duration", 0.5f);
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<LocaleTextTypeWriter, LocaleTextTypeWriterConfig>>(c));
    });
}

}  // namespace nightwall
