// Loading clips and controllers, and tying controller states to their clips.
#include "platform/animation_library.h"

#include <algorithm>
#include <vector>

#include "platform/object_template.h"

namespace platform {

// Loads clips and controllers from JSON into two maps keyed by name and links each controller
// state to the clip it names. Files are read in path order, so a controller may arrive before its
// clips; linking is therefore tried both when a controller and when a clip is added, and a state's
// clip pointer stays null until its clip turns up. Only after the last file does the loader demand
// that no state is left unlinked. Code that adds items by hand gets no such check until it calls
// Check itself.
void AnimationLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) throw ContentError(folder.string() + ": no such folder");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // same order, and so the same first error, everywhere
    for (const auto& file : files) {
        const nlohmann::json node = ReadContentFile(file);
        const std::string where = file.filename().string();
        const std::string kind = FieldReader(node, where).String("kind");
        if (kind == "clip") {
            AnimationClip clip = AnimationClip::FromJson(node, where);
            // Tested here as well as in AddClip because this is where the file name is at hand for
            // the message.
            if (FindClip(clip.name)) throw ContentError(where + ": animation clip \"" + clip.name + "\" is defined twice");
            AddClip(std::move(clip));
        } else if (kind == "controller") {
            AnimatorController controller = AnimatorController::FromJson(node, where);
            if (FindController(controller.name))
                throw ContentError(where + ": animator controller \"" + controller.name + "\" is defined twice");
            AddController(std::move(controller));
        } else {
            FieldReader(node, where).Fail("kind", "expected \"clip\" or \"controller\", found \"" + kind + "\"");
        }
    }
    Check();
}

void AnimationLibrary::AddClip(AnimationClip clip) {
    if (clips_.count(clip.name)) throw ContentError("animation clip \"" + clip.name + "\" is defined twice");
    // The key is copied out first: clip is moved from in the next statement, and its name cannot
    // be relied on after that.
    const std::string name = clip.name;
    clips_.emplace(name, std::make_unique<AnimationClip>(std::move(clip)));
    // Controllers added earlier may be waiting for this clip, as when a.json holds the controller
    // and b.json the clip, so all of them are tied again.
    for (auto& [_, controller] : controllers_) Tie(*controller);
}

void AnimationLibrary::AddController(AnimatorController controller) {
    if (controllers_.count(controller.name))
        throw ContentError("animator controller \"" + controller.name + "\" is defined twice");
    auto owned = std::make_unique<AnimatorController>(std::move(controller));
    Tie(*owned);
    const std::string name = owned->name;
    controllers_.emplace(name, std::move(owned));
}

// Fills in null links only, so repeated calls leave earlier ties alone; a name with no clip yet
// keeps its null link for a later call.
void AnimationLibrary::Tie(AnimatorController& controller) const {
    for (AnimatorState& state : controller.states)
        if (!state.clip) state.clip = FindClip(state.clip_name);
}

// Throws at the first unlinked state, going through controllers in name order and through states
// in the order they were added.
void AnimationLibrary::Check() const {
    for (const auto& [name, controller] : controllers_)
        for (const AnimatorState& state : controller->states)
            if (!state.clip)
                throw ContentError(controller->where + ": state \"" + state.name + "\" of controller \"" + name +
                                   "\" names no known clip (\"" + state.clip_name + "\")");
}

// The map's std::less<> lets find compare a string_view with the keys without building a
// std::string.
const AnimationClip* AnimationLibrary::FindClip(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

const AnimatorController* AnimationLibrary::FindController(std::string_view name) const {
    const auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second.get();
}

const AnimationClip& AnimationLibrary::GetClip(std::string_view name) const {
    const AnimationClip* clip = FindClip(name);
    if (!clip) throw ContentError("no animation clip named \"" + std::string(name) + "\"");
    return *clip;
}

const AnimatorController& AnimationLibrary::GetController(std::string_view name) const {
    const AnimatorController* controller = FindController(name);
    if (!controller) throw ContentError("no animator controller named \"" + std::string(name) + "\"");
    return *controller;
}

}  // namespace platform
