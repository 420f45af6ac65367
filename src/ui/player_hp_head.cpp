// Hearts: counts, layouts and clips.
#include "ui/player_hp_head.h"

#include <cmath>
#include <string>

#include "platform/animator.h"
#include "platform/default_component_part.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"

namespace nightwall {

using platform::Vec2;

// Turns health numbers into pooled heart objects, their positions and their clips. The index in
// heart_show_lst carries the meaning: heart i is full when i < hp. Init sets the whole picture at
// once, while OnHpChange compares the new values with the hearts shown and with current_hp to
// choose which hearts play a clip. A new slot count goes through Resize, which also recomputes the
// positions, and then PlaceAll, which applies them.
void PlayerHpHead::Awake() { heart_pool = UiCopyPool(kHeartTemplate, &object()); }

std::vector<Vec2> PlayerHpHead::HeartPositions(int n) {
    std::vector<Vec2> out;
    const float fn = static_cast<float>(n);
    if (n <= 5) {
        // The row is centred on 0 and the spacing widens as hearts get fewer: 3 hearts stand 90
        // apart at -90, 0 and 90, 5 stand 54 apart from -108 to 108. With n = 0 the loop never
        // divides.
        for (int i = 0; i < n; ++i) out.push_back({(static_cast<float>(i) - fn / 2.0f + 0.5f) * width_5 / fn, 0.0f});
    } else if (n <= 10) {
        // The lower row fills from the left under the upper one and is not centred: heart 5 stands
        // at (5 - 7) * 54 = -108, right below heart 0.
        for (int i = 0; i < n; ++i)
            out.push_back(i < 5 ? Vec2{static_cast<float>(i - 2) * single_width, 21.0f}
                                : Vec2{static_cast<float>(i - 7) * single_width, -21.0f});
    } else {
        // The upper row takes the odd heart. For n = 11, b is 6 and the spacing 230 / 5 = 46, so
        // the upper row runs from -115 to 115 and the lower five from -115 to 69. Here b is at
        // least 6, so the divisor cannot be 0.
        const int b = (n + 1) / 2;
        const float fb = static_cast<float>(b);
        const float spacing = 230.0f / (fb - 1.0f);
        for (int i = 0; i < n; ++i)
            out.push_back(i < b ? Vec2{(static_cast<float>(i) - fb / 2.0f + 0.5f) * spacing, 21.0f}
                                : Vec2{(static_cast<float>(i - b) - fb / 2.0f + 0.5f) * spacing, -21.0f});
    }
    return out;
}

void PlayerHpHead::Resize(int count) {
    while (static_cast<int>(heart_show_lst.size()) < count) {
        platform::SceneObject* heart = heart_pool.Request();
        // Without this the loop would never end when the pool has no heart to give; the list then
        // stays shorter than count.
        if (!heart) break;
        heart->SetParent(&object(), false);  // placed last among its siblings
        heart_show_lst.push_back(heart);
    }
    while (static_cast<int>(heart_show_lst.size()) > count && !heart_show_lst.empty()) {
        heart_pool.Return(heart_show_lst.back());
        heart_show_lst.pop_back();
    }
    // Positions follow the number of hearts really held, which may be below count.
    setHeartShowPosLst();
}

void PlayerHpHead::setHeartShowPosLst() {
    if (heart_show_lst.empty()) platform::Log::Error("heart_show_lst has no number!!!!");
    heart_pos_lst = HeartPositions(static_cast<int>(heart_show_lst.size()));
}

void PlayerHpHead::PlaceAll() {
    for (std::size_t i = 0; i < heart_show_lst.size() && i < heart_pos_lst.size(); ++i) {
        if (auto* rect = heart_show_lst[i]->GetComponent<platform::RectTransform>()) rect->SetAnchoredPosition(heart_pos_lst[i]);
        else heart_show_lst[i]->SetLocalPosition(heart_pos_lst[i]);
    }
}

// Each heart shows its end state at once (no animation seen).
void PlayerHpHead::Jump(int hp) {
    for (std::size_t i = 0; i < heart_show_lst.size(); ++i)
        if (auto* anim = heart_show_lst[i]->GetComponent<platform::Animator>())
            anim->Play(static_cast<int>(i) < hp ? kGetHeart : kLoseHeart, 1.0f);
}

// Covers the hearts from `from` up to but not including `to`, cut off at the hearts that exist;
// nothing plays when `from` is not below `to`.
void PlayerHpHead::PlayOn(int from, int to, const char* state) {
    for (int i = from; i < to && i < static_cast<int>(heart_show_lst.size()); ++i)
        if (auto* anim = heart_show_lst[static_cast<std::size_t>(i)]->GetComponent<platform::Animator>()) anim->Play(state, 0.0f);
}

void PlayerHpHead::Init(int hp, int hp_back) {
    current_hp = hp;
    if (static_cast<int>(heart_show_lst.size()) != hp_back) Resize(hp_back);
    PlaceAll();
    Jump(hp);
}

void PlayerHpHead::OnHpChange(int hp, int hp_back) {
    const int shown = static_cast<int>(heart_show_lst.size());
    if (hp_back < shown) {
        Resize(hp_back);
        PlaceAll();
        Jump(hp);
    } else if (hp_back > shown) {
        Resize(hp_back);
        PlaceAll();
        // current_hp still holds the old health here: going from 3/3 to 4/4 plays the clip on
        // heart 3 alone.
        PlayOn(current_hp, hp, kGetHeart);
    } else if (hp == current_hp) {
        // Reached from a night frame (a wall hit): the text is built only when the log is on, so
        // the frame allocates nothing for a line nobody reads.
        if (platform::Log::Enabled())
            platform::Log::Warning("Get Event Hp Change But get no change (" + std::to_string(hp) + "/" +
                                   std::to_string(hp_back) + ")");
        return;
    } else if (hp > current_hp) {
        PlayOn(current_hp, hp, kGetHeart);
    } else {
        // The bounds swap for a loss: from 5 to 3 empties hearts 3 and 4.
        PlayOn(hp, current_hp, kLoseHeart);
    }
    // Updated last, since the clip ranges above are measured from the old value.
    current_hp = hp;
}

void PlayerHpHead::RegisterType() { platform::RegisterDefaultComponent<PlayerHpHead>("PlayerHpHead"); }

}  // namespace nightwall
