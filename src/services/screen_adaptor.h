// Asks the host for 60 frames a second.
#pragma once

#include "platform/component.h"

namespace nightwall {

class ScreenAdaptor : public platform::Component {
public:
    /// Kept as authored; nothing reads it.
    float minWith = 5.3f;

protected:
    void Awake() override;
};

}  // namespace nightwall
