// The interned sprite names: a transparent hash map from name to id and a list of the names.
#include "platform/sprite_names.h"

#include <deque>
#include <functional>
#include <unordered_map>

namespace platform {
namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct Table {
    std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> ids;
    std::deque<std::string> names;  // a deque keeps the names where they are as it grows
    Table() {
        ids.emplace("", 0);
        names.emplace_back();
    }
};

Table& Names() {
    static Table table;
    return table;
}

}  // namespace

std::uint32_t SpriteNames::Intern(std::string_view name) {
    Table& t = Names();
    if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
    const auto id = static_cast<std::uint32_t>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

const std::string& SpriteNames::Name(std::uint32_t id) {
    const Table& t = Names();
    return id < t.names.size() ? t.names[id] : t.names.front();
}

}  // namespace platform
