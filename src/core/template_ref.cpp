// Finding a named template in the run driver's content.
#include "core/template_ref.h"

#include "core/i_template_source.h"

namespace nightwall {

const platform::ObjectTemplate* TemplateRef::Get() const {
    if (resolved_ || name_.empty()) return resolved_;
    const ITemplateSource* source = ITemplateSource::Get();
    if (!source) return nullptr;
    resolved_ = source->FindTemplate(name_);
    return resolved_;
}

}  // namespace nightwall
