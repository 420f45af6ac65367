// Pictures of the prop shop and of the props in use in English, Portuguese and Spanish, drawn
// offscreen by the window's renderer into screenshots/ in the test's working folder, to be looked
// at: the shop's two offers, the swap with a cell picked, and the TNT part way through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run/screenshot.h"
#include "run/ui_probe.h"
#include "services/language_helper.h"
#include "services/locale.h"
#include "support/board_picture.h"
#include "support/game_harness.h"
#include "ui/popup_manager.h"

namespace nightwall {
namespace {

using testing::GameHarness;

class PropPictures : public ::testing::TestWithParam<const char*> {
protected:
    PropPictures() {
        LanguageHelper::SetPreferredLanguages({GetParam()});
        VESK::Locale::ResetForTests();
        std::filesystem::create_directories(dir_);
    }
    ~PropPictures() override {
        LanguageHelper::SetPreferredLanguages({});
        VESK::Locale::ResetForTests();
    }
    void Shoot(HeadlessGame& g, const std::string& screen) {
        const auto file = dir_ / (std::string(GetParam()) + "_" + screen + ".png");
        EXPECT_EQ(Screenshot::Take(g, file), "") << screen;
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }

    std::filesystem::path dir_ = std::filesystem::current_path() / "screenshots";
};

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
