// An ice wall merged on the board: it slows the dragons flying over its cell. The night driver
// measures how far through the cell a dragon is (d, from -0.5 where it enters from below to +0.5
// where it leaves at the top) and, inside the zone, takes `FreezeRate` of its speed away.
// Rule: the zone excludes both its ends; the rate is a fraction in [0, 1), so a slowed dragon
// always keeps moving and crosses the zone in the end.
#pragma once

#include "platform/component.h"

namespace nightwall {

struct FreezeWallConfig {
    float freeze_y_min = -0.5f;  // lower end of the slowing zone, in rows from the cell's middle
    float freeze_y_max = 0.1f;   // upper end: a little past the middle, so the slow ends mid-cell
    float freeze_rate = 0.0f;    // the fraction of a dragon's speed taken away inside the zone
};

class FreezeWall : public platform::Component {
public:
    float FreezeRate() const { return config_.freeze_rate; }
    float FreezeYMin() const { return config_.freeze_y_min; }
    float FreezeYMax() const { return config_.freeze_y_max; }
    /// True when freeze_y_min < d < freeze_y_max.
    bool IsFreezeRange(float d) const { return config_.freeze_y_min < d && d < config_.freeze_y_max; }

    void Configure(const FreezeWallConfig& config) { config_ = config; }
    /// Registers the "FreezeWall" template fields: freeze_rate (required, 0 <= rate < 1),
    /// freeze_y_min (default -0.5), freeze_y_max (default 0.1, above freeze_y_min).
    static void RegisterType();

private:
    FreezeWallConfig config_;
};

}  // namespace nightwall
