// The sound setup's file format: {"buses": [names], "groups": {name: {"bus", "volume", "limit",
// "variations": {name: recipe}}}}. In music.json every recipe is a looping note pattern.
#include "platform/sound_bank.h"

#include <fstream>

#include "platform/object_template.h"
#include "platform/recipe_field.h"
#include "platform/synth.h"

namespace platform {
namespace {

// Held in memory as PCM for the whole session: today's files hold about a minute each.
constexpr double kMaxFileSeconds = 600;
constexpr std::size_t kMaxVariations = 16;

nlohmann::json ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file.string() + ": " + e.what());
    }
}

void LoadBuses(AudioMixer& mixer, const nlohmann::json& doc, const std::string& where) {
    if (!doc.contains("buses")) return;
    if (!doc["buses"].is_array()) throw ContentError(where + ": \"buses\" must be an array");
    for (const auto& b : doc["buses"]) {
        if (!b.is_string()) throw ContentError(where + ": a bus name must be text");
        mixer.AddBus(b.get<std::string>());
    }
}

/// Adds one group and renders its variations; returns the seconds of sound they hold.
double LoadGroup(AudioMixer& mixer, const std::string& name, const nlohmann::json& group, const std::string& at,
                 bool music) {
    if (!group.is_object() || !group.contains("variations") || !group["variations"].is_object() ||
        group["variations"].empty())
        throw ContentError(at + ": needs an object \"variations\"");
    if (group["variations"].size() > kMaxVariations)
        throw ContentError(at + ": holds more than " + std::to_string(kMaxVariations) + " variations");
    const double volume = RecipeField::Number(group, "volume", 1.0, 1e-3, 1, at);
    const int limit = RecipeField::Count(group, "limit", 4, 1, AudioMixer::kMaxVoices, at);
    const std::string bus = RecipeField::Text(group, "bus", "master", at);
    if (!mixer.HasBus(bus)) RecipeField::Fail(at, "bus", "names no bus: \"" + bus + "\"");
    mixer.AddGroup(name, bus, static_cast<float>(volume), limit);
    double seconds = 0;
    for (const auto& [variation, recipe] : group["variations"].items()) {
        const std::string vat = at + " variation \"" + variation + "\"";
        AudioClip clip = music ? Synth::RenderMusic(recipe, mixer.SampleRate(), vat)
                               : Synth::RenderSound(recipe, mixer.SampleRate(), vat);
        seconds += static_cast<double>(clip.Frames()) / mixer.SampleRate();
        mixer.AddVariation(name, variation, std::move(clip));
    }
    return seconds;
}

void LoadFile(AudioMixer& mixer, const std::filesystem::path& file, bool music) {
    const nlohmann::json doc = ReadFile(file);
    const std::string where = file.string();
    if (!doc.is_object() || !doc.contains("groups") || !doc["groups"].is_object())
        throw ContentError(where + ": needs an object \"groups\"");
    LoadBuses(mixer, doc, where);
    double seconds = 0;
    for (const auto& [name, group] : doc["groups"].items()) {
        const std::string at = where + " group \"" + name + "\"";
        seconds += LoadGroup(mixer, name, group, at, music);
        if (seconds > kMaxFileSeconds) throw ContentError(at + ": the file's sounds last over 10 minutes in all");
    }
}

}  // namespace

void SoundBank::Load(AudioMixer& mixer, const std::filesystem::path& dir) {
    LoadFile(mixer, dir / "sounds.json", false);
    LoadFile(mixer, dir / "music.json", true);
}

}  // namespace platform
