// Test support for the night's shooters: a scene wired to the real item, castle and effect
// templates and clips (the board's presentation content), hand-made dragons standing where a test
// puts them, and projectiles of any kind whose give-backs are counted.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "board/board_presentation_fixture.h"
#include "night/enemy_base.h"
#include "night/projectile_base.h"
#include "services/audio_player.h"

namespace nightwall::testing {

struct NightShooterScene : PresentationScene {
    int returned = 0;  // projectiles given back through their recycle action

    /// A dragon with 6 health standing at `pos` on a line centred on its x.
    EnemyBase* MakeEnemy(platform::Vec2 pos) {
        auto* e = scene.CreateObject("dragon")->AddComponent<EnemyBase>();
        e->Init({pos.x - 0.49f, pos.x + 0.49f}, 5.0f, 1.0f, pos, 6);
        return e;
    }
    /// A projectile of kind T (attack 2) whose give-back counts in `returned`.
    template <class T>
    T* MakeProjectile() {
        auto* p = scene.CreateObject("projectile")->AddComponent<T>();
        ProjectileConfig c;
        c.attack = 2;
        c.velocity = 8.0f;
        p->Configure(c);
        p->SetRecycleAction([this] { ++returned; });
        return p;
    }
    /// Whether the sound was played since the last ClearHistory (the sound switch is on by default).
    static bool Played(const std::string& name) {
        for (const std::string& s : AudioPlayer::History())
            if (s == name) return true;
        return false;
    }
};

}  // namespace nightwall::testing
