// Demangling of type names for TypeName<T>().
#include "core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace nightwall {

std::string ShortTypeName(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    // Strip the qualifiers of the class itself, never inside template arguments.
    const std::size_t args = full.find('<');
    const std::size_t last = full.rfind("::", args);
    return last == std::string::npos ? full : full.substr(last + 2);
}

}  // namespace nightwall
