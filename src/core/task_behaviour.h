// The shared runner of timed routines and delayed calls: an empty component that exists only so
// that DelayToInvoke has something to run routines on. Rule: when it is freed (with its scene),
// DelayToInvoke forgets it and makes a new one on next use.
#pragma once

#include "platform/component.h"

namespace nightwall {

class TaskBehaviour : public platform::Component {
public:
    ~TaskBehaviour() override;
};

}  // namespace nightwall
