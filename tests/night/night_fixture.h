// A small night for the dragon and projectile tests: a scene with the dragons' four animation
// states (a 0.5 s looping beat and 0.4 s death clips raising "DieAction" at their end), dragons
// built on plain objects the way their templates build them, plain targets, and projectiles
// whose recycle action only counts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "board/sprite_renderer_sorter.h"
#include "core/event_manager.h"
#include "night/enemy_animator.h"
#include "night/enemy_base.h"
#include "night/projectile_base.h"
#include "platform/animation_clip.h"
#include "platform/animation_library.h"
#include "platform/animator.h"
#include "platform/animator_controller.h"
#include "platform/global_random.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

namespace nightwall::night_test {

using Dragon = ::nightwall::EnemyBase;
using platform::Vec2;

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kBeat = 0.5f;   // the flying clips' length
inline constexpr float kDeath = 0.4f;  // the death clips' length

inline void AddDragonClips(platform::AnimationLibrary& library) {
    auto clip = [&](const char* name, float length, bool loop, bool die_event) {
        nlohmann::json j = {{"kind", "clip"}, {"name", name}, {"length", length}, {"loop", loop}};
        if (die_event) j["events"] = nlohmann::json::array({{{"time", length}, {"function", "DieAction"}}});
        library.AddClip(platform::AnimationClip::FromJson(j, name));
    };
    clip("fly", kBeat, true, false);
    clip("freeze_fly", kBeat, true, false);
    clip("die", kDeath, false, true);
    clip("freeze_die", kDeath, false, true);
    nlohmann::json states = nlohmann::json::array();
    for (const char* s : {"fly", "freeze_fly", "die", "freeze_die"}) states.push_back({{"name", s}, {"clip", s}});
    library.AddController(platform::AnimatorController::FromJson(
        {{"kind", "controller"}, {"name", "dragon"}, {"default", "fly"}, {"states", states}}, "dragon"));
    library.Check();
}

/// A template whose root carries projectile kind P with `config`.
template <class P>
platform::ObjectTemplate ProjectileTemplate(std::string name, ProjectileConfig config = {}) {
    platform::ObjectTemplate t;
    t.name = std::move(name);
    t.components.push_back(std::make_shared<platform::ConfiguredSpec<P, ProjectileConfig>>(config));
    return t;
}

class NightFixture : public ::testing::Test {
protected:
    NightFixture() {
        platform::Scene::SetActive(&scene);
        EventManager::ClearAll();
        platform::GlobalRandom::Seed(7);
        AddDragonClips(library);
        scene.SetAnimationLibrary(&library);
    }
    ~NightFixture() override {
        EventManager::ClearAll();
        if (platform::Scene::Active() == &scene) platform::Scene::SetActive(nullptr);
    }

    /// A dragon as its template builds one: EnemyBase, Animator, EnemyAnimator and a sorter over
    /// its body's sprite.
    Dragon* MakeDragon(EnemyType type = EnemyType::Normal) {
        platform::SceneObject* o = scene.CreateObject("dragon");
        auto* body = scene.CreateObject("body", o)->AddComponent<platform::SpriteRenderer>();
        body->SetSortingOrder(2500);
        auto* dragon = o->AddComponent<Dragon>();
        EnemyBaseConfig config;
        config.type = type;
        dragon->Configure(config);
        o->AddComponent<platform::Animator>()->Configure({"dragon", 1.0f, false});
        o->AddComponent<EnemyAnimator>()->Configure({".", "fly", "freeze_fly", "die", "freeze_die"});
        o->AddComponent<SpriteRendererSorter>()->Configure({{"body"}});
        return dragon;
    }

    /// Puts `dragon` on the line [-0.49, 0.49] at `pos`, flying at `speed` with health `hp`.
    static void Fly(Dragon* dragon, Vec2 pos, float speed = 0.9f, int hp = 6) {
        dragon->Init({-0.49f, 0.49f}, 4.5f, speed, pos, hp);
    }

    /// A plain target: an EnemyBase alone (no animation), standing still at `pos`.
    Dragon* MakeTarget(Vec2 pos, int hp = 6, EnemyType type = EnemyType::Normal) {
        Dragon* target = MakeDragonWithoutLooks(type);
        target->Init({pos.x - 0.49f, pos.x + 0.49f}, 4.5f, 0.0f, pos, hp);
        return target;
    }

    template <class P>
    P* MakeProjectile(int attack = 2, float velocity = 6.0f, float x_max_move = 0.1f) {
        auto* p = scene.CreateObject("projectile")->AddComponent<P>();
        ProjectileConfig c;
        c.attack = attack;
        c.velocity = velocity;
        c.x_max_move = x_max_move;
        p->Configure(c);
        GiveBack(p);
        return p;
    }

    /// A recycle action that counts how often it runs.
    void GiveBack(ProjectileBase* p) {
        p->SetRecycleAction([this] { ++recycled; });
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kFrame);
    }

    platform::AnimationLibrary library;  // outlives the scene, whose animators point into it
    platform::Scene scene;
    int recycled = 0;

private:
    Dragon* MakeDragonWithoutLooks(EnemyType type) {
        auto* dragon = scene.CreateObject("target")->AddComponent<Dragon>();
        EnemyBaseConfig config;
        config.type = type;
        dragon->Configure(config);
        return dragon;
    }
};

}  // namespace nightwall::night_test
