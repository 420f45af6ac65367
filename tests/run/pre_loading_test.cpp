// The loading scene: the bar follows the load below 0.9, shows 0.99 once the load waits, and the
// main scene opens only when loaded and at least 0.8 s of real time after the start, however
// quick the load.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_image.h"
#include "run/pre_loading.h"

namespace nightwall {
namespace {

struct LoadCase {
    const char* name;
    int steps;
    double seconds_per_frame;
    int min_frames;  // frames before the main scene may open
};

TEST(PreLoading, TheBarFollowsTheLoadAndTheSceneOpensAfterEightTenthsOfASecond) {
    platform::Log::SetEnabled(false);
    const LoadCase cases[] = {
        {"a quick load waits out 0.8 s", 2, 1.0 / 60.0, 48},
        {"a slow load opens when done", 6, 0.5, 7},
    };
    for (const LoadCase& c : cases) {
        platform::Scene scene;
        platform::Scene::SetActive(&scene);
        double now = 0.0;
        int activated_at = -1, frame = 0;
        std::vector<float> shown;
        std::shared_ptr<platform::SceneLoadOperation> op;
        std::string asked;
        auto* pre = scene.CreateObject("PreLoading")->AddComponent<PreLoading>();
        auto* bar = scene.CreateObject("Bar")->AddComponent<platform::UiImage>();
        bar->SetType(platform::UiImageType::Filled);
        pre->SetSlider(bar);
        pre->SetRealtime([&] { return now; });
        pre->SetLoader([&](std::string_view name) {
            asked = std::string(name);
            std::vector<std::function<void()>> steps(static_cast<std::size_t>(c.steps), [] {});
            op = std::make_shared<platform::SceneLoadOperation>(std::move(steps), [&] { activated_at = frame; });
            return op;
        });
        for (frame = 0; frame < 400 && activated_at < 0; ++frame) {
            scene.Step(static_cast<float>(c.seconds_per_frame));
            if (op) op->Step();  // the host's background load does one piece a frame
            if (op) shown.push_back(bar->fillAmount());
            now += c.seconds_per_frame;
        }
        EXPECT_EQ(asked, "MainScene") << c.name;
        ASSERT_GE(activated_at, 0) << c.name;
        EXPECT_GE(activated_at, c.min_frames) << c.name;
        EXPECT_LE(activated_at * c.seconds_per_frame, 0.8 + 3 * c.seconds_per_frame + (c.steps + 2) * c.seconds_per_frame)
            << c.name;
        ASSERT_FALSE(shown.empty()) << c.name;
        for (float v : shown) EXPECT_TRUE(v < 0.9f || v == 0.99f) << c.name << ": " << v;
        EXPECT_FLOAT_EQ(shown.back(), 0.99f) << c.name;
        EXPECT_TRUE(op->isDone());
        platform::Scene::SetActive(nullptr);
    }
    platform::Log::SetEnabled(true);
}

}  // namespace
}  // namespace nightwall
