// Dragons by kind over the template pool.
#include "night/enemy_pool.h"

#include <algorithm>
#include <utility>

#include "night/enemy_wave_data.h"
#include "night/mother_dragon_baby_maker.h"

namespace nightwall {
namespace {
using EnemySpec = platform::ConfiguredSpec<EnemyBase, EnemyBaseConfig>;

// Gives -1 for a kind outside 0 to kEnemyTypeCount - 1, so callers must test for a negative slot
// before indexing the table with it.
int Slot(EnemyType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kEnemyTypeCount ? i : -1;
}
}  // namespace

EnemyPool::EnemyPool(std::string name, std::vector<const platform::ObjectTemplate*> templates)
    : TemplatePool(std::move(name), std::move(templates)) {}

EnemyType EnemyPool::KindOf(const platform::ObjectTemplate& tmpl) {
    for (const auto& part : tmpl.components)
        if (const auto* enemy = dynamic_cast<const EnemySpec*>(part.get())) return enemy->config().type;
    return EnemyType::Normal;
}

// The RootCarries test has to come before KindOf, which answers Normal for a template without a
// dragon and would put it in the Normal slot.
void EnemyPool::BuildTypeDic() {
    if (_type_dic_built) return;
    _type_dic_built = true;
    for (const platform::ObjectTemplate* tmpl : templates()) {
        if (!tmpl || !tmpl->RootCarries<EnemyBase>()) continue;
        const int slot = Slot(KindOf(*tmpl));
        if (slot >= 0) _type_dic[static_cast<std::size_t>(slot)] = tmpl;
    }
}

const platform::ObjectTemplate* EnemyPool::TemplateOf(EnemyType type) {
    BuildTypeDic();
    const int slot = Slot(type);
    return slot < 0 ? nullptr : _type_dic[static_cast<std::size_t>(slot)];
}

// Takes the largest single night, not a sum, since idle dragons serve one night after another. For
// Normal, wave 9 alone asks for 25; for TwoHead the peak stays 0 until last_wave reaches 51. A
// last_wave below 1 gives 0.
int EnemyPool::PeakOf(EnemyType type, int last_wave) {
    int peak = 0;
    for (int w = 1; w <= last_wave; ++w) {
        const EnemyType kind = EnemyWaveData::KindOf(w);
        if (kind == type) peak = std::max(peak, EnemyWaveData::CountOf(w));
        if (kind == EnemyType::MotherDragon && type == EnemyType::Normal)
            peak = std::max(peak, MotherDragonBabyMaker::BroodSize(w));
    }
    return peak;
}

// Once the pool counts as prewarmed, a later call with a larger last_wave adds nothing. Kinds
// without a template are skipped.
void EnemyPool::PrewarmForWaves(int last_wave) {
    if (HasBeenPrewarmed()) return;
    for (int i = 0; i < kEnemyTypeCount; ++i) {
        const EnemyType type = static_cast<EnemyType>(i);
        if (const platform::ObjectTemplate* tmpl = TemplateOf(type)) PrewarmTemplate(tmpl, PeakOf(type, last_wave));
    }
}

EnemyBase* EnemyPool::Request(EnemyType type) { return Request(TemplateOf(type)); }

// The template is looked up from the dragon's own kind, so its configured type must not change
// while it is out of the pool.
void EnemyPool::Return(EnemyBase* item) {
    if (!item) return;
    Return(TemplateOf(item->Type()), item);
}

}  // namespace nightwall
