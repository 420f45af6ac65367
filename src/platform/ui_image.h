// A UI image: a sprite by name drawn over its rectangle in a colour (a clear colour and no sprite
// make an invisible hit target).
#pragma once

#include <string>

#include "platform/ui_graphic.h"

namespace platform {

struct UiImageConfig {
    std::string sprite;
    Color color{};
    bool raycast_target = true;
};

class UiImage : public UiGraphic {
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }

    void Configure(const UiImageConfig& config);
    /// Registers the "UiImage" template fields: sprite, color, raycast_target.
    static void RegisterType();

private:
    std::string sprite_;
};

}  // namespace platform
