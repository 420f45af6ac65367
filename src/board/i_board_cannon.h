// A cannon as the board handles it: restored facing from a saved run and turned by a tap. The
// night's cannon shooter implements it on the cannon item, so the board finds it there
// (GetComponent) without knowing the night.
#pragma once

namespace nightwall {

class IBoardCannon {
public:
    virtual void SetShootDir(int dir) = 0;
    virtual void TapToReverse() = 0;

protected:
    ~IBoardCannon() = default;
};

}  // namespace nightwall
