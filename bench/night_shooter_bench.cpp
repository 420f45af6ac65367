// Cost of the night's shooters' frames with the real content, and what such a frame allocates
// once warm: level-4 towers, catapults and cannons and level-4 castle towers (the fastest
// cycles, a shot every few frames) are handed a pooled projectile and a dragon whenever idle, run
// their cycles on the scene's frame and play their effects, animations and sounds.
// "allocs_per_frame" counts everything; the "_silent" run has the sound switch off, and what is
// left there beyond the shooters is the sound and log calls' own text building.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "board/tile_ground_item.h"
#include "data/application_model.h"
#include "night/castle_shooter.h"
#include "night/catapult_shooter.h"
#include "night/enemy_base.h"
#include "night/projectile_base.h"
#include "night/shooter_base.h"
#include "platform/global_random.h"
#include "platform/memory_prefs_store.h"
#include "platform/scene.h"
#include "run/game_content.h"
#include "run/game_manager.h"
#include "run/headless_game.h"

namespace {

using nightwall::EnemyBase;
using nightwall::ProjectileBase;
using nightwall::ShooterBase;
using platform::Vec2;

constexpr float kFrame = nightwall::HeadlessGame::kFrameSeconds;

class Shooters {
public:
    explicit Shooters(int per_kind) : game_(store_, nightwall::GameContent::DefaultAssetsDir()) {
        platform::GlobalRandom::Seed(3);
        game_.Boot();  // the game sizes its projectile and effect pools as it loads
        platform::Scene& scene = game_.scene();
        const auto& t = game_.content().templates;
        for (int i = 0; i < per_kind; ++i) {
            const float x = static_cast<float>(i % 6) - 2.5f;
            for (const char* name : {"Item_0_4", "Item_1_4", "Item_2_4"}) {
                platform::SceneObject* o = scene.Instantiate(t.Get(name));
                o->SetPosition({x, 0.5f});
                shooters_.push_back(o->GetComponent<ShooterBase>());
            }
            auto* castle = scene.Instantiate(t.Get("CastleTower"))->GetComponent<nightwall::CastleShooter>();
            castle->Init({1000, {x, 4.5f}, 4, 0}, nullptr);
            castle->object().SetPosition({x, 4.5f});
            shooters_.push_back(castle);
        }
        // Dragons that never die or move: every shot lands, and the cycles never starve.
        for (int i = 0; i < 6; ++i) {
            EnemyBase* d = game_.manager().RequestEnemy(nightwall::EnemyType::Normal);
            const float x = static_cast<float>(i) - 2.5f;
            d->Init({x - 0.49f, x + 0.49f}, 9.0f, 0.0f, {x, 2.0f}, 1 << 30);
            dragons_.push_back(d);
        }
        in_flight_.reserve(256);
    }

    void Frame() {
        for (std::size_t i = 0; i < shooters_.size(); ++i) {
            ShooterBase* s = shooters_[i];
            if (s->State() != nightwall::ShootState::Init) continue;
            EnemyBase* target = dragons_[i % dragons_.size()];
            const platform::ObjectTemplate* tmpl = s->ProjectileTemplate();
            ProjectileBase* p = game_.manager().RequestProjectile(tmpl);
            p->SetRecycleAction([this, tmpl, p] { GiveBack(tmpl, p); });
            in_flight_.push_back({p, tmpl});
            if (auto* catapult = dynamic_cast<nightwall::CatapultShooter*>(s))
                catapult->SetFinidEnemyFunc(1, -6.0f, 6.0f, [this](int, Vec2) { return dragons_[0]; });
            s->StartShoot(target, p);
        }
        for (std::size_t i = 0; i < in_flight_.size();) {
            ProjectileBase* p = in_flight_[i].item;
            p->CheckUpdate(kFrame);
            if (i < in_flight_.size() && in_flight_[i].item == p) ++i;
        }
        game_.Frame();
    }

private:
    struct Shot {
        ProjectileBase* item;
        const platform::ObjectTemplate* tmpl;
    };
    void GiveBack(const platform::ObjectTemplate* tmpl, ProjectileBase* p) {
        for (std::size_t i = 0; i < in_flight_.size(); ++i) {
            if (in_flight_[i].item != p) continue;
            in_flight_[i] = in_flight_.back();
            in_flight_.pop_back();
            break;
        }
        game_.manager().ReturnProjectile(tmpl, p);
    }

    platform::MemoryPrefsStore store_;
    nightwall::HeadlessGame game_;
    std::vector<ShooterBase*> shooters_;
    std::vector<EnemyBase*> dragons_;
    std::vector<Shot> in_flight_;
};

void Run(benchmark::State& state, bool sound) {
    Shooters night(static_cast<int>(state.range(0)));
    if (nightwall::ApplicationModel::IsSFXOn() != sound) nightwall::ApplicationModel::ChangeSFX();
    for (int i = 0; i < 600; ++i) night.Frame();
    nightwall::bench::AllocationScope allocations;
    for (auto _ : state) night.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

void BM_NightShootersFrame(benchmark::State& state) { Run(state, true); }
void BM_NightShootersFrame_silent(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_NightShootersFrame)->Arg(6);
BENCHMARK(BM_NightShootersFrame_silent)->Arg(6);

}  // namespace
