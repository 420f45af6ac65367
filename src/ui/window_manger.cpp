// Window bookkeeping until the window framework lands.
#include "ui/window_manger.h"

#include "platform/log.h"

namespace nightwall {
namespace {
std::string g_current;
ParameterDictionary g_parameters;
}  // namespace

void WindowManger::ShowWindow(const std::string& name, ParameterDictionary parameters) {
    platform::Log::Info("show window " + name);
    g_current = name;
    g_parameters = std::move(parameters);
}

const std::string& WindowManger::CurrentWindow() { return g_current; }
const ParameterDictionary& WindowManger::CurrentParameters() { return g_parameters; }

void WindowManger::Reset() {
    g_current.clear();
    g_parameters.clear();
}

}  // namespace nightwall
