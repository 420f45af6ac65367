// The castle wall's holes per line: opened by dragons that reach the wall, closed by repairs.
#pragma once

#include <map>
#include <vector>

#include "platform/component.h"
#include "platform/vec2.h"

namespace nightwall {

struct HoleData;

class CastleRepairController : public platform::Component {
public:
    void Init(const std::vector<HoleData>* hole_lst);
    void AddHole(int line, platform::Vec2 position);
    /// Closes one hole (the line with the most, the leftmost on a tie) when there is any.
    void RepairHole(platform::Vec2 wall_position);
    /// Column x → open holes.
    const std::map<int, int>& GetCurrentHoleDic() const { return holes_; }
    void Recycle();

private:
    std::map<int, int> holes_;
};

}  // namespace nightwall
