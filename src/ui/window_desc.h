// One entry of the window history: the window and what it was shown with, so going back shows it
// again exactly as it first came. Plain data.
#pragma once

#include "ui/parameter_dictionary.h"

namespace nightwall {

class UIWindowBase;

struct WindowDesc {
    UIWindowBase* window = nullptr;
    ParameterDictionary parameter;
    UiAction beforeShow;
    UiAction afterShow;
};

}  // namespace nightwall
