// Drawing orders shared by the board and the night scene: larger draws on top. Every sprite order
// in the game is one of these or an offset from one, so bands never overlap by accident.
#pragma once

namespace nightwall {

struct GameSortingLayer {
    static constexpr int BackgroundOrder = 0;
    static constexpr int TileShowOrder = 200;
    static constexpr int TileMidOrder = 1000;
    /// The item under the finger, above its neighbours.
    static constexpr int TileHoldOrder = 1200;
    static constexpr int OverTileOrder = 2000;
    /// Dragon i of a wave draws at DragonOrder + i.
    static constexpr int DragonOrder = 2500;
    static constexpr int ProjectileOrder = 4500;
    static constexpr int OverProjectileOrder = 5000;
};

}  // namespace nightwall
