// The in-game window: its parts, its events and its two routines.
#include "ui/ingame_page.h"

#include <string>

#include "platform/animator.h"
#include "platform/default_component_part.h"
#include "platform/fade_group.h"
#include "platform/particle_system.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/tween_manager.h"
#include "platform/ui_button.h"
#include "platform/ui_text.h"
#include "core/event_manager.h"
#include "services/audio_player.h"
#include "services/locale_text_label.h"
#include "ui/button_click.h"
#include "ui/i_game_run.h"
#include "ui/move_change_animation.h"
#include "ui/player_hp_head.h"
#include "ui/popup_manager.h"
#include "ui/prop_button.h"
#include "ui/prop_get_animation.h"
#include "ui/ui_part.h"
#include "ui/ui_space.h"
#include "ui/ui_templates.h"

namespace nightwall {

using platform::Ease;
using platform::Vec2;

namespace {

// Turns the run's events into what the player sees over the board: day banner, hearts, move count,
// prop buttons and the signs of the mother dragon. Init finds the parts, beforeShow subscribes,
// and Show draws the run's present state, after which the event handlers keep it current. Timed
// displays run as routines or tweens whose handles are members, so that a new one can replace the
// old and afterDismiss can end them. The run is fetched through IGameRun::Get() where it is needed
// and may be null.
constexpr float kPropDayX = 160.0f;
// The two holders mirror each other: by day the left one sits at 160 and the right at -160, by
// night the left at -120 and the right at 120.
constexpr float kPropNightX = 120.0f;
constexpr float kArrowHop = 0.25f;   // tiles
constexpr float kArrowDrop = 0.8f;   // tiles below the cell
constexpr int kMarkerRow = 6;        // the bottom row of the ground

// Plays from time 0, so a banner that is still running starts over. An object without an animator
// is simply shown.
void Play(platform::SceneObject* o, const char* state) {
    if (!o) return;
    o->SetActive(true);
    if (auto* anim = o->GetComponent<platform::Animator>()) anim->Play(state, 0.0f);
}

void Hide(platform::SceneObject* o) {
    if (o) o->SetActive(false);
}

}  // namespace

void IngamePage::Init() {
    UIWindowBase::Init();
    platform::SceneObject& root = object();
    day_anim = FindPart(root, "DayBanner");
    day_text = PartOf<LocaleTextLabel>(root, "DayCaption");
    day_text1 = PartOf<platform::UiText>(root, "DayNumber");
    dragon_mother_anim = FindPart(root, "MotherWarning");
    dragon_mother_arrow = FindPart(root, "MotherArrow");
    dragon_mother_slider = FindPart(root, "MotherHpBar");
    slider_fill = FindPart(root, "MotherHpFill");
    wave_finish_anim = FindPart(root, "WaveFinishBanner");
    wave_text = PartOf<platform::UiText>(root, "WaveNumber");
    do_not_touch_anim = FindPart(root, "Warning");
    do_not_touch_eff = FindPart(root, "WarningEffect");
    hpHead_ = PartOf<PlayerHpHead>(root, "Hearts");
    moveChangeAnim_ = PartOf<MoveChangeAnimation>(root, "MoveBlocker");
    prop_get_animation = PartOf<PropGetAnimation>(root, "PropGetAnimation");
    step_icon_trans = FindPart(root, "StepIcon");
    step_text = PartOf<platform::UiText>(root, "StepText");
    prop_left = FindPart(root, "PropLeft");
    prop_right = FindPart(root, "PropRight");
    // These parts appear on events or from Show, so they start hidden whatever state the layout
    // was saved in.
    for (auto* o : {day_anim, wave_finish_anim, do_not_touch_anim, do_not_touch_eff, dragon_mother_anim, dragon_mother_arrow})
        Hide(o);
    if (const platform::ObjectTemplate* select = UiTemplates::Find(kSelectTemplate)) {
        dragon_mother_select = scene().Instantiate(*select);  // in the world, over the board
        dragon_mother_select->SetActive(false);
    }
    HideSlider();
    if (moveChangeAnim_) {
        moveChangeAnim_->Init(root);
        // The step text follows the move animation's own count, not the raw move event, so both
        // show the same number.
        moveChangeAnim_->OnMoveChangeEvent = [this](int moves) { showStep(moves); };
    }
    if (prop_get_animation) {
        prop_get_animation->SetButtons(PartOf<PropButton>(root, "SwapButton"), PartOf<PropButton>(root, "BombButton"));
        prop_get_animation->Hide();
    }
    ButtonClick::Bind(PartOf<platform::UiButton>(root, "PauseButton"), [this] { OnPauseBtnClick(); });
}

void IngamePage::beforeShow(const ParameterDictionary& parameter) {
    UIWindowBase::beforeShow(parameter);
    IGameRun* run = IGameRun::Get();
    // The starting count is set before Subscribe, so that later move events are applied on top of
    // it.
    if (moveChangeAnim_) moveChangeAnim_->InitMoves(run ? run->CurrentMoves() : 0);
    Subscribe();
}

void IngamePage::Show(const ParameterDictionary& parameter, UiAction beforeShowCallback, UiAction afterShowCallback) {
    UIWindowBase::Show(parameter, std::move(beforeShowCallback), std::move(afterShowCallback));
    IGameRun* run = IGameRun::Get();
    // Without a run the page shows day 1.
    showDay(run ? run->WaveCount() : 1);
    initDragonMotherWaveStatus();
    if (hpHead_ && run) hpHead_->Init(run->Hp(), run->HpBack());
    showStep(moveChangeAnim_ ? moveChangeAnim_->CurrentMove() : 0);
    // Puts the holders in place at once, without a slide; a run that cannot step, or no run, gives
    // the night places.
    placeProp(run && run->CanStep());
    // A stopped routine does not reach its own Hide, so the warning is hidden here by hand.
    StopRoutine(do_not_touch_coro);
    Hide(do_not_touch_anim);
}

void IngamePage::afterShow(const ParameterDictionary& parameter) { UIWindowBase::afterShow(parameter); }

// The page's routines stopped with it; what they would have hidden goes now, so a run left in
// the middle of a banner leaves nothing of it over the next one.
void IngamePage::afterDismiss(const ParameterDictionary& parameter) {
    UIWindowBase::afterDismiss(parameter);
    Unsubscribe();
    // The arrow's sequence loops without end, so nothing else would stop it after the page has
    // gone.
    stopArrow();
    StopRoutine(announce_coro);
    StopRoutine(wave_finish_coro);
    for (auto* o : {dragon_mother_select, dragon_mother_anim, wave_finish_anim}) Hide(o);
}

// The handlers hold a plain pointer to the page, so they must also be removed when it is destroyed
// without a dismissal.
void IngamePage::OnDestroy() { Unsubscribe(); }

// Drops the old handlers first, so showing the page twice in a row does not make it answer each
// event twice. The index given to each event here must match the one in Unsubscribe, and a new
// event needs a line in both.
void IngamePage::Subscribe() {
    Unsubscribe();
    tokens_[0] = EventManager::OnMoveChangeEvent.Add([this](int change, std::optional<Vec2> pos, int combo) {
        if (moveChangeAnim_) moveChangeAnim_->OnMoveChange(change, pos, combo);
    });
    tokens_[1] = EventManager::OnHpChangeEvent.Add([this](int hp, int back) {
        if (hpHead_) hpHead_->OnHpChange(hp, back);
    });
    tokens_[2] = EventManager::OnWaveChangeEvent.Add([this](int wave, int line) { OnWaveChange(wave, line); });
    tokens_[3] = EventManager::OnWaveStartEvent.Add([this] { OnWaveStart(); });
    tokens_[4] = EventManager::OnDragonMotherShowEvent.Add([this] { OnDragonMotherShow(); });
    tokens_[5] = EventManager::OnDragonMotherHitEvent.Add([this](int hp, int max) { OnDragonMotherHit(hp, max); });
    tokens_[6] = EventManager::OnDragonMotherWaveFinishEvent.Add([this] { OnDragonMotherFinish(); });
    tokens_[7] = EventManager::OnNoTouchWarningEvent.Add([this](Vec2 p) { OnNoTouchWarning(p); });
    tokens_[8] = EventManager::OnPropNumberAddEvent.Add([this](int id, int add) { OnPropNumberAdd(id, add); });
}

void IngamePage::Unsubscribe() {
    EventManager::OnMoveChangeEvent.Remove(tokens_[0]);
    EventManager::OnHpChangeEvent.Remove(tokens_[1]);
    EventManager::OnWaveChangeEvent.Remove(tokens_[2]);
    EventManager::OnWaveStartEvent.Remove(tokens_[3]);
    EventManager::OnDragonMotherShowEvent.Remove(tokens_[4]);
    EventManager::OnDragonMotherHitEvent.Remove(tokens_[5]);
    EventManager::OnDragonMotherWaveFinishEvent.Remove(tokens_[6]);
    EventManager::OnNoTouchWarningEvent.Remove(tokens_[7]);
    EventManager::OnPropNumberAddEvent.Remove(tokens_[8]);
    // Zeroed so that a token is not used again for a handler already removed; a repeated call
    // passes 0 to Remove.
    for (EventToken& t : tokens_) t = 0;
}

void IngamePage::showDay(int wave) {
    const std::string n = std::to_string(wave);
    if (day_text) day_text->ShowTextWitParams({n});
    if (day_text1) day_text1->SetText(n);
    Play(day_anim, "day_show");  // the banner's clip hides it at its end
}

void IngamePage::showStep(int moves) {
    // A negative count is shown as 0.
    if (step_text) step_text->SetText(std::to_string(moves < 0 ? 0 : moves));
}

// --- the mother dragon's column ------------------------------------------------------------------

Vec2 IngamePage::CellPosition(int line, float drop_tiles) const {
    // Gives the point below the middle of the column's marker row in world units: with a tile size
    // of 1.5, a drop of 0.8 tiles lowers it by 1.2. Without a run it is a default Vec2.
    IGameRun* run = IGameRun::Get();
    if (!run) return {};
    return run->CellWorldPosition(line, kMarkerRow) + Vec2{0.0f, -drop_tiles * run->TileSize()};
}

// Sets the signs for a page shown while a wave is already set: the arrow appears at once, without
// the announcement that OnWaveChange plays.
void IngamePage::initDragonMotherWaveStatus() {
    IGameRun* run = IGameRun::Get();
    next_dragon_mother_line = run ? run->GetCurrentWaveDragonMotherLine(run->WaveCount()) : -1;
    if (next_dragon_mother_line == -1) {
        stopArrow();
        Hide(dragon_mother_arrow);
    } else if (dragon_mother_arrow) {
        dragon_mother_arrow->SetActive(true);
        // A column other than -1 can only have come from a run, so run is not null here.
        playArrowIdle(CellPosition(next_dragon_mother_line, kArrowDrop), kArrowHop * run->TileSize());
    }
    HideSlider();
}

bool IngamePage::arrowLooping() const { return scene().tweens().IsPlaying(dragon_mother_swquence); }

// Ends the movement only; hiding the arrow is left to the caller.
void IngamePage::stopArrow() {
    scene().tweens().Kill(dragon_mother_swquence);
    dragon_mother_swquence = {};
}

// `start` and `move_y` are in the board's world; the arrow is a UI element, moved in its parent.
void IngamePage::playArrowIdle(Vec2 start, float move_y) {
    stopArrow();
    if (!dragon_mother_arrow) return;
    platform::SceneObject* arrow = dragon_mother_arrow;
    // Both ends of the hop are converted, not just the start, so its height is also translated
    // from board size to canvas size. They then go into the parent's space, because LocalMove
    // works there.
    const Vec2 at = BoardToCanvas(*arrow, start);
    const Vec2 up = BoardToCanvas(*arrow, start + Vec2{0.0f, move_y});
    platform::SceneObject* parent = arrow->parent();
    const Vec2 local_at = parent ? parent->InverseTransformPoint(at) : at;
    const Vec2 local_up = parent ? parent->InverseTransformPoint(up) : up;
    arrow->SetLocalPosition(local_at);
    auto& tw = scene().tweens();
    // One round lasts 2.2 seconds: 0.2 of waiting, six one-way legs of 0.15 (three hops up and
    // down), 0.1 to settle at the start point and 1.0 of rest.
    dragon_mother_swquence = tw.Sequence()
                                 .AppendInterval(0.2f)
                                 .Append(tw.LocalMove(arrow, local_up, 0.15f).SetLoops(6, platform::LoopType::Yoyo))
                                 .Append(tw.LocalMove(arrow, local_at, 0.1f))
                                 .AppendInterval(1.0f)
                                 .SetLoops(-1);
}

void IngamePage::OnWaveChange(int wave, int line) {
    showDay(wave);
    next_dragon_mother_line = line;
    if (line != -1) {
        // The last announcement may still be waiting on its timers; left running, it would show
        // the old column over the new one.
        StopRoutine(announce_coro);
        announce_coro = StartRoutine(ShowDragonMotherLine(line));
    } else if (dragon_mother_arrow && dragon_mother_arrow->activeSelf()) {
        Hide(dragon_mother_select);
        Hide(dragon_mother_arrow);
        stopArrow();
    }
    HideSlider();
    showProp();
}

// Announces the column in steps: after 0.7 seconds the marker and warning appear, 0.2 later the
// arrow, and 1.8 after that the marker and warning go. The arrow stays on.
platform::Routine IngamePage::ShowDragonMotherLine(int line) {
    co_await platform::WaitSeconds{0.7f};
    IGameRun* run = IGameRun::Get();
    // The tile size is kept as a value, so the steps after the later waits do not need the run
    // pointer again.
    const float tile = run ? run->TileSize() : 1.0f;
    const Vec2 cell = CellPosition(line, 0.5f);
    if (dragon_mother_select) {
        dragon_mother_select->SetPosition(cell);
        dragon_mother_select->SetActive(true);
        if (auto* sprite = dragon_mother_select->GetComponentInChildren<platform::SpriteRenderer>(true)) {
            auto& tw = scene().tweens();
            // Stops a fade left from an earlier announcement before the sprite is made clear
            // again. The new fade takes 0.2 + 1.0 + 0.2 = 1.4 seconds and so ends before the
            // marker is hidden, 2.0 seconds after it appears.
            tw.KillTarget(&sprite->object());
            sprite->SetColor({1, 1, 1, 0});
            tw.Sequence()
                .Append(tw.Fade(sprite, 1.0f, 0.2f))
                .AppendInterval(1.0f)
                .Append(tw.Fade(sprite, 0.0f, 0.2f));
        }
    }
    Play(dragon_mother_anim, "mother_warning");
    co_await platform::WaitSeconds{0.2f};
    if (dragon_mother_arrow) {
        dragon_mother_arrow->SetActive(true);
        // The cell point is already 0.5 tiles down, and 0.3 more makes the 0.8 of kArrowDrop, so
        // the arrow stands where initDragonMotherWaveStatus would put it. Change these together.
        playArrowIdle(cell + Vec2{0.0f, -0.3f * tile}, kArrowHop * tile);
    }
    co_await platform::WaitSeconds{1.8f};
    Hide(dragon_mother_anim);
    Hide(dragon_mother_select);
    announce_coro = {};
}

void IngamePage::OnWaveStart() { hideProp(); }

void IngamePage::OnDragonMotherShow() {
    if (dragon_mother_arrow && dragon_mother_arrow->activeSelf()) {
        Hide(dragon_mother_select);
        Hide(dragon_mother_arrow);
    }
    if (!dragon_mother_slider) return;
    dragon_mother_slider->SetActive(true);
    SetSlider(1.0f);
    if (auto* group = dragon_mother_slider->GetComponent<platform::FadeGroup>()) {
        // An earlier blink must end before the alpha is reset, or both would write to it.
        group->KillTweens();
        group->SetAlpha(0.0f);
        // Blinks the bar in. The number of legs has to be odd: starting from 0, the seventh ends
        // at full alpha, while an even number would leave the bar invisible.
        group->DoFade(1.0f, 0.1f).SetLoops(7, platform::LoopType::Yoyo);
    }
}

void IngamePage::OnDragonMotherHit(int hp, int max_hp) {
    // 30 of 120 points fills a quarter of the bar. Zero or less hides it, and the test on max_hp
    // also keeps the division from a zero divisor.
    if (hp > 0 && max_hp > 0) {
        SetSlider(static_cast<float>(hp) / static_cast<float>(max_hp));
        return;
    }
    SetSlider(0.0f);
    HideSlider();
}

void IngamePage::SetSlider(float value) {
    slider_value = value;
    // The fill is sized by its right anchor, a fraction of the parent's width, so the bar needs no
    // pixel sizes: 0.25 puts that anchor at a quarter. The height anchor is left as it was.
    if (auto* fill = slider_fill ? slider_fill->GetComponent<platform::RectTransform>() : nullptr)
        fill->SetAnchorMax({value, fill->anchorMax().y});
}

void IngamePage::HideSlider() { Hide(dragon_mother_slider); }

void IngamePage::OnDragonMotherFinish() {
    HideSlider();
    IGameRun* run = IGameRun::Get();
    // Shows one less than the run's count: a count of 8 gives 7, and no run gives 0.
    if (wave_text) wave_text->SetText(std::to_string((run ? run->WaveCount() : 1) - 1));
    Play(wave_finish_anim, "wave_finish_show");
    StopRoutine(wave_finish_coro);
    // The banner is passed as a parameter because a coroutine copies its parameters into its own
    // frame. A captured value would live in the temporary lambda, which is gone by the time the
    // wait ends.
    wave_finish_coro = StartRoutine([](platform::SceneObject* banner) -> platform::Routine {
        co_await platform::WaitSeconds{2.25f};
        banner->SetActive(false);
    }(wave_finish_anim));
}

// --- warning, props, pause ---------------------------------------------------------------------

void IngamePage::OnNoTouchWarning(Vec2) {
    if (do_not_touch_coro) return;  // the warning is playing
    do_not_touch_coro = StartRoutine(NoTouchWarning());
}

platform::Routine IngamePage::NoTouchWarning() {
    Play(do_not_touch_anim, "warning_show");
    AudioPlayer::PlayWarning();
    co_await platform::WaitSeconds{3.1f};
    Hide(do_not_touch_anim);
    // Clearing the handle lets OnNoTouchWarning start the next warning; while it is set, further
    // events are dropped.
    do_not_touch_coro = {};
}

void IngamePage::OnPropNumberAdd(int prop_id, int add) {
    if (prop_get_animation) prop_get_animation->Show(prop_id, add);
}

void IngamePage::placeProp(bool day) {
    const float l = day ? kPropDayX : -kPropNightX;
    const float r = day ? -kPropDayX : kPropNightX;
    for (auto [holder, x] : {std::pair{prop_left, l}, std::pair{prop_right, r}}) {
        if (!holder) continue;
        // A slide still running would move the holder away again from the place set here.
        scene().tweens().KillTarget(holder);
        if (auto* rect = holder->GetComponent<platform::RectTransform>()) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    }
}

// The holders slide on real time, so they come and go even while a popup stops the game.
void IngamePage::slideProp(float left_x, float right_x, Ease ease) {
    auto& tw = scene().tweens();
    for (auto [holder, x] : {std::pair{prop_left, left_x}, std::pair{prop_right, right_x}}) {
        if (!holder) continue;
        tw.KillTarget(holder);
        auto* rect = holder->GetComponent<platform::RectTransform>();
        if (!rect) continue;
        // Starts from where the holder is now, so a slide that turns back halfway does not jump: a
        // holder caught at 40 goes from 40 to -120.
        const Vec2 from = rect->anchoredPosition();
        // The tween is tied to the holder, which is what lets KillTarget find it here and in
        // placeProp. The height is copied once and written back on each step, so only x changes.
        tw.Float(holder, from.x, x, 0.2f, [rect, y = from.y](float v) { rect->SetAnchoredPosition({v, y}); })
            .SetEase(ease)
            .SetUnscaled();
    }
}

// Ends at the same places as placeProp(true), as hideProp does for placeProp(false); OutBack runs
// slightly past the end and returns.
void IngamePage::showProp() { slideProp(kPropDayX, -kPropDayX, Ease::OutBack); }

void IngamePage::hideProp() { slideProp(-kPropNightX, kPropNightX, Ease::InQuad); }

void IngamePage::OnPauseBtnClick() { PopupManager::ShowPop("PausePopup"); }

void IngamePage::RegisterType() { platform::RegisterDefaultComponent<IngamePage>("IngamePage"); }

}  // namespace nightwall
