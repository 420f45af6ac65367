// The pool of dragons: one template per kind, dragons asked for by kind and given back without
// naming their template. Rule: the kind → template table is built once, on first use, from the
// pool's templates in order (a later template of a kind replaces an earlier one); a kind without
// a template yields no dragon, and a dragon of such a kind given back is destroyed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/template_pool.h"
#include "night/enemy_base.h"
#include "night/enemy_type.h"

namespace nightwall {

class EnemyPool : public TemplatePool<EnemyBase> {
public:
    /// `templates`: every template whose root carries an EnemyBase.
    EnemyPool(std::string name, std::vector<const platform::ObjectTemplate*> templates);

    using TemplatePool::Request;
    using TemplatePool::Return;

    /// An active dragon of kind `type`, a new one when none is idle; none without a template.
    EnemyBase* Request(EnemyType type);
    /// Back to the queue of the template of its kind, inactive.
    void Return(EnemyBase* item);

    /// Idle dragons made in advance, once: of each kind as many as the busiest night of waves 1
    /// to `last_wave` holds at once (a mother's night counts her brood as ordinary dragons).
    void PrewarmForWaves(int last_wave);
    /// The most dragons of kind `type` one night of waves 1 to `last_wave` asks for.
    static int PeakOf(EnemyType type, int last_wave);

    /// The template of kind `type` (none without one).
    const platform::ObjectTemplate* TemplateOf(EnemyType type);
    /// Every template of `library` whose root carries an EnemyBase, in name order: the templates
    /// the game's enemy pool serves.
    static std::vector<const platform::ObjectTemplate*> TemplatesIn(const platform::TemplateLibrary& library) {
        return library.WithRoot<EnemyBase>();
    }
    /// The kind an authored dragon template declares; Normal for a template without EnemyBase.
    static EnemyType KindOf(const platform::ObjectTemplate& tmpl);

private:
    void BuildTypeDic();

    std::array<const platform::ObjectTemplate*, kEnemyTypeCount> _type_dic{};
    bool _type_dic_built = false;
};

}  // namespace nightwall
