// Sprite names interned: each distinct name gets a small id once, so animators and renderers
// compare sprites by id instead of by text every frame.
// Rule: an id is never reused nor forgotten for the life of the process; id 0 is the empty name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class SpriteNames {
public:
    /// The id of `name`, made on its first use (which allocates; later lookups do not).
    static std::uint32_t Intern(std::string_view name);
    /// The name of an id that Intern gave.
    static const std::string& Name(std::uint32_t id);
};

}  // namespace platform
