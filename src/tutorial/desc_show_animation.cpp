// The explanation's typewriter: a wait, then every frame the written characters followed by the
// rest in a transparent colour, then the plain text.
#include "tutorial/desc_show_animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/delay_to_invoke.h"
#include "core/indexed_format.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui_text.h"
#include "services/locale.h"

namespace nightwall {
namespace {

// Characters are code points: a mark put inside a multi-byte character would break the text.
std::vector<std::string> SplitCharacters(const std::string& text) {
    std::vector<std::string> out;
    for (const char c : text) {
        // In UTF-8 each byte after a character's first has the top bits 10. "é" is C3 A9: C3 opens
        // a new entry and A9 joins it, giving one string of two bytes.
        const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        // A continuation byte at the very start has no entry to join and gets its own.
        if (continuation && !out.empty())
            out.back() += c;
        else
            out.emplace_back(1, c);
    }
    return out;
}

}  // namespace

DescShowAnimation::DescShowAnimation(platform::UiText* text, std::string format)
    : Text(text), format_(std::move(format)) {}

// The routine works on this object's members, so it must not resume after the object is gone.
DescShowAnimation::~DescShowAnimation() { StopPlaying(); }

void DescShowAnimation::Init(const std::string& desc) {
    Reset();
    Desc = VESK::Locale::__(desc);
    DescList = SplitCharacters(Desc);
    CurrentList = DescList;
}

void DescShowAnimation::Reset() {
    StopPlaying();
    CurrentIndex = 0;
    visible_ = 0;
    if (Text) Text->SetText("");
}

void DescShowAnimation::Show() {
    // Showing again during a writing starts over from the first character.
    StopPlaying();
    if (!Text) {
        platform::Log::Error("DescShowAnimation has no text to write into");
        return;
    }
    playCoro = DelayToInvoke::StartRoutine(Play());
}

bool DescShowAnimation::IsPlaying() const {
    return Text && playCoro.IsRunning();
}

float DescShowAnimation::EachSeconds() const {
    if (DescList.empty()) return kMaxEach;
    // Up to 40 characters take 0.0125 s each; beyond that they share 0.5 s, so 100 characters take
    // 0.005 s each. The empty case above avoids dividing by zero.
    return std::min(kMaxEach, kWhole / static_cast<float>(DescList.size()));
}

void DescShowAnimation::StopPlaying() {
    DelayToInvoke::StopRoutine(playCoro);
}

platform::Routine DescShowAnimation::Play() {
    const platform::Time& time = Text->time();
    const double started = time.unscaledTime();
    const float each = EachSeconds();
    const int count = static_cast<int>(DescList.size());
    co_await platform::WaitUnscaledSeconds{kStartWait};
    // Read after the wait, so the wait does not count as writing time.
    const double written_from = time.unscaledTime();
    for (;;) {
        const double spend = time.unscaledTime() - written_from;
        // Derived from elapsed time, not from a frame count, so a slow frame catches up. At 0.0125
        // s each, 0 s gives index 0 and one visible character; 0.03 s gives 2.4, rounded up to 3,
        // and four visible.
        const int index = static_cast<int>(std::ceil(spend / each));
        if (index >= count) break;
        CurrentIndex = index;
        visible_ = index + 1;
        Write(Marked(index));
        co_await platform::NextFrame{};
    }
    CurrentIndex = count;
    visible_ = count;
    // The last write has no colour tags left in it.
    Write(Desc);
    platform::Log::Info("show length " + std::to_string(count) + " use time " +
                        ToLogText(time.unscaledTime() - started));
    // Drops its own handle, so that IsPlaying turns false and a later stop has no finished routine
    // to act on.
    playCoro = {};
}

void DescShowAnimation::Write(std::string text) { Text->SetText(IndexedFormat(format_, {text})); }

// For "abcd" and index 1 it gives "ab", the opening colour tag, "cd" and the closing tag. The
// index must be below the character count, which Play ensures by leaving its loop first.
std::string DescShowAnimation::Marked(int index) const {
    std::string s;
    for (int i = 0; i <= index; ++i) s += DescList[i];
    s += kHiddenHead;
    for (int i = index + 1; i < static_cast<int>(DescList.size()); ++i) s += DescList[i];
    s += kHiddenTail;
    return s;
}

}  // namespace nightwall
