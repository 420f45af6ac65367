// The ice wall's authored fields.
#include "night/freeze_wall.h"

#include "platform/object_template.h"

namespace nightwall {

// A rate of 1 or more would hold a dragon in the zone for ever (or drive it backwards), and the
// night could never end: such content is refused.
void FreezeWall::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "FreezeWall", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            FreezeWallConfig c;
            c.freeze_rate = r.Float("freeze_rate");
            if (!(c.freeze_rate >= 0.0f && c.freeze_rate < 1.0f)) r.Fail("freeze_rate", "must be in [0, 1)");
            c.freeze_y_min = r.Float("freeze_y_min", -0.5f);
            c.freeze_y_max = r.Float("freeze_y_max", 0.1f);
            if (!(c.freeze_y_min < c.freeze_y_max)) r.Fail("freeze_y_max", "must be above freeze_y_min");
            return std::make_unique<platform::ConfiguredSpec<FreezeWall, FreezeWallConfig>>(c);
        });
}

}  // namespace nightwall
