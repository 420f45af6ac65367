// The board's presentation components, registered in one place.
#include "board/board_presentation_types.h"

#include "board/item_animator.h"
#include "board/level0_item.h"
#include "board/map_skin.h"
#include "board/single_skin.h"
#include "board/sprite_renderer_sorter.h"
#include "board/tap_chest.h"
#include "board/tile_ground_item.h"
#include "board/tile_other_item.h"

namespace nightwall {

// Calls the static RegisterType of eight component classes in turn, keeping no state of its own. A
// class left out of this list gets no parser from here, so templates carrying it would depend on
// some other registration.
void RegisterBoardPresentationTypes() {
    VESK::TileGroundItem::RegisterType();
    TileOtherItem::RegisterType();
    ItemAnimator::RegisterType();
    SpriteRendererSorter::RegisterType();
    Level0Item::RegisterType();
    SingleSkin::RegisterType();
    TapChest::RegisterType();
    MapSkin::RegisterType();
}

}  // namespace nightwall
