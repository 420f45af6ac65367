// Opens popups by name with a parameter dictionary. Until the popup framework lands, a shown
// popup stays in the list until it is closed by name, so the run's callbacks can be reached.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/parameter_dictionary.h"

namespace nightwall {

class PopupManager {
public:
    struct Shown {
        std::string name;
        ParameterDictionary parameters;
    };

    static void ShowPop(const std::string& name, ParameterDictionary parameters = {});
    static void ClosePop(const std::string& name);
    static const std::vector<Shown>& Showing();
    /// The popup of that name now shown, or null.
    static const Shown* Find(const std::string& name);
    static void Reset();
};

}  // namespace nightwall
