// Screen templates by name.
#include "ui/ui_templates.h"

#include "core/i_template_source.h"
#include "platform/log.h"
#include "platform/object_template.h"

namespace nightwall {

// Asks the plugged-in source if there is one, else the stored library; a name the source lacks is
// not retried in the library, and null is returned.
const platform::ObjectTemplate* UiTemplates::Find(const std::string& name) {
    const ITemplateSource* source = ITemplateSource::Get();
    const platform::ObjectTemplate* recipe = source ? source->FindTemplate(name) : library_ ? library_->Find(name) : nullptr;
    if (!recipe) platform::Log::Error("no UI template " + name);
    return recipe;
}

}  // namespace nightwall
