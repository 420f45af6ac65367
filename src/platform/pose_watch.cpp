// Pose watch: waking the animator that holds the slot.
#include "platform/pose_watch.h"

#include "platform/animator.h"

namespace platform {

void PoseWatch::Wake() { animator_->WakeFromRest(); }

}  // namespace platform
