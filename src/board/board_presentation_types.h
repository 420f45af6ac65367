// Registers with the template loader every component the board's authored items, castle shooters
// and map skin carry, so their templates load. Rule: call it once before loading content (calling
// again only re-registers the same parsers).
#pragma once

namespace nightwall {

/// TileGroundItem, TileOtherItem, ItemAnimator, SpriteRendererSorter, Level0Item, SingleSkin,
/// TapChest, MapSkin, and the shooters, ice walls and castle repair the item and castle
/// templates carry (RegisterNightShooterTypes). The engine's own components (SpriteRenderer,
/// ParticleSystem, Animator) are not among them.
void RegisterBoardPresentationTypes();

}  // namespace nightwall
