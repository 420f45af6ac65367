// The castle's hearts: one heart per health slot (the high-water mark), filled up to the health,
// laid out in one row up to five and in two rows beyond, filling and emptying with their clips.
// Rule: hearts are pooled, added and released at the end only; a health event that changes
// nothing is a warning and leaves the hearts as they are.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/vec2.h"
#include "ui/ui_copy_pool.h"

namespace nightwall {

class PlayerHpHead : public platform::Component {
public:
    static constexpr const char* kHeartTemplate = "Heart";
    static constexpr const char* kGetHeart = "Get_heart";
    static constexpr const char* kLoseHeart = "Lose_heart";
    static constexpr float range_width = 290.0f;
    static constexpr float width_5 = 270.0f;
    static constexpr float range_height = 84.0f;
    static constexpr float single_width = 54.0f;

    void Init(int hp, int hp_back);
    void OnHpChange(int hp, int hp_back);

    /// The layout of `n` hearts (local positions under the hearts' parent).
    static std::vector<platform::Vec2> HeartPositions(int n);
    const std::vector<platform::SceneObject*>& hearts() const { return heart_show_lst; }
    int currentHp() const { return current_hp; }

    static void RegisterType();

protected:
    void Awake() override;

private:
    void Resize(int count);
    void setHeartShowPosLst();
    void PlaceAll();
    void Jump(int hp);
    void PlayOn(int from, int to, const char* state);

    UiCopyPool heart_pool;
    std::vector<platform::SceneObject*> heart_show_lst;
    std::vector<platform::Vec2> heart_pos_lst;
    int current_hp = 0;
};

}  // namespace nightwall
