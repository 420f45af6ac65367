// A lesson and the run around it: a lesson holds presses off the board until it is closed, a run
// left while a lesson stops the game leaves no frozen time or panel behind, and content without
// the tutorial panel is refused at load (a new player would wait for a script that never shows).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/object_template.h"
#include "support/board_picture.h"
#include "support/game_harness.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_panel.h"

namespace nightwall {
namespace {

using testing::GameHarness;

TEST(TutorialRecycle, ALessonHoldsTheBoardAndQuittingDuringItFreesTimeAndHidesThePanel) {
    GameHarness h;
    h.SaveRun(testing::RecordFromPicture(testing::kQuietBoard));
    h.StartRun();
    h.game().Frames(5);
    Tutorial* tutorial = Tutorial::Instance();
    ASSERT_NE(tutorial, nullptr);
    tutorial->ShowDay();  // the first-morning lesson stops the game
    h.game().Frame();
    EXPECT_TRUE(tutorial->IsShowing());
    EXPECT_EQ(h.game().scene().time().timeScale(), 0.0f);
    EXPECT_TRUE(tutorial->Panel()->BlocksBoard());
    h.game().scene().input().Feed(true, h.game().CellToScreen({3, 4}));
    EXPECT_TRUE(h.game().scene().input().IsPointerOverUi()) << "a press on the board lands on the lesson";
    h.game().scene().input().Feed(false, h.game().CellToScreen({3, 4}));

    h.manager().GameQuit();
    h.game().Frame();
    EXPECT_EQ(h.state(), GameState::init);
    EXPECT_EQ(h.game().scene().time().timeScale(), 1.0f);
    EXPECT_FALSE(tutorial->IsShowing());
    EXPECT_FALSE(tutorial->Panel()->BlocksBoard());
    EXPECT_EQ(tutorial->TutorialStep(), -1);
}

TEST(TutorialRecycle, ContentWithoutTheTutorialPanelIsRefusedAtLoad) {
    const auto from = GameContent::DefaultAssetsDir();
    const auto dir = std::filesystem::temp_directory_path() / "nightwall_no_panel_assets";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const char* part : {"animations", "templates", "maps", "locales"})
        std::filesystem::copy(from / part, dir / part, std::filesystem::copy_options::recursive);
    std::filesystem::remove(dir / "templates" / "tutorial" / "TutorialPanel.json");
    try {
        GameContent::Load(dir);
        ADD_FAILURE() << "content without the tutorial panel loaded";
    } catch (const platform::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("TutorialPanel"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nightwall
