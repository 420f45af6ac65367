// The development panel's buttons and shots.
#include "night/projectile_test.h"

#include <algorithm>

#include "night/catapult_projectile.h"
#include "night/enemy_base.h"
#include "night/projectile_pool.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace nightwall {
namespace {
// Fires one pooled projectile per button press and flies it until it is given back. Setup comes
// first: without a pool and a launch point a shot does nothing. Update turns a pointer press into
// GUI coordinates, Press finds the button, and Fire requests, lists and launches the projectile,
// whose recycle action later unlists it and returns it to the pool. The same three indexes select
// button, template and dragon, so all three arrays must keep one order.
constexpr int kCatapult = 0;
constexpr int kCannon = 1;
constexpr int kTower = 2;
constexpr platform::Vec2 kPush{1.0f, 1.0f};
}  // namespace

void ProjectileTest::Setup(ProjectilePool* pool_, const platform::ObjectTemplate* catapult,
                           const platform::ObjectTemplate* cannon, const platform::ObjectTemplate* tower,
                           platform::SceneObject* shoot_point_, std::array<EnemyBase*, 3> enemies_) {
    pool = pool_;
    templates = {catapult, cannon, tower};
    shoot_point = shoot_point_;
    enemies = enemies_;
    flying.reserve(16);
}

// The stone flies its column without a catapult behind it: a search that finds nothing.
void ProjectileTest::CatapultShoot() {
    // The dragon is read here for its height, so it must exist; the other two shots pass a missing
    // dragon on to StartShoot.
    if (!shoot_point || !enemies[kCatapult]) return;
    // With the launch point at y 2 and the dragon at y 7, the stone is handed {0, 5}.
    const float dy = enemies[kCatapult]->Position().y - shoot_point->position().y;
    Fire(kCatapult, {0.0f, dy});
}

void ProjectileTest::CannonShoot() { Fire(kCannon, kPush); }

void ProjectileTest::TowerShoot() { Fire(kTower, kPush); }

void ProjectileTest::Fire(int index, platform::Vec2 hit_move) {
    const auto i = static_cast<std::size_t>(index);
    if (!pool || !shoot_point) return;
    const platform::ObjectTemplate* tmpl = templates[i];
    ProjectileBase* p = pool->Request(tmpl);
    if (!p) return;
    // Set before StartShoot, which gives the projectile back at once when there is no enemy.
    p->SetRecycleAction([this, tmpl, p] { GiveBack(tmpl, p); });
    // Listed before the launch, so that a give-back during StartShoot finds the entry to erase;
    // listed afterwards, a returned projectile would stay in flight here.
    flying.push_back(p);
    if (auto* stone = dynamic_cast<CatapultProjectile*>(p))
        stone->SetCatapultSearch(1, -10.0f, 10.0f, [](platform::Vec2) -> EnemyBase* { return nullptr; });
    p->StartShoot(enemies[i], shoot_point->position(), hit_move);
}

void ProjectileTest::GiveBack(const platform::ObjectTemplate* tmpl, ProjectileBase* p) {
    std::erase(flying, p);
    if (pool) pool->Return(tmpl, p);
}

bool ProjectileTest::Press(platform::Vec2 gui_point) {
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const platform::Vec2 o = kButtons[i].origin;
        // The near edge belongs to a button, the far edge does not: y 600 hits the first button, y
        // 750 falls into the gap below it.
        if (gui_point.x < o.x || gui_point.x >= o.x + kButtonSize.x) continue;
        if (gui_point.y < o.y || gui_point.y >= o.y + kButtonSize.y) continue;
        if (i == kCatapult) CatapultShoot();
        if (i == kCannon) CannonShoot();
        if (i == kTower) TowerShoot();
        return true;
    }
    return false;
}

// The pointer's screen pixels have their origin at the bottom left; the GUI's at the top left.
void ProjectileTest::Update() {
    const platform::Input& input = scene().input();
    if (input.GetPointerDown()) {
        const platform::Vec2 p = input.pointerPosition();
        // On a screen 1920 pixels high, a pointer at y 1220 becomes GUI y 700.
        Press({p.x, static_cast<float>(scene().camera().screenHeight()) - p.y});
    }
    // Walked backwards: a shot that lands takes itself out of the list.
    for (std::size_t i = flying.size(); i-- > 0;)
        if (i < flying.size()) flying[i]->CheckUpdate(time().deltaTime());
}

}  // namespace nightwall
