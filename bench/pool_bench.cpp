// Cost of taking objects from the template pool and giving them back, and of playing pooled
// effects that return themselves on time; and proof that neither allocates once warm.
// Allocations are counted with the binary's shared counter (alloc_counter.h) over the timed
// stretch: "allocs_per_pair" (one request and its return) and "allocs_per_effect" (one effect
// played, stepped through its duration and returned); the goal for both is 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "core/effect_particle_pool.h"
#include "core/template_pool.h"
#include "platform/object_template.h"
#include "platform/particle_system.h"
#include "platform/scene.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;

class Item : public Component {};

class ItemSpec : public ComponentSpec {
public:
    Component* AddTo(SceneObject& object) const override { return object.AddComponent<Item>(); }
};

ObjectTemplate Recipe(const char* name, std::shared_ptr<const ComponentSpec> part) {
    ObjectTemplate t;
    t.name = name;
    t.components.push_back(std::move(part));
    return t;
}

// A board's worth of items taken out to a holder and given back, as a night's projectiles are.
void BM_TemplatePoolRequestReturn(benchmark::State& state) {
    const int held_count = static_cast<int>(state.range(0));
    Scene scene;
    Scene::SetActive(&scene);
    const ObjectTemplate a = Recipe("A", std::make_shared<ItemSpec>());
    const ObjectTemplate b = Recipe("B", std::make_shared<ItemSpec>());
    nightwall::TemplatePool<Item> pool("items", {&a, &b});
    SceneObject* holder = scene.CreateObject("board");
    std::vector<Item*> held(static_cast<std::size_t>(held_count));
    auto cycle = [&] {
        for (int i = 0; i < held_count; ++i) {
            held[static_cast<std::size_t>(i)] = pool.Request(i % 2 ? &a : &b);
            held[static_cast<std::size_t>(i)]->object().SetParent(holder);
        }
        for (int i = 0; i < held_count; ++i) pool.Return(i % 2 ? &a : &b, held[static_cast<std::size_t>(i)]);
    };
    for (int i = 0; i < 3; ++i) cycle();
    nightwall::bench::AllocationScope allocations;
    for (auto _ : state) cycle();
    const double pairs = static_cast<double>(state.iterations()) * held_count;
    state.counters["allocs_per_pair"] = static_cast<double>(allocations.Count()) / pairs;
    state.SetItemsProcessed(static_cast<std::int64_t>(pairs));
}
BENCHMARK(BM_TemplatePoolRequestReturn)->Arg(80);

// Merge effects played in bursts, each returned by its timed return a quarter second later.
void BM_EffectPlayAndReturn(benchmark::State& state) {
    const int burst = static_cast<int>(state.range(0));
    Scene scene;
    Scene::SetActive(&scene);
    ParticleSystemConfig config;
    config.duration = 0.25f;
    const ObjectTemplate merge_after =
        Recipe("Merge_after", std::make_shared<ConfiguredSpec<ParticleSystem, ParticleSystemConfig>>(config));
    nightwall::EffectParticlePool pool("effects", {&merge_after});
    auto cycle = [&] {
        for (int i = 0; i < burst; ++i) pool.PlayMergeEndEff({1.0f, 2.0f});
        for (int f = 0; f < 16; ++f) scene.Step(kFrame);
    };
    for (int i = 0; i < 3; ++i) cycle();
    nightwall::bench::AllocationScope allocations;
    for (auto _ : state) cycle();
    const double effects = static_cast<double>(state.iterations()) * burst;
    state.counters["allocs_per_effect"] = static_cast<double>(allocations.Count()) / effects;
    state.SetItemsProcessed(static_cast<std::int64_t>(effects));
}
BENCHMARK(BM_EffectPlayAndReturn)->Arg(8);

}  // namespace
