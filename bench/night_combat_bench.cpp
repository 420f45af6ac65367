// Cost of a night frame's dragons and projectiles with the real content, and proof that such a
// frame allocates nothing once warm: dragons fly up five lines through an ice band, die through
// their death clip (back to the pool at its end event) or strike the wall, and are replaced at
// once; every frame the four shooter kinds each launch a projectile at a living dragon; the scene
// steps the animators and the hit and death effects. "allocs_per_frame" is the goal-0 figure.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "night/catapult_projectile.h"
#include "night/enemy_base.h"
#include "night/enemy_pool.h"
#include "night/projectile_base.h"
#include "platform/global_random.h"
#include "platform/memory_prefs_store.h"
#include "run/game_content.h"
#include "run/game_manager.h"
#include "run/headless_game.h"

namespace {

using nightwall::EnemyBase;
using nightwall::EnemyType;
using nightwall::ProjectileBase;
using platform::Vec2;

constexpr float kFrame = nightwall::HeadlessGame::kFrameSeconds;
constexpr int kLines = 5;
constexpr int kPrewarm = 80;

class Night {
public:
    explicit Night(int dragons) : game_(store_, nightwall::GameContent::DefaultAssetsDir()), count_(dragons) {
        platform::GlobalRandom::Seed(5);
        game_.Boot();
        // The game sizes its projectile and effect pools as it loads. Dragons are spawned here
        // past any wave's count, so their pool is prewarmed past that peak: the measure is the
        // steady night rather than the pool's growth.
        game_.content().enemy_pool->Prewarm(kPrewarm);
        const auto& t = game_.content().templates;
        shots_ = {t.Find("CastleArrow_4"), t.Find("TowerBolt"), t.Find("CannonBall"), t.Find("CatapultStone")};
        flying_.reserve(static_cast<std::size_t>(dragons));
        dead_.reserve(static_cast<std::size_t>(dragons));
        in_flight_.reserve(256);
        for (int i = 0; i < dragons; ++i) Spawn(i);
    }

    void Frame() {
        for (std::size_t i = 0; i < flying_.size();) {
            if (Advance(flying_[i])) {
                ++i;
                continue;
            }
            flying_[i] = flying_.back();
            flying_.pop_back();
        }
        Launch();
        for (std::size_t i = 0; i < in_flight_.size();) {
            ProjectileBase* p = in_flight_[i].item;
            p->CheckUpdate(kFrame);
            if (i < in_flight_.size() && in_flight_[i].item == p) ++i;  // a landed one took its slot
        }
        game_.Frame();
        for (EnemyBase* d : dead_) manager().ReturnEnemy(d);
        while (static_cast<int>(flying_.size()) < count_) Spawn(static_cast<int>(flying_.size()));
        dead_.clear();
    }

private:
    struct Shot {
        ProjectileBase* item;
        const platform::ObjectTemplate* tmpl;
    };

    nightwall::GameManager& manager() { return game_.manager(); }

    void Spawn(int i) {
        const int line = 1 + i % kLines;
        EnemyBase* d = manager().RequestEnemy(i % 7 == 0 ? EnemyType::TwoHead : EnemyType::Normal);
        const float x = static_cast<float>(line) - 3.5f;
        d->Init({x - 0.49f, x + 0.49f}, 4.2f, 1.2f, {x, -5.5f - 0.1f * static_cast<float>(i % 10)}, 6);
        d->SetSortingOrder(2500 + i);
        flying_.push_back(d);
    }

    // False when the dragon leaves the flight (dead or at the wall).
    bool Advance(EnemyBase* d) {
        if (d->IsDead()) {
            d->PlayDie([this, d] { dead_.push_back(d); });
            return false;
        }
        const float y = d->Position().y;
        d->MoveUpdate(kFrame, y > 0.0f && y < 1.5f ? 0.5f : 0.0f);
        if (d->Position().y < d->YRange()) return true;
        d->HitCastle();
        manager().ReturnEnemy(d);
        return false;
    }

    void Launch() {
        if (flying_.empty()) return;
        for (std::size_t k = 0; k < shots_.size(); ++k) {
            EnemyBase* target = flying_[(next_target_++) % flying_.size()];
            const platform::ObjectTemplate* tmpl = shots_[k];
            ProjectileBase* p = manager().RequestProjectile(tmpl);
            p->SetRecycleAction([this, tmpl, p] { GiveBack(tmpl, p); });
            in_flight_.push_back({p, tmpl});
            if (auto* stone = dynamic_cast<nightwall::CatapultProjectile*>(p))
                stone->SetCatapultSearch(1, -6.0f, 6.0f,
                                         [this](Vec2) { return flying_.empty() ? nullptr : flying_[0]; });
            const Vec2 from = k == 0 ? Vec2{-2.5f, 4.5f} : Vec2{target->Position().x, -1.0f};
            p->StartShoot(target, from, k == 2 ? Vec2{0.02f, 0} : Vec2{0, 0.02f});
        }
    }

    void GiveBack(const platform::ObjectTemplate* tmpl, ProjectileBase* p) {
        for (std::size_t i = 0; i < in_flight_.size(); ++i) {
            if (in_flight_[i].item != p) continue;
            in_flight_[i] = in_flight_.back();
            in_flight_.pop_back();
            break;
        }
        manager().ReturnProjectile(tmpl, p);
    }

    platform::MemoryPrefsStore store_;
    nightwall::HeadlessGame game_;
    std::vector<const platform::ObjectTemplate*> shots_;
    std::vector<EnemyBase*> flying_;
    std::vector<EnemyBase*> dead_;
    std::vector<Shot> in_flight_;
    int count_;
    std::size_t next_target_ = 0;
};

void BM_NightCombatFrame(benchmark::State& state) {
    Night night(static_cast<int>(state.range(0)));
    for (int i = 0; i < 600; ++i) night.Frame();  // warm-up: lists and effect records settle
    nightwall::bench::AllocationScope allocations;
    for (auto _ : state) night.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NightCombatFrame)->Arg(40);

}  // namespace
