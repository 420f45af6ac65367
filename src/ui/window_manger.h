// Opens windows by name. The window framework comes with the screens; until then the manager
// remembers which window is showing and with what parameters, which is what the run needs.
#pragma once

#include <string>

#include "ui/parameter_dictionary.h"

namespace nightwall {

class WindowManger {
public:
    static void ShowWindow(const std::string& name, ParameterDictionary parameters = {});
    /// The window shown last ("" before any).
    static const std::string& CurrentWindow();
    static const ParameterDictionary& CurrentParameters();
    static void Reset();
};

}  // namespace nightwall
