// Every animation clip and animator controller of the game, by name, loaded from JSON files.
// The game owns one and hands it to each Scene (Scene::SetAnimationLibrary), where Animators
// look their controllers up; it must outlive the scenes that use it. Keeps the content rule:
// a broken file, a duplicate name or a state naming a missing clip is a ContentError at load.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation_clip.h"
#include "platform/animator_controller.h"

namespace platform {

class AnimationLibrary {
public:
    /// Loads every *.json file under `folder` (recursively, in name order). Each holds one clip
    /// ("kind": "clip") or one controller ("kind": "controller"); then Check().
    void LoadFolder(const std::filesystem::path& folder);
    void AddClip(AnimationClip clip);
    void AddController(AnimatorController controller);
    /// Every controller state has its clip; ContentError naming the file, state and clip if not.
    void Check() const;

    const AnimationClip* FindClip(std::string_view name) const;
    const AnimatorController* FindController(std::string_view name) const;
    /// Like Find, but a missing name is a content error.
    const AnimationClip& GetClip(std::string_view name) const;
    const AnimatorController& GetController(std::string_view name) const;
    std::size_t clipCount() const { return clips_.size(); }
    std::size_t controllerCount() const { return controllers_.size(); }

private:
    void Tie(AnimatorController& controller) const;

    // Owned through pointers so the clip pointers held by states stay put as the maps grow.
    std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> clips_;
    std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> controllers_;
};

}  // namespace platform
