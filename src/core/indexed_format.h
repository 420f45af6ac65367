// Numbered-placeholder formatting for log lines: "{0} took {1}" with its arguments, the way the
// game's trace lines are written. Rule: a placeholder without an argument, or any other text in
// braces, is kept as written; "{{" and "}}" stand for single braces.
#pragma once

#include <initializer_list>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace nightwall {

/// Replaces {n} with args[n].
std::string IndexedFormat(std::string_view format, std::span<const std::string_view> args);
inline std::string IndexedFormat(std::string_view format, std::initializer_list<std::string_view> args) {
    return IndexedFormat(format, std::span<const std::string_view>(args.begin(), args.size()));
}

/// Any streamable value as log text.
template <class V>
std::string ToLogText(const V& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

/// Formats with arguments of any streamable type.
template <class... Args>
std::string IndexedFormatOf(std::string_view format, const Args&... args) {
    const std::string texts[sizeof...(Args) + 1] = {ToLogText(args)..., std::string()};
    auto at = [&texts](std::size_t i) { return std::string_view(texts[i]); };
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return IndexedFormat(format, {at(I)...});
    }(std::index_sequence_for<Args...>{});
}

}  // namespace nightwall
