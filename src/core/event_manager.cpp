// Raising the game events: observer first, then the handlers, with nothing allocated on the way.
#include "core/event_manager.h"

#include <array>
#include <charconv>
#include <cstring>

#include "platform/log.h"

namespace nightwall {
namespace {

// Turns a raise into two synchronous steps: the observer gets the event's name and its integers,
// then the event's slot calls its handlers with the full typed arguments. The integers sit in a
// temporary array on the caller's stack and reach the observer as a span, so an observer that
// wants them later must copy them. A move change is also logged before either step.
template <std::size_t N>
void Notify(std::string_view name, const std::array<int, N>& args) {
    if (EventManager::observer) EventManager::observer(name, std::span<const int>(args));
}

void Notify(std::string_view name) {
    if (EventManager::observer) EventManager::observer(name, std::span<const int>());
}

// "OnMoveChange " + number, built on the stack: this runs on every move.
void LogMoveChange(int step_change_number) {
    if (!platform::Log::Enabled()) return;
    constexpr std::string_view kHead = "OnMoveChange ";
    // A 32-bit int needs at most 11 characters (-2147483648), so 12 after the head is enough and
    // the conversion cannot run out of room.
    char text[kHead.size() + 12];
    std::memcpy(text, kHead.data(), kHead.size());
    const auto end = std::to_chars(text + kHead.size(), text + sizeof(text), step_change_number).ptr;
    // No terminator is written, so the length is passed along: -1 gives "OnMoveChange -1", 15
    // characters.
    platform::Log::Warning(std::string_view(text, static_cast<std::size_t>(end - text)));
}

}  // namespace

void EventManager::OnHpChange(int hp, int hp_back) {
    Notify("OnHpChange", std::array<int, 2>{hp, hp_back});
    OnHpChangeEvent.Invoke(hp, hp_back);
}

void EventManager::OnMoveChange(int step_change_number, std::optional<platform::Vec2> anim_pos,
                                int combo) {
    LogMoveChange(step_change_number);
    // The position is skipped, so the combo is the observer's second number: a spent move without
    // a bonus arrives as {-1, 0}.
    Notify("OnMoveChange", std::array<int, 2>{step_change_number, combo});
    OnMoveChangeEvent.Invoke(step_change_number, anim_pos, combo);
}

void EventManager::OnWaveChange(int wave_count, int dragon_mother_x_line) {
    Notify("OnWaveChange", std::array<int, 2>{wave_count, dragon_mother_x_line});
    OnWaveChangeEvent.Invoke(wave_count, dragon_mother_x_line);
}

void EventManager::OnWaveStart() {
    Notify("OnWaveStart");
    OnWaveStartEvent.Invoke();
}

void EventManager::OnDragonMotherShow() {
    Notify("OnDragonMotherShow");
    OnDragonMotherShowEvent.Invoke();
}

void EventManager::OnDragonMotherHit(int hp, int max_hp) {
    Notify("OnDragonMotherHit", std::array<int, 2>{hp, max_hp});
    OnDragonMotherHitEvent.Invoke(hp, max_hp);
}

void EventManager::OnDragonMotherWaveFinish() {
    Notify("OnDragonMotherWaveFinish");
    OnDragonMotherWaveFinishEvent.Invoke();
}

void EventManager::OnNoTouchWarning(platform::Vec2 input_pos) {
    // The observer gets an empty span here; the touch position reaches the handlers alone.
    Notify("OnNoTouchWarning");
    OnNoTouchWarningEvent.Invoke(input_pos);
}

void EventManager::OnPropNumberChange(int prop_id) {
    Notify("OnPropNumberChange", std::array<int, 1>{prop_id});
    OnPropNumberChangeEvent.Invoke(prop_id);
}

void EventManager::OnPropNumberAdd(int prop_id, int add) {
    Notify("OnPropNumberAdd", std::array<int, 2>{prop_id, add});
    OnPropNumberAddEvent.Invoke(prop_id, add);
}

void EventManager::OnCoinAdd(int add) {
    Notify("OnCoinAdd", std::array<int, 1>{add});
    OnCoinAddEvent.Invoke(add);
}

void EventManager::OnCoinFresh() {
    Notify("OnCoinFresh");
    OnCoinFreshEvent.Invoke();
}

// Slots are listed by hand, so a new event must be added here or its handlers survive the
// clearing. When called from a handler, the slot being raised just marks its entries removed and
// drops them once the raise ends. Token counters keep running, so a token from before the clearing
// cannot remove a handler added after it.
void EventManager::ClearAll() {
    OnHpChangeEvent.Clear();
    OnMoveChangeEvent.Clear();
    OnWaveChangeEvent.Clear();
    OnWaveStartEvent.Clear();
    OnDragonMotherShowEvent.Clear();
    OnDragonMotherHitEvent.Clear();
    OnDragonMotherWaveFinishEvent.Clear();
    OnNoTouchWarningEvent.Clear();
    OnPropNumberChangeEvent.Clear();
    OnPropNumberAddEvent.Clear();
    OnCoinAddEvent.Clear();
    OnCoinFreshEvent.Clear();
    observer = nullptr;
}

}  // namespace nightwall
