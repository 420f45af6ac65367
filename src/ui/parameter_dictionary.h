// The parameter dictionary windows and popups are shown with: string keys to any value,
// callbacks (std::function<void()>) included, so that results travel back the same way.
#pragma once

#include <any>
#include <map>
#include <string>

namespace nightwall {

using ParameterDictionary = std::map<std::string, std::any>;

}  // namespace nightwall
