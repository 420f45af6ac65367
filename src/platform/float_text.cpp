// The shortest decimal text of a float, with the C++ library or by search.
#include "platform/float_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace platform {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
// Fewest significant digits that read back to the same float; nine always do.
double FloatText::ShortestAsDouble(float value) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
}
#else
double FloatText::ShortestAsDouble(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    double shortest = value;
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, shortest);
    return shortest;
}
#endif

}  // namespace platform
