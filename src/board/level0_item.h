// Marks an item template as a plain level-0 resource; it carries no behaviour. Tools that look
// for resources (authored events, the headless driver) find them by this marker.
#pragma once

#include <memory>

#include "platform/component.h"
#include "platform/object_template.h"

namespace nightwall {

class Level0Item : public platform::Component {
public:
    struct Config {};
    void Configure(const Config&) {}

    /// Registers the "Level0Item" template component (no fields).
    static void RegisterType() {
        platform::ComponentRegistry::Register(
            "Level0Item", [](const platform::FieldReader&) -> std::unique_ptr<platform::ComponentSpec> {
                return std::make_unique<platform::ConfiguredSpec<Level0Item, Config>>(Config{});
            });
    }
};

}  // namespace nightwall
