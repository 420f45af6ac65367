// Registers with the template loader every board component the authored items, castle shooters
// and map skin carry, so their templates load. The shooters on those items are the night's and
// are registered by the night (RegisterNightShooterTypes). Rule: call both once before loading
// content (calling again only re-registers the same parsers).
#pragma once

namespace nightwall {

/// TileGroundItem, TileOtherItem, ItemAnimator, SpriteRendererSorter, Level0Item, SingleSkin,
/// TapChest and MapSkin. The engine's own components (SpriteRenderer, ParticleSystem, Animator)
/// are not among them.
void RegisterBoardPresentationTypes();

}  // namespace nightwall
