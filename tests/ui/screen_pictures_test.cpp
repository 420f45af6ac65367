// Pictures of every screen in English, Portuguese and Spanish, drawn offscreen by the window's
// renderer into screenshots/ in the test's working folder (under the build folder), to be looked
// at: nothing may overlap, be cut off or spill out of its box in any language. The test itself
// checks that each picture was written and that every text it shows is in the device language.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "data/application_model.h"
#include "platform/headless_host.h"
#include "run/screenshot.h"
#include "run/ui_probe.h"
#include "services/language_helper.h"
#include "services/locale.h"
#include "support/board_picture.h"
#include "support/game_harness.h"
#include "support/locale_pictures.h"
#include "support/screen_probe.h"
#include "ui/app_version_text.h"
#include "ui/not_ready_tips.h"
#include "ui/popup_manager.h"
#include "ui/window_manger.h"

namespace nightwall {
namespace {

using testing::GameHarness;

class ScreenPictures : public testing::LocalePictures {
protected:
    static void Press(HeadlessGame& g, const std::string& name) {
        ASSERT_EQ(UiProbe::Press(g, name), "");
        g.Frames(20);
    }
};

TEST_P(ScreenPictures, MenuSettingsRunTipsPauseAndBanners) {
    GameHarness h;
    h.SkipTutorial();
    h.Prefs().SetInt("VESK_Pref_Coin", 250);
    h.Prefs().SetInt("VESK_Pref_BestWave", 12);
    h.Prefs().SetInt("VESK_Pref_Prop_0", 2);
    HeadlessGame& g = h.Boot();
    g.Frames(20);
    Shoot(g, "main_menu");
    Press(g, "SettingButton");
    Shoot(g, "settings");
    Press(g, "CloseButton");
    Press(g, "PlayButton");
    Shoot(g, "start_tips");
    Press(g, "CloseButton");
    g.Frames(200);
    Shoot(g, "in_game");
    EventManager::OnMoveChange(12, platform::Vec2{0.0f, 0.0f}, 3);
    g.Frames(30);
    Shoot(g, "moves_combo");
    g.Frames(120);
    EventManager::OnWaveChange(10, 2);
    g.Frames(60);
    Shoot(g, "day_banner_and_mother_column");
    EventManager::OnDragonMotherShow();
    EventManager::OnDragonMotherHit(6, 10);
    EventManager::OnNoTouchWarning({});
    g.Frames(60);
    Shoot(g, "mother_health_and_warning");
    EventManager::OnDragonMotherWaveFinish();
    g.Frames(30);
    Shoot(g, "wave_finish");
    g.Frames(200);
    Press(g, "PauseButton");
    Shoot(g, "pause");
}

TEST_P(ScreenPictures, ReviveNoticeGameOverAndChest) {
    GameHarness h;
    h.SkipTutorial();
    h.Prefs().SetInt("VESK_Pref_Coin", 20);
    h.Prefs().SetInt("VESK_Pref_BestWave", 3);
    h.SaveRun(testing::RecordFromPicture(testing::kQuietBoard, /*step=*/0, /*hp=*/1, /*wave=*/4));
    h.StartRun();
    HeadlessGame& g = h.game();
    for (int i = 0; i < 60 * 120 && h.state() != GameState::revive; ++i) g.Frame();
    g.Frames(30);
    Shoot(g, "revive");
    ASSERT_EQ(UiProbe::Press(g, "CoinButton"), "");
    g.Frames(6);
    Shoot(g, "notice_not_enough_money");
    g.Frames(200);
    Press(g, "NoThanksButton");
    Shoot(g, "game_over_record");
    Press(g, "AdButton");
    Shoot(g, "reward_video");
    Press(g, "CloseButton");
    PopupManager::Reset();
    PopupManager::ShowPop("GameFinishPopup", {{"wave", 1}});
    g.Frames(20);
    Shoot(g, "game_over_normal");
    PopupManager::Reset();
    WindowManger::ShowWindow("ChestPage", {{"chest_dic", std::map<std::string, int>{{"coin", 12}, {"prop", 1}}}});
    g.Frames(60);
    Shoot(g, "chest_closed");
    Press(g, "TapButton");
    g.Frames(60);
    Shoot(g, "chest_open");
}

// The two notices and the version label read in the device's language, as every other text does.
TEST_P(ScreenPictures, TheNoticesAndTheVersionLabelReadInTheDeviceLanguage) {
    struct Texts {
        const char* coin;
        const char* ad;
        const char* version;
    };
    const std::map<std::string, Texts> expected = {
        {"en", {"not enough money", "video not ready yet", "Version: "}},
        {"pt", {"moedas insuficientes", "vídeo ainda não está pronto", "Versão: "}},
        {"es", {"no tienes suficientes monedas", "el vídeo aún no está listo", "Versión: "}},
    };
    const Texts& want = expected.at(GetParam());
    GameHarness h;
    h.SkipTutorial();
    HeadlessGame& g = h.Boot();
    g.Frames(30);
    EXPECT_EQ(testing::TextOf(g, "Version"), std::string(want.version) + AppVersionText::Version());
    ASSERT_NE(NotReadyTips::Instance(), nullptr);
    NotReadyTips::Instance()->ShowCoinsTips();
    g.Frames(12);
    EXPECT_EQ(testing::TextOf(g, "NotReadyText"), want.coin);
    NotReadyTips::Instance()->ShowAdTips();
    g.Frames(12);
    EXPECT_EQ(testing::TextOf(g, "NotReadyText"), want.ad);
    Shoot(g, "notice_video_not_ready");
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenPictures, ::testing::Values("en", "pt", "es"));

// The same screens on a phone with a notch and a home bar: the parts at the edges stand inside
// the safe area, clear of the dark bands that stand for the covered insets.
TEST(ScreenPicturesSafeArea, MenuRunMotherDragonAndTutorialInsideTheInsets) {
    platform::HeadlessHost phone({1080, 1920});
    phone.SetSafeArea({0, 140, 0, 100});
    platform::Host::SetActive(&phone);
    struct Unset {
        ~Unset() { platform::Host::SetActive(nullptr); }
    } unset;
    const auto dir = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(dir);
    auto shoot = [&](HeadlessGame& g, const std::string& screen) {
        const auto file = dir / ("safe_area_" + screen + ".png");
        EXPECT_EQ(Screenshot::Take(g, file), "") << screen;
    };
    {
        GameHarness h;
        h.SkipTutorial();
        h.Prefs().SetInt("VESK_Pref_Coin", 250);
        HeadlessGame& g = h.Boot();
        g.Frames(20);
        shoot(g, "main_menu");
        ASSERT_EQ(UiProbe::Press(g, "PlayButton"), "");
        g.Frames(20);
        ASSERT_EQ(UiProbe::Press(g, "CloseButton"), "");
        g.Frames(200);
        shoot(g, "in_game");
        EventManager::OnWaveChange(10, 2);
        EventManager::OnDragonMotherShow();
        EventManager::OnDragonMotherHit(6, 10);
        g.Frames(60);
        shoot(g, "mother_health");
    }
    {
        GameHarness h;
        HeadlessGame& g = h.Boot();
        g.Frames(5);
        h.manager().GameStart();
        g.Frames(150);
        shoot(g, "tutorial");
    }
}

}  // namespace
}  // namespace nightwall
