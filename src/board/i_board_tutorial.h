// What the board tells the tutorial and asks of it: a touch to check, the item type of the next
// scripted drop, and a freshly merged wall or tower to teach. The tutorial implements it and hooks
// itself into the board while it lives. Rule: with no tutorial hooked in the board plays on alone.
#pragma once

#include "core/hook.h"

namespace nightwall {

namespace VESK {
class TileGroundItem;
}

class IBoardTutorial : public Hook<IBoardTutorial> {
public:
    virtual void CheckInput() = 0;
    virtual int GetDropItemType() = 0;
    virtual void InitWall(VESK::TileGroundItem* item) = 0;
    virtual void InitTower(VESK::TileGroundItem* item) = 0;

protected:
    ~IBoardTutorial() = default;
};

}  // namespace nightwall
