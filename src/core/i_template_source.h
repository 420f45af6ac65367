// Where a TemplateRef finds the template it names: the run driver's content, plugged in by the
// run driver. Rule: none (null) for a name that is not there or when there is no content yet.
#pragma once

#include <string>

#include "core/hook.h"

namespace platform {
struct ObjectTemplate;
}

namespace nightwall {

class ITemplateSource : public Hook<ITemplateSource> {
public:
    virtual const platform::ObjectTemplate* FindTemplate(const std::string& name) const = 0;

protected:
    ~ITemplateSource() = default;
};

}  // namespace nightwall
