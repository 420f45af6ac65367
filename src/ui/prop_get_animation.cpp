// Props flying into their button.
#include "ui/prop_get_animation.h"

#include <string>

#include "platform/default_component_part.h"
#include "platform/log.h"
#include "platform/particle_system.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"
#include "platform/ui_image.h"
#include "services/audio_player.h"
#include "ui/prop_button.h"

namespace nightwall {

using platform::Ease;
using platform::Vec2;

namespace {

// Shows props won as items that rise, bob and fly into their button. SetButtons has to come before
// Show, which takes one pooled item per prop, gives it the button's sprite and hands it to FlyItem
// for the tweens. An item's child 0 is its icon, while children 1 and 2 carry effects that are
// skipped when absent. Items in flight are listed in used_items until the last one lands and Hide
// returns them to the pool.
void PlayEffect(platform::SceneObject* item, std::size_t child) {
    if (item->children().size() > child)
        if (auto* eff = item->children()[child]->GetComponent<platform::ParticleSystem>()) eff->Play();
}

}  // namespace

void PropGetAnimation::Awake() { item_pool = UiCopyPool(kItemTemplate, &object()); }

void PropGetAnimation::SetButtons(PropButton* swap, PropButton* bomb) {
    prop_btn[0] = swap;
    prop_btn[1] = bomb;
}

void PropGetAnimation::Show(int prop_id, int number) {
    platform::Log::Info("PropGetAnimation show prop " + std::to_string(prop_id) + " add " + std::to_string(number));
    object().SetActive(true);
    // Only ids 0 and 1 have a slot; the range check comes before the array is indexed.
    PropButton* button = prop_id >= 0 && prop_id < 2 ? prop_btn[prop_id] : nullptr;
    if (!button) return;
    for (int i = 0; i < number; ++i) {
        platform::SceneObject* item = item_pool.Request();
        if (!item) continue;
        used_items.push_back(item);
        if (auto* rect = item->GetComponent<platform::RectTransform>()) rect->SetAnchoredPosition({0, 150});
        else item->SetLocalPosition({0, 150});
        // A pooled item ends its last flight at scale 0.95, so it is shrunk again before it pops
        // up.
        item->SetLocalScale({0, 0});
        if (!item->children().empty() && button->Icon())
            if (auto* icon = item->children()[0]->GetComponent<platform::UiImage>())
                if (auto* from = button->Icon()->GetComponent<platform::UiImage>()) icon->SetSprite(from->sprite());
        FlyItem(item, button, i, i == number - 1);
    }
}

// Each item hovers before flying: from a local y of 150 it rises to 180, dips to 170 and returns
// to 180.
void PropGetAnimation::FlyItem(platform::SceneObject* item, PropButton* button, int i, bool last) {
    auto& tw = scene().tweens();
    const Vec2 base = item->localPosition();
    const Vec2 top = base + Vec2{0, 30};
    tw.Sequence()
        .Append(tw.Scale(item, 0.0f, 0.25f))
        .AppendCallback([item, i] {
            PlayEffect(item, 1);
            if (i == 0) AudioPlayer::PlayPropShow();
        })
        .Append(tw.LocalMove(item, top, 0.1f))
        .Join(tw.Scale(item, 2.0f, 0.1f))
        .AppendCallback([item, i] {
            if (i == 0) PlayEffect(item, 2);
        })
        .Append(tw.LocalMove(item, top + Vec2{0, -10}, 0.25f))
        .Insert(0.4f, tw.Scale(item, 1.8f, 0.25f))
        .Append(tw.LocalMove(item, top, 0.25f))
        .AppendInterval(0.2f + 0.1f * static_cast<float>(i))
        .OnComplete([this, item, button, last] {
            PlayEffect(item, 2);
            auto& t = scene().tweens();
            // Read when the flight starts, so the item heads for where the button stands then.
            const Vec2 to = button->Icon() ? button->Icon()->position() : button->object().position();
            t.Scale(item, 0.95f, 0.35f).SetEase(Ease::InQuad);
            t.Move(item, to, 0.35f).SetEase(Ease::InQuad).OnComplete([this, item, button, last] {
                // The earlier items have landed by now, so the whole list can go back to the pool.
                if (last) Hide();
                item->SetActive(false);
                button->OnPropAdd(1);
                AudioPlayer::PlayPropCollect();
            });
        });
}

void PropGetAnimation::Hide() {
    for (platform::SceneObject* item : used_items) item_pool.Return(item);
    // Emptied so that a later Hide does not return the same items twice.
    used_items.clear();
    object().SetActive(false);
}

void PropGetAnimation::RegisterType() { platform::RegisterDefaultComponent<PropGetAnimation>("PropGetAnimation"); }

}  // namespace nightwall
