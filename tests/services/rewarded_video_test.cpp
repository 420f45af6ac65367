// The rewarded video over the local stand-in: ready after loading, watched to its end it pays,
// closed early it does not, one video at a time, events on the game thread, and the ad events.
#include <gtest/gtest.h>

#include "data/log_capture.h"
#include "platform/canvas.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "services/analytics_manager.h"
#include "services/local_mediation.h"
#include "services/main_thread_dispatcher.h"
#include "services/veskad_custom.h"
#include "services/veskad_manager.h"
#include "platform/ui_button.h"
#include "platform/ui_text.h"
#include "run/headless_game.h"
#include "support/game_harness.h"

namespace nightwall {
namespace {

// Runs rewarded videos by stepping a scene at 60 frames a second and compares what the caller's
// callback, the manager's events and the view each saw. VESKADCustom is the static entry point,
// the VESKADManager component answers it, and LocalMediation times the loading and the playing and
// drives the view. Ownership passes from view to mediation to manager, so the fixture keeps raw
// pointers to reach them. The last test boots the whole game instead and presses the close button
// of the view on its canvas.
class RecordingView : public RewardVideoView {
public:
    explicit RecordingView(std::vector<std::string>& log) : log_(log) {}
    void Open(std::function<void()> close) override {
        close_ = std::move(close);
        log_.push_back("open");
    }
    void SetSecondsLeft(int seconds) override { log_.push_back(std::to_string(seconds)); }
    void Close() override { log_.push_back("close"); }
    // Needs an earlier Open, which supplies the callback; calling an empty std::function throws.
    void PressClose() { close_(); }

private:
    // A reference to the fixture's vector, so the entries stay readable after the view itself has
    // been handed over.
    std::vector<std::string>& log_;
    std::function<void()> close_;
};

class RewardedVideoTest : public ::testing::Test {
protected:
    RewardedVideoTest() {
        platform::Scene::SetActive(&scene);
        auto view = std::make_unique<RecordingView>(view_log);
        // The raw pointer is taken before the move below empties the unique_ptr. this-> is needed
        // because the local has the member's name.
        this->view = view.get();
        // Five seconds of video and two of loading; the waits in the tests are chosen around these
        // two numbers.
        auto mediation = std::make_unique<LocalMediation>(LocalMediation::Options{5.0, 2.0}, std::move(view));
        this->mediation = mediation.get();
        manager = scene.CreateObject("VESKADManager")->AddComponent<VESKADManager>(std::move(mediation));
        manager->OnRewardClose.Add([this](const std::string& p) { events.push_back("close:" + p); });
        manager->OnRewardComplete.Add([this](const std::string& p) { events.push_back("complete:" + p); });
        manager->OnRewardReady.Add([this](const std::string& p) { events.push_back("ready:" + p); });
    }
    ~RewardedVideoTest() override {
        scene.DestroyImmediate(&manager->object());
        platform::Scene::SetActive(nullptr);
        // The dispatcher is shared between tests, so what is still queued runs here, while the
        // fixture's logs exist, and not in the next test.
        MainThreadDispatcher::RunPending();
        AnalyticsManager::Reset();
    }
    void Wait(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 1.9 seconds is 114 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) scene.Step(1.0f / 60);
    }

    platform::Scene scene;
    VESKADManager* manager = nullptr;
    LocalMediation* mediation = nullptr;
    RecordingView* view = nullptr;
    std::vector<std::string> view_log;
    std::vector<std::string> events;
};

TEST_F(RewardedVideoTest, AVideoWatchedToItsEndPaysOnceAndTheNextOneLoads) {
    // A tenth of a second short of the loading time; the next wait brings the total to 2.1 and
    // passes it.
    Wait(1.9);
    EXPECT_FALSE(VESKADCustom::IsRewardReady("revive"));
    Wait(0.2);
    EXPECT_TRUE(VESKADCustom::IsRewardReady("revive"));
    EXPECT_EQ(events, std::vector<std::string>{"ready:main_reward"});
    int paid = 0, refused = 0;
    VESKADCustom::ShowReward("revive", [&](bool ok) { ok ? ++paid : ++refused; });
    EXPECT_TRUE(manager->Showing());
    // The position is the caller's name for the offer, while the events carry the placement,
    // main_reward.
    EXPECT_EQ(manager->currentPosition, "revive");
    Wait(4.9);
    EXPECT_EQ(paid + refused, 0);
    // 4.9 of 5 seconds have passed, and the remaining 0.1 is rounded up to 1.
    EXPECT_EQ(mediation->SecondsLeft(), 1);
    Wait(0.2);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(refused, 0);
    // The view is told once per whole second, not on each frame, starting with the full length.
    EXPECT_EQ(view_log, (std::vector<std::string>{"open", "5", "4", "3", "2", "1", "0", "close"}));
    // Completion is reported before the close, so a listener to the close already knows whether
    // the video was watched through.
    EXPECT_EQ(events, (std::vector<std::string>{"ready:main_reward", "complete:main_reward", "close:main_reward"}));
    EXPECT_FALSE(VESKADCustom::IsRewardReady("revive"));  // the next one is loading
    Wait(2.1);
    EXPECT_TRUE(VESKADCustom::IsRewardReady("revive"));
}

TEST_F(RewardedVideoTest, AVideoClosedEarlyGrantsNothing) {
    Wait(2.1);
    std::vector<bool> results;
    VESKADCustom::ShowReward("bomb", [&](bool ok) { results.push_back(ok); });
    Wait(3.0);
    view->PressClose();
    EXPECT_TRUE(results.empty());  // the close reaches the game through the dispatcher
    Wait(0.1);
    EXPECT_EQ(results, std::vector<bool>{false});
    // Long enough to pass both the video's original end and the loading of another, so a late
    // second callback would show up.
    Wait(10.0);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(manager->rewardComplete);
}

TEST_F(RewardedVideoTest, TwoQuickPressesGrantOneReward) {
    Wait(2.1);
    std::vector<std::string> results;
    VESKADCustom::ShowReward("swap", [&](bool ok) { results.push_back(ok ? "first paid" : "first refused"); });
    Wait(0.1);
    VESKADCustom::ShowReward("swap", [&](bool ok) { results.push_back(ok ? "second paid" : "second refused"); });
    Wait(6.0);
    // The second press is refused while the first video is still playing, so its answer arrives
    // first; the first pays only after five seconds.
    EXPECT_EQ(results, (std::vector<std::string>{"second refused", "first paid"}));
}

TEST_F(RewardedVideoTest, AShowBeforeTheVideoIsReadyEndsUnwatched) {
    std::vector<bool> results;
    VESKADCustom::ShowReward("revive", [&](bool ok) { results.push_back(ok); });
    // Nothing has loaded yet. The refusal arrives within these six frames, without waiting for the
    // video.
    Wait(0.1);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(manager->Showing());
}

TEST(RewardedVideoFacade, WithoutAnAdComponentCallersGetFalseAtOnce) {
    testing::LogCapture log;
    EXPECT_FALSE(VESKADCustom::IsRewardReady("revive"));
    // An empty optional does not equal false, so the comparison below also proves that the
    // callback ran, and ran before ShowReward returned.
    std::optional<bool> result;
    VESKADCustom::ShowReward("revive", [&](bool ok) { result = ok; });
    EXPECT_EQ(result, false);
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Do Not Load VESKADManager!"));
    EXPECT_FALSE(VESKADCustom::IsInterReady("game_finish"));
}

}  // namespace
}  // namespace nightwall

// The stand-in video on the game's screen: the template covers it, counts down, and its close
// button ends the video without the reward.
namespace nightwall {
namespace {

// Searches depth first, starting with the root itself, and returns the first match. A null root or
// an absent name gives null.
platform::SceneObject* FindInTree(platform::SceneObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (platform::SceneObject* child : root->children())
        if (platform::SceneObject* hit = FindInTree(child, name)) return hit;
    return nullptr;
}

TEST(RewardVideoOnScreen, TheVideoCoversTheScreenCountsDownAndClosesOnItsButton) {
    testing::GameHarness harness;
    HeadlessGame& game = harness.Boot();
    game.Wait(2.1f);
    ASSERT_TRUE(VESKADCustom::IsRewardReady("revive"));
    std::vector<bool> results;
    VESKADCustom::ShowReward("revive", [&](bool ok) { results.push_back(ok); });
    // One frame is stepped before the canvases are searched for the video.
    game.Frame();
    platform::SceneObject* video = nullptr;
    for (platform::Canvas* canvas : platform::Canvas::ActiveRootCanvases())
        if (!video) video = FindInTree(&canvas->object(), "RewardVideo");
    ASSERT_TRUE(video);
    auto* countdown = FindInTree(video, "Countdown")->GetComponent<platform::UiText>();
    EXPECT_EQ(countdown->text(), "5");
    game.Wait(1.0f);
    EXPECT_EQ(countdown->text(), "4");
    // Calls the button's handler directly, so this checks what the press does, not whether a
    // pointer would hit the button.
    FindInTree(video, "CloseButton")->GetComponent<platform::UiButton>()->OnPointerClick({});
    // The close reaches the callback through the dispatcher, so the result is read only after
    // stepping frames.
    game.Frames(2);
    EXPECT_EQ(results, std::vector<bool>{false});
    // Searches again by name, because the earlier pointers may belong to objects that closing has
    // destroyed.
    for (platform::Canvas* canvas : platform::Canvas::ActiveRootCanvases())
        EXPECT_FALSE(FindInTree(&canvas->object(), "RewardVideo"));
}

}  // namespace
}  // namespace nightwall
