// The parameter dictionary windows and popups are shown with: string keys to any value, callbacks
// included, so that results travel back the same way. Integers go in as int, callbacks as UiAction
// (std::function<void()>): a bare lambda would be stored under its own type and not be found.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>

namespace nightwall {

using ParameterDictionary = std::map<std::string, std::any>;
/// A callback given to a show or dismiss, or carried in a parameter dictionary.
using UiAction = std::function<void()>;

/// The value under `key` when there is one of type T, else null.
template <class T>
const T* TryGetParameter(const ParameterDictionary& parameter, const std::string& key) {
    auto it = parameter.find(key);
    return it == parameter.end() ? nullptr : std::any_cast<T>(&it->second);
}

/// Runs the callback under `key`; false when there is none. It runs a copy, so the callback may
/// close or re-show the screen that holds the dictionary.
inline bool InvokeParameter(const ParameterDictionary& parameter, const std::string& key) {
    const UiAction* action = TryGetParameter<UiAction>(parameter, key);
    if (!action || !*action) return false;
    UiAction copy = *action;
    copy();
    return true;
}

}  // namespace nightwall
