// Typed, bounded reads of one field of a sound recipe or a sound group. Rule: a recipe is
// authored data, so a field of the wrong type or outside its bounds is a ContentError naming the
// file and the field, never an exception of the JSON library, an allocation the size of a typo,
// or a float turned into an integer it does not fit.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace platform {

class RecipeField {
public:
    /// The number at `key` (or `fallback` when it is absent), checked to lie in [lo, hi].
    static double Number(const nlohmann::json& node, const char* key, double fallback, double lo, double hi,
                         const std::string& where);
    /// A whole number at `key` in [lo, hi] (counts and limits).
    static int Count(const nlohmann::json& node, const char* key, int fallback, int lo, int hi,
                     const std::string& where);
    /// The text at `key`, or `fallback` when it is absent.
    static std::string Text(const nlohmann::json& node, const char* key, const std::string& fallback,
                            const std::string& where);
    [[noreturn]] static void Fail(const std::string& where, const char* key, const std::string& what);
};

}  // namespace platform
