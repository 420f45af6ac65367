// Registers with the template loader every component the night's dragons and projectiles carry,
// so their templates load. Rule: call it once before loading content (calling again only
// re-registers the same parsers).
#pragma once

namespace nightwall {

/// EnemyBase, EnemyAnimator, CastleProjectile, TowerProjectile, CannonProjectile and
/// CatapultProjectile. The dragons' SpriteRendererSorter is the board's
/// (RegisterBoardPresentationTypes), the engine's own components are the engine's.
void RegisterNightCombatTypes();

}  // namespace nightwall
