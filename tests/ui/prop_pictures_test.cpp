// Pictures of the prop shop and of the props in use in English, Portuguese and Spanish, drawn
// offscreen by the window's renderer into screenshots/ in the test's working folder, to be looked
// at: the shop's two offers, the swap with a cell picked, and the TNT part way through.
#include <gtest/gtest.h>

#include <string>

#include "run/ui_probe.h"
#include "support/board_picture.h"
#include "support/game_harness.h"
#include "support/locale_pictures.h"
#include "ui/popup_manager.h"

namespace nightwall {
namespace {

using testing::GameHarness;

class PropPictures : public testing::LocalePictures {};

TEST_P(PropPictures, ShopOffersAndPropsInUse) {
    GameHarness h;
    h.Prefs().SetInt("VESK_Pref_Coin", 300);
    h.Prefs().SetInt("VESK_Pref_Prop_0", 1);
    h.Prefs().SetInt("VESK_Pref_Prop_1", 1);
    h.SaveRun(testing::RecordFromPicture(testing::kQuietBoard));
    h.StartRun();
    HeadlessGame& g = h.game();
    g.Frames(30);
    PopupManager::ShowPop("PropBuyPopup", {{"prop_id", 0}, {"buy_type", std::string("coin")}});
    g.Frames(30);
    Shoot(g, "prop_shop_coins");
    ASSERT_EQ(UiProbe::Press(g, "CloseButton"), "");
    g.Frames(40);
    Shoot(g, "prop_shop_video");
    ASSERT_EQ(UiProbe::Press(g, "CloseButton"), "");
    g.Frames(40);
    ASSERT_EQ(UiProbe::Press(g, "SwapButton"), "");
    g.Frames(30);
    g.Tap(3, 3);
    Shoot(g, "prop_swap_picked");
    ASSERT_EQ(UiProbe::Press(g, "BackButton"), "");
    g.Frames(40);
    ASSERT_EQ(UiProbe::Press(g, "BombButton"), "");
    g.Frames(60);
    Shoot(g, "prop_tnt");
}

INSTANTIATE_TEST_SUITE_P(Languages, PropPictures, ::testing::Values("en", "pt", "es"));

}  // namespace
}  // namespace nightwall
