// The projectile development panel: three on-screen buttons, "catapult shoot", "cannon shoot"
// and "tower shoot", each firing one projectile of its kind from a launch point at its own
// dragon, to look at the flights without playing a night; it advances its own shots every frame,
// as the night driver does. Rule: it is a development aid only; no game code uses it, and
// whatever it fires goes back to its pool like any other shot.
// The buttons are laid out in the immediate-mode GUI's coordinates (origin at the top left, y
// down); the engine does not draw such buttons yet, so a press is read from the pointer.
#pragma once

#include <array>
#include <vector>
#include <string_view>

#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {
struct ObjectTemplate;
class SceneObject;
}  // namespace platform

namespace nightwall {

class EnemyBase;
class ProjectileBase;
class ProjectilePool;

class ProjectileTest : public platform::Component {
public:
    struct Button {
        std::string_view label;
        platform::Vec2 origin;  // top-left corner, GUI units
    };
    static constexpr platform::Vec2 kButtonSize{330.0f, 150.0f};
    static constexpr std::array<Button, 3> kButtons{{
        {"catapult shoot", {0.0f, 600.0f}},
        {"cannon shoot", {0.0f, 800.0f}},
        {"tower shoot", {0.0f, 1200.0f}},
    }};

    /// What the panel fires and at what: the pool, the catapult's, cannon's and tower's
    /// templates, the launch point, and one dragon per button, in button order.
    void Setup(ProjectilePool* pool, const platform::ObjectTemplate* catapult, const platform::ObjectTemplate* cannon,
               const platform::ObjectTemplate* tower, platform::SceneObject* shoot_point,
               std::array<EnemyBase*, 3> enemies);

    void CatapultShoot();
    void CannonShoot();
    void TowerShoot();
    /// A press at `gui_point` (GUI units): fires the button it lands on; false when none.
    bool Press(platform::Vec2 gui_point);
    /// Shots fired and not yet given back.
    int InFlight() const { return static_cast<int>(flying.size()); }

protected:
    void Update() override;

private:
    void Fire(int index, platform::Vec2 hit_move);
    void GiveBack(const platform::ObjectTemplate* tmpl, ProjectileBase* p);

    ProjectilePool* pool = nullptr;
    std::array<const platform::ObjectTemplate*, 3> templates{};
    platform::SceneObject* shoot_point = nullptr;
    std::array<EnemyBase*, 3> enemies{};
    std::vector<ProjectileBase*> flying;
};

}  // namespace nightwall
