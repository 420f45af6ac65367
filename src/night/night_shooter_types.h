// Registers with the template loader every component the night's shooters, ice walls and castle
// repair carry, so the item, castle tower and castle repair templates load. Rule: call it once
// before loading content (calling again only re-registers the same parsers).
#pragma once

namespace nightwall {

/// CastleShooter, TowerShooter, CannonShooter, CatapultShooter, FreezeWall and
/// CastleRepairController. The board's item templates carry the shooters, so whoever loads them
/// calls it next to RegisterBoardPresentationTypes.
void RegisterNightShooterTypes();

}  // namespace nightwall
