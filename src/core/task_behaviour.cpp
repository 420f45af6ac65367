// The runner tells DelayToInvoke when it goes.
#include "core/task_behaviour.h"

#include "core/delay_to_invoke.h"

namespace nightwall {

TaskBehaviour::~TaskBehaviour() { DelayToInvoke::ForgetRunner(this); }

}  // namespace nightwall
