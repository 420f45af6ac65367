// Moves flying into the counter.
#include "ui/move_change_animation.h"

#include "platform/animator.h"
#include "platform/default_component_part.h"
#include "platform/fade_group.h"
#include "platform/global_random.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "services/audio_player.h"
#include "services/locale_text_label.h"
#include "ui/ui_part.h"
#include "ui/ui_space.h"

namespace nightwall {

using platform::Ease;
using platform::Vec2;

// Shows won moves flying into the counter and keeps the displayed count in step with the icons as
// they land. OnMoveChange applies losses and changes without a position at once; other gains go to
// flyMove, which splits them over pooled icons sharing one Batch record. Each icon bobs, flies to
// the counter and ends in Arrive, which adds its share, and the last one settles the remainder and
// runs Complete. Init must come first, as it finds the parts and fills the pools and records the
// rest draws on.
void MoveChangeAnimation::Init(platform::SceneObject& root) {
    canvasGroup = object().GetComponent<platform::FadeGroup>();
    if (!canvasGroup) canvasGroup = object().AddComponent<platform::FadeGroup>();
    step_icon = FindPart(root, "StepIcon");
    combo_anim = FindPart(root, "ComboBanner");
    if (combo_anim) combo_anim->SetActive(false);
    _normal_anim_pool = UiCopyPool(kTextTemplate, &object());
    _icon_pool = UiCopyPool(kIconTemplate, &object());
    // Made now rather than on the first payouts, so a board frame makes no UI object: room for
    // kFlyInsAtOnce fly-ins of up to kMovesPerFlyIn moves in the air together (a merge's payout
    // while the earlier ones and the cycle's own still fly).
    _normal_anim_pool.Prewarm(kFlyInsAtOnce, [](platform::SceneObject& text) {
        if (auto* label = text.GetComponentInChildren<LocaleTextLabel>(true)) label->ReserveArgs(1);
    });
    // A fly-in of 14 moves shows getShowCount(14) = 10 icons, so four at once need 40.
    _icon_pool.Prewarm(kFlyInsAtOnce * getShowCount(kMovesPerFlyIn));
    batches_.clear();
    while (static_cast<int>(batches_.size()) < kFlyInsAtOnce) batches_.push_back(std::make_shared<Batch>());
}

void MoveChangeAnimation::InitMoves(int move) {
    current_move = move;
    if (step_icon) {
        // A pop cut off midway would leave the icon enlarged, so its scale is reset after the
        // kill.
        scene().tweens().KillTarget(step_icon);
        step_icon->SetLocalScale({1, 1});
    }
    if (canvasGroup) canvasGroup->SetBlocksRaycasts(false);
    Report();
}

bool MoveChangeAnimation::blocksTouches() const { return canvasGroup && canvasGroup->blocksRaycasts(); }

void MoveChangeAnimation::Report() {
    if (OnMoveChangeEvent) OnMoveChangeEvent(current_move);
}

void MoveChangeAnimation::UpdateBlock() {
    // Blocks touches as soon as the displayed count drops below 1. Arrive does not call this;
    // Complete lifts the block after a fly-in has landed.
    if (canvasGroup) canvasGroup->SetBlocksRaycasts(current_move < 1);
}

// Thins out the icons as the amount grows, with integer division and no jump where the ranges
// meet: 9 moves give 9 icons, 10 give 10, 99 give 89 / 5 + 10 = 27, 100 give 28 and 150 give 30.
int MoveChangeAnimation::getShowCount(int move_count) {
    if (move_count < 10) return move_count;
    if (move_count < 100) return (move_count - 10) / 5 + 10;
    return (move_count - 100) / 25 + 28;
}

void MoveChangeAnimation::OnMoveChange(int change, std::optional<Vec2> anim_pos, int combo) {
    // Zero must take this branch too, because flyMove divides by the icon count, which would then
    // be 0.
    if (change <= 0 || !anim_pos) {
        current_move += change;
        UpdateBlock();
        Report();
        return;
    }
    Vec2 start = BoardToCanvas(object(), *anim_pos);
    if (combo >= 1 && combo_anim) {
        combo_anim->SetActive(true);
        if (auto* anim = combo_anim->GetComponent<platform::Animator>()) anim->Play("combo_show");
        if (!combo_anim->children().empty()) SetPartText(*combo_anim, combo_anim->children()[0]->name(), std::to_string(combo));
        // The drop below the banner is in world units, so the banner's canvas position goes to
        // board space, is lowered there and comes back to canvas.
        const Vec2 banner = CanvasToBoard(object(), combo_anim->position());
        start = BoardToCanvas(object(), banner + Vec2{0.0f, -kComboDrop});
    }
    flyMove(change, start);
}

void MoveChangeAnimation::flyMove(int change, Vec2 start) {
    const int count = getShowCount(change);
    // Rounded down; the last icon makes up the difference. For 14 moves and 10 icons, each share
    // is 1.
    const int per = change / count;
    platform::SceneObject* text = _normal_anim_pool.Request();
    if (text) {
        text->SetPosition(start);
        if (auto* label = text->GetComponentInChildren<LocaleTextLabel>(true))
            label->ShowTextWitArg(change == 1 ? kOneMoveText : kMoveText, std::to_string(change));
        if (auto* anim = text->GetComponent<platform::Animator>()) anim->Play("move_text_show");
    }
    std::shared_ptr<Batch> batch = freeBatch();
    *batch = Batch{};
    batch->change = change;
    batch->count = count;
    batch->per = per;
    batch->text = text;
    // Counted before the loop, because an icon that cannot be had calls Arrive straight away, and
    // that already lowers flying_.
    flying_ += count;
    auto& tw = scene().tweens();
    for (int i = 0; i < count; ++i) {
        platform::SceneObject* icon = _icon_pool.Request();
        if (!icon) {
            // A missing icon counts as landed at once, so the batch still reaches its count and no
            // moves are lost.
            Arrive(nullptr, batch);
            continue;
        }
        icon->SetParent(&object(), false);
        icon->SetPosition(start);
        if (auto* rect = icon->GetComponent<platform::RectTransform>())
            rect->SetAnchoredPosition(rect->anchoredPosition() +
                                      Vec2{platform::GlobalRandom::Range(-25.0f, 25.0f),
                                           static_cast<float>(platform::GlobalRandom::Range(0, 50))});
        icon->SetLocalScale({1, 1});
        auto* image = icon->GetComponent<platform::UiImage>();
        if (image) image->SetAlpha(0.0f);
        // Icons set off 0.05 s apart: the first waits 0.25 s and the tenth 0.7 s. The fade-in
        // shares the delay, so an icon stays invisible until it starts to move.
        const float delay = 0.25f + 0.05f * static_cast<float>(i);
        if (image) image->DoFade(1.0f, 0.2f).SetDelay(delay);
        // Read after the random scatter, so the bob rises 50 units and returns to this icon's own
        // spot.
        const Vec2 at = icon->localPosition();
        tw.Sequence()
            .Append(tw.LocalMove(icon, at + Vec2{0.0f, 50.0f}, 0.25f).SetEase(Ease::InOutSine))
            .Append(tw.LocalMove(icon, at, 0.25f).SetEase(Ease::InOutSine))
            .SetDelay(delay)
            .OnComplete([this, icon, batch] {
                const Vec2 from = icon->position();
                // The target is read when the bob ends, not at launch. Without a counter icon the
                // flight stays where it is and still reaches Arrive.
                const Vec2 to = step_icon ? step_icon->position() : from;
                // x eases in and the whole position eases out: the icon swings towards the counter.
                scene()
                    .tweens()
                    .Float(icon, 0.0f, 1.0f, 0.3f,
                           [icon, from, to](float t) {
                               // Halfway through, at t = 0.5, x has covered 25% of its way and y
                               // 75%, which bends the path.
                               const float x = t * t;
                               const float y = 1.0f - (1.0f - t) * (1.0f - t);
                               icon->SetPosition({from.x + (to.x - from.x) * x, from.y + (to.y - from.y) * y});
                           })
                    .SetEase(Ease::Linear)
                    .OnComplete([this, icon, batch] { Arrive(icon, batch); });
            });
    }
}

// A fly-in's record lives as long as its icons' tweens hold it; a record no tween holds any more
// is taken again, so only more fly-ins at once than ever before make a new one.
std::shared_ptr<MoveChangeAnimation::Batch> MoveChangeAnimation::freeBatch() {
    for (const std::shared_ptr<Batch>& b : batches_)
        if (b.use_count() == 1) return b;
    return batches_.emplace_back(std::make_shared<Batch>());
}

void MoveChangeAnimation::Arrive(platform::SceneObject* icon, const std::shared_ptr<Batch>& batch) {
    if (icon) _icon_pool.Return(icon);
    PopIcon();
    AudioPlayer::PlayStepAdd();
    --flying_;
    if (++batch->arrived == batch->count) {
        // The last icon brings whatever the others have not: for 14 moves over 10 icons, nine have
        // added 1 each, so this adds 14 - 9 = 5.
        current_move += batch->change - batch->added;
        Report();
        // The floating text belongs to the whole batch, so it goes back to its pool only with the
        // last icon.
        if (batch->text) _normal_anim_pool.Return(batch->text);
        Complete();
        return;
    }
    batch->added += batch->per;
    current_move += batch->per;
    Report();
}

void MoveChangeAnimation::PopIcon() {
    if (!step_icon) return;
    auto& tw = scene().tweens();
    // Landings can come 0.05 s apart while a pop lasts 0.08 s, so the previous one is stopped
    // before it can pull on the scale together with the new one.
    tw.KillTarget(step_icon);
    step_icon->SetLocalScale({1.08f, 1.08f});
    tw.Sequence().Append(tw.Scale(step_icon, 1.15f, 0.05f).SetEase(Ease::OutQuad)).Append(tw.Scale(step_icon, 1.0f, 0.03f));
}

void MoveChangeAnimation::Complete() {
    // Touches return only if the count is now above 0; a block set by UpdateBlock otherwise stays
    // on.
    if (current_move > 0 && canvasGroup) canvasGroup->SetBlocksRaycasts(false);
    if (combo_anim && combo_anim->activeSelf()) combo_anim->SetActive(false);
}

void MoveChangeAnimation::RegisterType() {
    platform::RegisterDefaultComponent<MoveChangeAnimation>("MoveChangeAnimation");
}

}  // namespace nightwall
