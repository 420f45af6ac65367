// Finding a named template in the run driver's content.
#include "night/template_ref.h"

#include "platform/object_template.h"
#include "run/game_content.h"
#include "run/game_manager.h"

namespace nightwall {

const platform::ObjectTemplate* TemplateRef::Get() const {
    if (resolved_ || name_.empty()) return resolved_;
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->content()) return nullptr;
    resolved_ = gm->content()->templates.Find(name_);
    return resolved_;
}

}  // namespace nightwall
