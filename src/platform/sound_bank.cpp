// The sound setup's file format: {"buses": [names], "groups": {name: {"bus", "volume", "limit",
// "variations": {name: recipe}}}}. In music.json every recipe is a looping note pattern.
#include "platform/sound_bank.h"

#include <fstream>

#include "platform/object_template.h"
#include "platform/synth.h"

namespace platform {
namespace {

nlohmann::json ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file.string() + ": " + e.what());
    }
}

void LoadFile(AudioMixer& mixer, const std::filesystem::path& file, bool music) {
    const nlohmann::json doc = ReadFile(file);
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
            const std::string vat = at + " variation \"" + variation + "\"";
            mixer.AddVariation(name, variation,
                               music ? Synth::RenderMusic(recipe, mixer.SampleRate(), vat)
                                     : Synth::RenderSound(recipe, mixer.SampleRate(), vat));
        }
    }
}

}  // namespace

void SoundBank::Load(AudioMixer& mixer, const std::filesystem::path& dir) {
    LoadFile(mixer, dir / "sounds.json", false);
    LoadFile(mixer, dir / "music.json", true);
}

}  // namespace platform
