// The process's one host.
#include "platform/host.h"

namespace platform {
namespace {
Host* g_active = nullptr;
}  // namespace

Host* Host::Active() { return g_active; }
void Host::SetActive(Host* host) { g_active = host; }

}  // namespace platform
