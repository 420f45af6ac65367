// The reward fly-in.
#include "ui/ui_utils.h"

#include <memory>

#include "platform/canvas.h"
#include "platform/global_random.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"
#include "platform/ui_image.h"

namespace nightwall::VESK {

using platform::Ease;

namespace {

// What the copies share: the amount handed out so far and the callbacks.
struct Flight {
    // Spawns copies of an icon, animates each through a fade, a turn, a bob and a flight to the
    // target, and pays out a total in portions as they land. The tween callbacks share one Flight,
    // which lives as long as one of them holds it and counts landings to find the last.
    int total = 0;
    int share = 0;
    int count = 0;
    int landed = 0;
    int handed = 0;
    std::function<void(int)> step;
    std::function<void()> complete;

    void Land() {
        ++landed;
        // The last to land, whatever its index, takes what is left: 10 over 3 copies hands out 3,
        // 3, then 10 - 6 = 4. With 2 over 5 copies the share is 0, so four steps of 0 precede a
        // step of 2.
        const int amount = landed == count ? total - handed : share;
        handed += amount;
        if (step) step(amount);
        if (landed == count && complete) complete();
    }
};

}  // namespace

void UIUtils::FlyDiamond(const platform::ObjectTemplate* recipe, platform::RectTransform* target, int instanceCnt,
                         int propertyAddCnt, std::function<void(int)> stepCallback,
                         std::function<void()> completeCallback) {
    const bool is_ui = recipe && recipe->RootCarries<platform::RectTransform>();
    if (!is_ui || !target || instanceCnt < 1) {
        platform::Log::Error("FlyDiamond: the copied object must be a canvas object (a UI element with a rectangle)");
        // Completion still runs, so a caller waiting on it carries on, but no step hands out the
        // amount.
        if (completeCallback) completeCallback();
        return;
    }
    auto flight = std::make_shared<Flight>();
    flight->total = propertyAddCnt;
    flight->share = propertyAddCnt / instanceCnt;
    flight->count = instanceCnt;
    flight->step = std::move(stepCallback);
    flight->complete = std::move(completeCallback);

    platform::Scene& scene = target->object().scene();
    auto& tw = scene.tweens();
    platform::Canvas* canvas = platform::Canvas::Of(target->object());
    platform::SceneObject* burst_parent = canvas ? &canvas->object() : target->object().parent();
    platform::SceneObject* home = target->object().parent();
    for (int i = 0; i < instanceCnt; ++i) {
        platform::SceneObject* copy = scene.Instantiate(*recipe, burst_parent);
        auto* rect = copy->GetComponent<platform::RectTransform>();
        rect->SetAnchoredPosition({platform::GlobalRandom::Range(-200.0f, 200.0f), platform::GlobalRandom::Range(-50.0f, 50.0f)});
        // Scattered under the canvas first, then moved beside the target, so that the local
        // positions used by the tweens below are in the target's own space.
        copy->SetParent(home, true);
        rect->SetAnchors(target->anchorMin(), target->anchorMax());
        copy->SetLocalRotation(platform::GlobalRandom::Range(0.0f, 360.0f));
        auto* image = copy->GetComponent<platform::UiImage>();
        if (image) {
            image->SetAlpha(0.0f);
            image->DoFade(1.0f, 0.5f).SetDelay(0.5f + 0.05f * static_cast<float>(i));
        }
        tw.Rotate(copy, copy->localRotation() + 180.0f, 2.0f).SetEase(Ease::Linear);
        const platform::Vec2 at = copy->localPosition();
        const platform::Vec2 down = at + platform::Vec2{0.0f, -100.0f};
        auto bob = tw.Sequence()
                       .Append(tw.LocalMove(copy, down, 0.5f).SetEase(Ease::InOutSine))
                       .Append(tw.LocalMove(copy, at, 0.5f).SetEase(Ease::InOutSine))
                       .Append(tw.LocalMove(copy, down, 0.5f).SetEase(Ease::InOutSine));
        // Copies 0 and 1 start together, copy 2 starts 0.05 s later, copy 3 0.1 s later. A bob
        // lasts 1.5 s and the flight 0.7 s, so the first landings come at about 2.2 s, after the 2
        // s turn has ended.
        if (i >= 1) bob.SetDelay(static_cast<float>(i - 1) * 0.05f);
        bob.OnComplete([copy, target, flight] {
            // The target's position is read when the bob ends, so a counter that moved meanwhile
            // is still hit; the target must outlive the bobs.
            copy->scene().tweens().LocalMove(copy, target->object().localPosition(), 0.7f).SetEase(Ease::InSine).OnComplete([copy, flight] {
                copy->scene().Destroy(copy);
                flight->Land();
            });
        });
    }
}

}  // namespace nightwall::VESK
