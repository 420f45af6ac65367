// Screen adaptation: the camera fit on phones, tall phones and tablets, the canvas scale, the tall
// screen's scene camera, the frame-rate request, and the safe area with and without a notch
// (including the cutout answer's rounding and which edge it moves).
#include <gtest/gtest.h>

#include <memory>

#include "platform/canvas.h"
#include "platform/headless_host.h"
#include "platform/log.h"
#include "platform/memory_prefs_store.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "run/game_content.h"
#include "run/headless_game.h"
#include "run/ui_probe.h"
#include "services/anroid_notch_screen.h"
#include "services/camera_auto_fix.h"
#include "services/camera_size_auto_fix.h"
#include "services/canvas_screen_auto_fix.h"
#include "services/notch_screen_callback.h"
#include "services/safe_area_adaptor.h"
#include "services/screen_adaptor.h"

namespace nightwall {
namespace {

class ScreenAdaptationTest : public ::testing::Test {
protected:
    ScreenAdaptationTest() {
        platform::Log::SetEnabled(false);
        platform::Scene::SetActive(&scene_);
        NotchScreenCallback::ResetStaticsForTest();
        AnroidNotchScreen::ResetStaticsForTest();
        SafeAreaAdaptor::ResetStaticsForTest();
        AnroidNotchScreen::SetCutoutLibrary(nullptr);
    }
    ~ScreenAdaptationTest() override {
        platform::Host::SetActive(nullptr);
        AnroidNotchScreen::SetCutoutLibrary(nullptr);
        NotchScreenCallback::ResetStaticsForTest();
        platform::Scene::SetActive(nullptr);
        platform::Log::SetEnabled(true);
    }
    void Screen(int w, int h) { scene_.camera().SetScreenSize(w, h); }

    platform::Scene scene_;
};

struct ScreenCase {
    int width;
    int height;
    float camera_half_height;
    float canvas_scale;
};

TEST_F(ScreenAdaptationTest, CameraAndCanvasFitEveryScreen) {
    const ScreenCase cases[] = {
        {1080, 1920, 9.6f, 1.0f},     // the authored screen
        {720, 1280, 9.6f, 0.6667f},   // a smaller 9:16 phone
        {1080, 2400, 12.0f, 1.0f},    // a tall phone (aspect 0.45): min(1.0, 1.25)
        {1536, 2048, 9.6f, 1.0667f},  // a tablet (aspect 0.75): same height, more at the sides
        {540, 960, 9.6f, 0.5f},       // the desktop window's default
        {1000, 1000, 9.6f, 0.5208f},  // a square window
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen(c.width, c.height);
        scene_.camera().SetOrthographicSize(8.0f);
        auto* cam = scene_.CreateObject("Main Camera")->AddComponent<CameraAutoFix>();
        EXPECT_NEAR(scene_.camera().orthographicSize(), c.camera_half_height, 1e-4f);
        // The whole board (10.8 units wide) is always in view.
        EXPECT_GE(cam->GetViewSize().x, 10.8f - 1e-3f);
        EXPECT_NEAR(cam->GetViewSize().y, 2 * c.camera_half_height, 1e-3f);

        platform::SceneObject* ui = scene_.CreateObject("Canvas");
        auto* canvas = ui->AddComponent<platform::Canvas>();
        auto* fit = ui->AddComponent<CanvasScreenAutoFix>();
        EXPECT_NEAR(fit->scaleRatio, c.canvas_scale, 1e-4f);
        EXPECT_NEAR(canvas->scaleFactor(), c.canvas_scale, 1e-4f);
        scene_.DestroyImmediate(ui);
        scene_.DestroyImmediate(&cam->object());
    }
}

TEST_F(ScreenAdaptationTest, TheFirstCanvasFixIsTheInstanceAndTheAuthoredScreenKeepsItsScale) {
    Screen(1080, 1920);
    platform::SceneObject* a = scene_.CreateObject("A");
    auto* canvas = a->AddComponent<platform::Canvas>();
    canvas->SetScaleFactor(2.0f);  // left as it was on the authored screen
    auto* first = a->AddComponent<CanvasScreenAutoFix>();
    EXPECT_EQ(first->scaleRatio, 1.0f);
    EXPECT_EQ(canvas->scaleFactor(), 2.0f);
    platform::SceneObject* b = scene_.CreateObject("B");
    b->AddComponent<platform::Canvas>();
    b->AddComponent<CanvasScreenAutoFix>();
    EXPECT_EQ(CanvasScreenAutoFix::instance, first);
    scene_.DestroyImmediate(a);
    EXPECT_EQ(CanvasScreenAutoFix::instance, nullptr);
    scene_.DestroyImmediate(b);
}

// A window resized to some size lays the menu out as a game started at that size, the authored
// 1080 x 1920 included.
TEST(ScreenAdaptationResize, AResizedWindowLaysTheMenuOutForItsNewSize) {
    struct Case {
        int from_w, from_h, to_w, to_h;
    };
    for (const Case c : {Case{540, 960, 1080, 1920}, Case{720, 1280, 1080, 1920}, Case{1080, 1920, 720, 1280}}) {
        SCOPED_TRACE(std::to_string(c.from_w) + "x" + std::to_string(c.from_h) + " to " + std::to_string(c.to_w) +
                     "x" + std::to_string(c.to_h));
        platform::Vec2 fresh;
        {
            platform::MemoryPrefsStore store;
            HeadlessGame g(store, GameContent::DefaultAssetsDir(), c.to_w, c.to_h);
            g.Boot();
            ASSERT_NE(UiProbe::FindPressable(g.scene(), "PlayButton", fresh), nullptr);
        }
        platform::MemoryPrefsStore store;
        HeadlessGame g(store, GameContent::DefaultAssetsDir(), c.from_w, c.from_h);
        g.Boot();
        g.Resize(c.to_w, c.to_h);
        g.Frame();
        const auto* fit = g.scene().FindObjectOfType<CanvasScreenAutoFix>();
        ASSERT_NE(fit, nullptr);
        EXPECT_NEAR(fit->scaleRatio, CanvasScreenAutoFix::FitScale(c.to_w, c.to_h), 1e-5f);
        EXPECT_NEAR(fit->object().GetComponent<platform::Canvas>()->scaleFactor(), fit->scaleRatio, 1e-5f);
        platform::Vec2 resized;
        ASSERT_NE(UiProbe::FindPressable(g.scene(), "PlayButton", resized), nullptr);
        EXPECT_NEAR(resized.x, fresh.x, 0.5f);
        EXPECT_NEAR(resized.y, fresh.y, 0.5f);
    }
}

TEST_F(ScreenAdaptationTest, ASceneCameraWidensOnlyOnScreensTallerThanNineBySixteenPointTwo) {
    struct Case {
        int w, h;
        float authored, current, expected;
    };
    const Case cases[] = {
        {1080, 1920, 9.6f, 7.0f, 7.0f},    // 1 / aspect = 1.78: kept
        {1080, 1944, 9.6f, 7.0f, 9.72f},   // exactly 1.8: 5.4 / 1 / 0.5556
        {1080, 2400, 9.6f, 7.0f, 12.0f},   // 5.4 / 0.45
        {1080, 2400, 4.8f, 7.0f, 24.0f},   // half the authored size shows twice the width
    };
    for (const Case& c : cases) {
        Screen(c.w, c.h);
        scene_.camera().SetOrthographicSize(c.current);
        platform::SceneObject* o = scene_.CreateObject("Camera");
        auto* fix = o->AddComponent<CameraSizeAutoFix>();
        fix->AutoOrthographicSize = c.authored;
        fix->Apply();
        EXPECT_NEAR(scene_.camera().orthographicSize(), c.expected, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(fix->AutoOrthographicSize, c.expected, 1e-3f);
        scene_.DestroyImmediate(o);
    }
}

TEST_F(ScreenAdaptationTest, TheScreenAdaptorAsksForSixtyFrames) {
    scene_.SetTargetFrameRate(30);
    scene_.CreateObject("Adaptor")->AddComponent<ScreenAdaptor>();
    EXPECT_EQ(scene_.targetFrameRate(), 60);
}

TEST_F(ScreenAdaptationTest, WithoutANotchTheSafeAreaIsTheHosts) {
    platform::HeadlessHost host({1080, 1920});
    host.SetSafeArea({0, 90, 0, 60});
    platform::Host::SetActive(&host);
    NotchScreenCallback(platform::Vec2{1080, 1920}).onResult(false, {0, 0, 0, 0});
    EXPECT_FALSE(NotchScreenCallback::HasNotch);
    EXPECT_EQ(SafeAreaAdaptor::Instance()->SafeArea(), (ScreenRect{0, 90, 1080, 1770}));
    platform::Host::SetActive(nullptr);
    EXPECT_EQ(AnroidNotchScreen::SafeArea(), (ScreenRect{0, 0, 1080, 1920}));  // the whole screen
}

TEST_F(ScreenAdaptationTest, ACutoutMovesTheEdgeItTouches) {
    struct Case {
        const char* name;
        NotchScreenInfo cutout;
        ScreenRect safe;
    };
    const Case cases[] = {
        // A notch at the top centre: top 0, so x stays 0; left and right are set, so y moves past
        // the cutout's bottom.
        {"top centre", {400, 680, 0, 80}, {0, 80, 1080, 1840}},
        // A cutout in the left edge: left 0, so y stays 0; x moves past its right edge.
        {"left edge", {0, 70, 500, 620}, {70, 0, 1010, 1920}},
        // Touching the top left corner: both products are 0, nothing moves.
        {"top left corner", {0, 90, 0, 90}, {0, 0, 1080, 1920}},
    };
    for (const Case& c : cases) {
        NotchScreenCallback::ResetStaticsForTest();
        ScreenRect raised{};
        int raises = 0;
        NotchScreenCallback::OnSafeAreaReady.Add([&](ScreenRect r) {
            raised = r;
            ++raises;
        });
        NotchScreenCallback(platform::Vec2{1080, 1920}).onResult(true, c.cutout);
        EXPECT_TRUE(NotchScreenCallback::HasNotch) << c.name;
        EXPECT_EQ(NotchScreenCallback::SafeArea, c.safe) << c.name;
        EXPECT_EQ(raised, c.safe) << c.name;
        EXPECT_EQ(raises, 1) << c.name;
        EXPECT_EQ(AnroidNotchScreen::SafeArea(), c.safe) << c.name;  // the cutout's answer wins
    }
}

TEST_F(ScreenAdaptationTest, TheCutoutAnswerRoundsHalvesToEven) {
    EXPECT_EQ(NotchScreenCallback::RoundHalfEven(2.5f), 2.0f);
    EXPECT_EQ(NotchScreenCallback::RoundHalfEven(3.5f), 4.0f);
    EXPECT_EQ(NotchScreenCallback::RoundHalfEven(3.4f), 3.0f);
    EXPECT_EQ(NotchScreenCallback::RoundHalfEven(3.6f), 4.0f);
    // A screen measured in fractional pixels (a scaled display) rounds its remaining width.
    NotchScreenCallback(platform::Vec2{1080.5f, 1920.5f}).onResult(true, {0, 70, 500, 620});
    EXPECT_EQ(NotchScreenCallback::SafeArea.width, 1010.0f);   // 1010.5 -> 1010
    EXPECT_EQ(NotchScreenCallback::SafeArea.height, 1920.0f);  // 1920.5 -> 1920
}

class FakeCutoutLibrary : public CutoutLibrary {
public:
    void safeArea(std::shared_ptr<NotchScreenCallback> callback) override {
        ++asked;
        pending = std::move(callback);
    }
    int asked = 0;
    std::shared_ptr<NotchScreenCallback> pending;
};

TEST_F(ScreenAdaptationTest, TheNotchHelperAsksOnceAndItsUpdatesReachTheSafeAreaAdaptor) {
    Screen(1080, 1920);
    FakeCutoutLibrary library;
    AnroidNotchScreen::SetCutoutLibrary(&library);
    SafeAreaAdaptor* adaptor = SafeAreaAdaptor::Instance();
    EXPECT_EQ(library.asked, 1);
    AnroidNotchScreen::Instance();
    EXPECT_EQ(library.asked, 1);
    ASSERT_TRUE(library.pending);
    // The library answers later.
    library.pending->onResult(true, {400, 680, 0, 80});
    EXPECT_EQ(adaptor->SafeArea(), (ScreenRect{0, 80, 1080, 1840}));
    ScreenRect relayed{};
    adaptor->OnSafeAreaUpdate.Add([&](ScreenRect r) { relayed = r; });
    AnroidNotchScreen::Instance()->HandleSafeReady({1, 2, 3, 4});
    EXPECT_EQ(relayed, (ScreenRect{1, 2, 3, 4}));
}

}  // namespace
}  // namespace nightwall
