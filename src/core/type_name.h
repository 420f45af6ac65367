// The plain class name of a type, without its namespaces, as the log lines and the singleton
// objects are named ("ABTestUtils", not "nightwall::ABTestUtils").
// Rule: computed once per type and kept, so naming an object or a log line never re-parses.
#pragma once

#include <string>
#include <typeinfo>

namespace nightwall {

/// The class name of a mangled type name, namespaces stripped.
std::string ShortTypeName(const char* mangled);

template <class T>
const std::string& TypeName() {
    static const std::string name = ShortTypeName(typeid(T).name());
    return name;
}

}  // namespace nightwall
