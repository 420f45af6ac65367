// The typewriter of the tutorial's explanation: looks its text up by localization key and writes
// it character by character, the characters not yet written laid out but transparent, so the
// text never reflows. Rule: at most one writing at a time; a new Init or a Reset stops it and
// clears the text at once. It runs on unscaled time on the shared routine runner, so it writes
// while a lesson pauses the game, and any text is written within 0.5 s after a 0.2 s wait.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/routine.h"

namespace platform {
class UiText;
}

namespace nightwall {

class DescShowAnimation {
public:
    static constexpr float kStartWait = 0.2f;
    static constexpr float kMaxEach = 0.0125f;
    static constexpr float kWhole = 0.5f;
    static constexpr const char* kHiddenHead = "<color=#ffffff00>";
    static constexpr const char* kHiddenTail = "</color>";

    /// Made on the explanation's text; `format` is its style's format for the current language
    /// ("{0}" holds the text), "{0}" for a plain text.
    explicit DescShowAnimation(platform::UiText* text, std::string format = "{0}");
    ~DescShowAnimation();
    DescShowAnimation(const DescShowAnimation&) = delete;
    DescShowAnimation& operator=(const DescShowAnimation&) = delete;

    /// Reset(); the localized text of key `desc` becomes the text to write.
    void Init(const std::string& desc);
    /// Stops a running writing and clears the text.
    void Reset();
    /// The text has at least one character.
    bool HasDesc() const { return !DescList.empty(); }
    /// Starts writing the text (on DelayToInvoke's runner).
    void Show();

    // --- what it shows ------------------------------------------------------------------------
    bool IsPlaying() const;
    /// Characters visible now: 0 before the first written frame, all of them at the end.
    int VisibleCount() const { return visible_; }
    /// Seconds of unscaled time each character takes.
    float EachSeconds() const;
    const std::string& GetFormat() const { return format_; }
    void SetFormat(std::string format) { format_ = std::move(format); }

    platform::UiText* Text;
    /// The whole localized text, and it as characters (UTF-8 code points, one string each).
    std::string Desc;
    std::vector<std::string> DescList;
    std::vector<std::string> CurrentList;
    int CurrentIndex = 0;
    platform::RoutineHandle playCoro;

private:
    platform::Routine Play();
    void Write(std::string text);
    std::string Marked(int index) const;
    void StopPlaying();

    std::string format_;
    int visible_ = 0;
};

}  // namespace nightwall
