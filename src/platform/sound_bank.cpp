// The sound setup's file format: {"buses": [names], "groups": {name: {"bus", "volume", "limit",
// "variations": {name: recipe}}}}. In music.json every recipe is a looping note pattern.
#include "platform/sound_bank.h"

#include <fstream>

#include "platform/object_template.h"
#include "platform/synth.h"

namespace platform {
namespace {

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file.string() + ": " + e.what());
    }
}

}  // namespace

void SoundBank::ReadFile(const std::filesystem::path& file, bool music) {
    AudioMixer& mixer = mixer_;
    const nlohmann::json doc = ReadJson(file);
    const std::string where = file.string();
    if (!doc.is_object() || !doc.contains("groups") || !doc["groups"].is_object())
        throw ContentError(where + ": needs an object \"groups\"");
    if (doc.contains("buses")) {
        if (!doc["buses"].is_array()) throw ContentError(where + ": \"buses\" must be an array");
        for (const auto& b : doc["buses"]) {
            if (!b.is_string()) throw ContentError(where + ": a bus name must be text");
            mixer.AddBus(b.get<std::string>());
        }
    }
    for (const auto& [name, group] : doc["groups"].items()) {
        const std::string at = where + " group \"" + name + "\"";
        if (!group.is_object() || !group.contains("variations") || !group["variations"].is_object() ||
            group["variations"].empty())
            throw ContentError(at + ": needs an object \"variations\"");
        const double volume = group.value("volume", 1.0);
        const int limit = group.value("limit", 4);
        if (volume <= 0 || volume > 1 || limit < 1 || limit > AudioMixer::kMaxVoices)
            throw ContentError(at + ": volume must be in (0, 1] and limit in [1, 48]");
        mixer.AddGroup(name, group.value("bus", std::string("master")), static_cast<float>(volume), limit);
        for (const auto& [variation, recipe] : group["variations"].items()) {
            pending_.push_back({name, variation, at + " variation \"" + variation + "\"", recipe, music});
        }
    }
}

SoundBank::SoundBank(AudioMixer& mixer, const std::filesystem::path& dir) : mixer_(mixer) {
    ReadFile(dir / "sounds.json", false);
    ReadFile(dir / "music.json", true);
}

bool SoundBank::RenderNext() {
    if (next_ >= pending_.size()) return false;
    Pending& p = pending_[next_++];
    const int rate = mixer_.SampleRate();
    mixer_.AddVariation(p.group, p.variation,
                        p.music ? Synth::RenderMusic(p.recipe, rate, p.where) : Synth::RenderSound(p.recipe, rate, p.where));
    p.recipe = nlohmann::json();  // its sound is made
    return true;
}

void SoundBank::Load(AudioMixer& mixer, const std::filesystem::path& dir) {
    SoundBank bank(mixer, dir);
    while (bank.RenderNext()) {
    }
}

}  // namespace platform
