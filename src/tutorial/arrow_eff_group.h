// The direction arrows over a shooter, telling the player which way it fires: index 0 left and
// right (the cannon), 1 up and down (the catapult), 2 all round (the tower's 3 × 3 square).
// Rule: at most one arrow effect is active; an index outside the list hides them all.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {
class SceneObject;
}

namespace nightwall {

struct ArrowEffGroupConfig {
    std::vector<std::string> effLst;  // child names, in index order
};

class ArrowEffGroup : public platform::Component {
public:
    static constexpr int kCannon = 0;
    static constexpr int kCatapult = 1;
    static constexpr int kTower = 2;

    /// Moves every arrow effect to a board-world position and activates only the one at `index`.
    void Show(platform::Vec2 position, int index);
    /// Deactivates every arrow effect.
    void Hide();

    /// The active effect's index, or -1.
    int ShownIndex() const;
    /// Where the effects stand, in board-world units.
    platform::Vec2 WorldPosition() const;

    std::vector<platform::SceneObject*> effLst;

    void Configure(const ArrowEffGroupConfig& config) { names_ = config.effLst; }
    /// Registers "ArrowEffGroup" with its field effLst (names of child objects).
    static void RegisterType();

protected:
    void Awake() override;

private:
    /// Finds the effects on first use: the group may be shown before its object was ever active.
    void Bind();

    std::vector<std::string> names_;
};

}  // namespace nightwall
