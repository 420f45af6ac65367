// A castle tower as the board handles it: seated from a saved run, raised by a merged tower item,
// with the effect the board plays when it is raised. The night's castle shooter implements it on
// the tower's item, so the board finds it there (GetComponent) without knowing the night.
#pragma once

#include <string>

namespace platform {
class SceneObject;
}

namespace nightwall {

struct CastleShooterData;

class IBoardCastleTower {
public:
    virtual int Level() const = 0;
    virtual const std::string& LevelUpEffectName() const = 0;
    virtual void Init(const CastleShooterData& data, platform::SceneObject* parent_trans) = 0;
    virtual void ChangeLevel(int level) = 0;

protected:
    ~IBoardCastleTower() = default;
};

}  // namespace nightwall
