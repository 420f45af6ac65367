// The runner tells DelayToInvoke when it goes.
#include "run/task_behaviour.h"

#include "run/delay_to_invoke.h"

namespace nightwall {

TaskBehaviour::~TaskBehaviour() { DelayToInvoke::ForgetRunner(this); }

}  // namespace nightwall
