// Test support for the board's presentation: the real authored item, castle, skin and effect
// templates and the real animation clips, loaded once from the assets folder, and a scene that
// steps fixed 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "board/board_presentation_types.h"
#include "night/night_shooter_types.h"
#include "platform/animation_library.h"
#include "platform/animator.h"
#include "platform/object_template.h"
#include "platform/particle_system.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"

namespace nightwall::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

/// The templates and clips this part of the game authors, read from the real assets folder.
struct BoardPresentationContent {
    platform::TemplateLibrary templates;
    platform::AnimationLibrary animations;

    static const BoardPresentationContent& Get() {
        static const std::unique_ptr<BoardPresentationContent> content = Load();
        return *content;
    }
    static std::filesystem::path AssetsDir() { return NIGHTWALL_ASSETS_DIR; }

private:
    static std::unique_ptr<BoardPresentationContent> Load() {
        platform::SpriteRenderer::RegisterType();
        platform::ParticleSystem::RegisterType();
        platform::Animator::RegisterType();
        RegisterBoardPresentationTypes();
        RegisterNightShooterTypes();
        auto content = std::make_unique<BoardPresentationContent>();
        const std::filesystem::path dir = AssetsDir();
        for (const char* group : {"items", "effects", "map"}) content->templates.LoadFolder(dir / "templates" / group);
        const auto select = dir / "templates" / "board" / "TileSelect.json";
        content->templates.Add(platform::ObjectTemplate::FromJson(platform::ReadContentFile(select), "TileSelect.json"));
        content->animations.LoadFolder(dir / "animations");
        return content;
    }
};

/// A scene wired to the authored clips, made the active scene for pools built in the test.
struct PresentationScene : ::testing::Test {
    const BoardPresentationContent& content = BoardPresentationContent::Get();
    platform::Scene scene;

    PresentationScene() {
        scene.SetAnimationLibrary(&content.animations);
        platform::Scene::SetActive(&scene);
    }
    ~PresentationScene() override { platform::Scene::SetActive(nullptr); }

    const platform::ObjectTemplate& Template(const std::string& name) const { return content.templates.Get(name); }
    platform::SceneObject* Make(const std::string& name) { return scene.Instantiate(Template(name)); }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kFrame);
    }
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
};

}  // namespace nightwall::testing
