// The head arrow's bob: a lead-in, three quick rises and falls, and a rest, for ever.
#include "tutorial/tutorial_head_arrow.h"

#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"

namespace nightwall {

// Builds the arrow's endless bob as one looping sequence of local moves, kept in idle_seq so that
// StopIdle can end it. Any earlier loop is stopped and the arrow put back at start_pos first, so
// repeated calls neither stack loops nor let the arrow drift.
void TutorialHeadArrow::PlayIdle() {
    StopIdle();
    platform::SceneObject* o = &object();
    o->SetLocalPosition(start_pos);
    aim_pos = start_pos + platform::Vec2{0.0f, kRise};
    auto& tw = scene().tweens();
    auto seq = tw.Sequence();
    seq.AppendInterval(kLeadIn);
    // Even steps rise and odd steps fall: 0, 2 and 4 go to aim_pos, 1, 3 and 5 back to start_pos.
    // kSteps must stay even for the arrow to end at rest.
    for (int i = 0; i < kSteps; ++i)
        seq.Append(tw.LocalMove(o, i % 2 == 0 ? aim_pos : start_pos, kStepDuration).SetEase(platform::Ease::InOutSine));
    // The arrow is already at start_pos, so this move only holds it still for kRest.
    seq.Append(tw.LocalMove(o, start_pos, kRest));
    seq.SetLoops(-1).SetUnscaled();
    idle_seq = seq;
}

void TutorialHeadArrow::StopIdle() {
    scene().tweens().Kill(idle_seq);
    idle_seq = {};
}

bool TutorialHeadArrow::IsBobbing() const { return scene().tweens().IsPlaying(idle_seq); }

void TutorialHeadArrow::RegisterType() {
    platform::ComponentRegistry::Register("TutorialHeadArrow", [](const platform::FieldReader& r) {
        TutorialHeadArrowConfig c;
        c.start_pos = r.Vector("start_pos", {});
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<TutorialHeadArrow, TutorialHeadArrowConfig>>(c));
    });
}

}  // namespace nightwall
