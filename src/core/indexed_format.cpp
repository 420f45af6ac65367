// Numbered-placeholder formatting.
#include "core/indexed_format.h"

#include <cctype>

namespace nightwall {
namespace {

// The argument number of a "{n}" placeholder starting at `open`, or -1; `end` is set past it.
int PlaceholderAt(std::string_view format, std::size_t open, std::size_t& end) {
    std::size_t i = open + 1;
    int index = 0;
    bool digits = false;
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
        index = index * 10 + (format[i] - '0');
        digits = true;
        ++i;
        // Checking inside the loop stops a long run of digits before the multiplication can
        // overflow: "{1000}" still parses, while "{1001}" gives -1 and stays as text.
        if (index > 1000) return -1;
    }
    if (!digits || i >= format.size() || format[i] != '}') return -1;
    end = i + 1;
    return index;
}

}  // namespace

std::string IndexedFormat(std::string_view format, std::span<const std::string_view> args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and args[0]
        // is not used.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        std::size_t end = 0;
        const int index = c == '{' ? PlaceholderAt(format, i, end) : -1;
        if (index >= 0 && static_cast<std::size_t>(index) < args.size()) {
            out += args[static_cast<std::size_t>(index)];
            i = end;
            continue;
        }
        // Only the brace itself is copied, and scanning resumes right after it, so in "{a{0}" the
        // inner "{0}" is still replaced.
        out += c;
        ++i;
    }
    return out;
}

}  // namespace nightwall
