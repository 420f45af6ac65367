// Bounded field reads for the sound recipes. The bounds are checked on the double the file holds,
// before any conversion, so a huge or non-finite value is refused rather than converted.
#include "platform/recipe_field.h"

#include <cmath>
#include <sstream>

#include "platform/object_template.h"

namespace platform {
namespace {

std::string Range(double lo, double hi) {
    std::ostringstream out;
    out << "[" << lo << ", " << hi << "]";
    return out.str();
}

}  // namespace

void RecipeField::Fail(const std::string& where, const char* key, const std::string& what) {
    throw ContentError(where + ": field \"" + key + "\" " + what);
}

double RecipeField::Number(const nlohmann::json& node, const char* key, double fallback, double lo, double hi,
                           const std::string& where) {
    const auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_number()) Fail(where, key, "must be a number in " + Range(lo, hi));
    const double d = it->get<double>();
    if (!(d >= lo && d <= hi)) Fail(where, key, "must be a number in " + Range(lo, hi));
    return d;
}

int RecipeField::Count(const nlohmann::json& node, const char* key, int fallback, int lo, int hi,
                       const std::string& where) {
    const double d = Number(node, key, fallback, lo, hi, where);
    if (d != std::floor(d)) Fail(where, key, "must be a whole number in " + Range(lo, hi));
    return static_cast<int>(d);
}

std::string RecipeField::Text(const nlohmann::json& node, const char* key, const std::string& fallback,
                              const std::string& where) {
    const auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_string()) Fail(where, key, "must be text");
    return it->get<std::string>();
}

}  // namespace platform
