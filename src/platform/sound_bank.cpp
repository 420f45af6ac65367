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

// An unreadable file and a parse error both leave here as ContentError, so a caller has one
// exception type to catch and the message starts with the file's path.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file.string() + ": " + e.what());
    }
}

// The list is optional: without it the groups can use only buses the mixer already has. Runs
// before the file's groups are read, since ReadGroup refuses a bus the mixer does not know.
void ReadBuses(AudioMixer& mixer, const nlohmann::json& doc, const std::string& where) {
    if (!doc.contains("buses")) return;
    if (!doc["buses"].is_array()) throw ContentError(where + ": \"buses\" must be an array");
    for (const auto& b : doc["buses"]) {
        if (!b.is_string()) throw ContentError(where + ": a bus name must be text");
        mixer.AddBus(b.get<std::string>());
    }
}

/// Adds one group to the mixer, its fields checked; its variations are rendered later.
void ReadGroup(AudioMixer& mixer, const std::string& name, const nlohmann::json& group, const std::string& at) {
    if (!group.is_object() || !group.contains("variations") || !group["variations"].is_object() ||
        group["variations"].empty())
        throw ContentError(at + ": needs an object \"variations\"");
    if (group["variations"].size() > kMaxVariations)
        throw ContentError(at + ": holds more than " + std::to_string(kMaxVariations) + " variations");
    const double volume = RecipeField::Number(group, "volume", 1.0, 1e-3, 1, at);
    const int limit = RecipeField::Count(group, "limit", 4, 1, AudioMixer::kMaxVoices, at);
    const std::string bus = RecipeField::Text(group, "bus", "master", at);
    // The default "master" is checked like a written name, so it too must exist in the mixer by
    // now.
    if (!mixer.HasBus(bus)) RecipeField::Fail(at, "bus", "names no bus: \"" + bus + "\"");
    mixer.AddGroup(name, bus, static_cast<float>(volume), limit);
}

}  // namespace

void SoundBank::ReadFile(const std::filesystem::path& file, bool music) {
    const nlohmann::json doc = ReadJson(file);
    const std::string where = file.string();
    if (!doc.is_object() || !doc.contains("groups") || !doc["groups"].is_object())
        throw ContentError(where + ": needs an object \"groups\"");
    ReadBuses(mixer_, doc, where);
    // nlohmann::json keeps an object's keys sorted, so groups and variations are queued by name,
    // not in the order they were written.
    for (const auto& [name, group] : doc["groups"].items()) {
        const std::string at = where + " group \"" + name + "\"";
        ReadGroup(mixer_, name, group, at);
        // The recipe is copied into the queue because `doc` is gone when this returns, long before
        // RenderNext needs it.
        for (const auto& [variation, recipe] : group["variations"].items())
            pending_.push_back({name, variation, at + " variation \"" + variation + "\"", recipe, music});
    }
}

// The order matters: groups in music.json may name buses that sounds.json added, but not the other
// way round.
SoundBank::SoundBank(AudioMixer& mixer, const std::filesystem::path& dir) : mixer_(mixer) {
    ReadFile(dir / "sounds.json", false);
    ReadFile(dir / "music.json", true);
}

// `next_` moves on before the rendering, so a recipe that throws counts as rendered and is not
// tried again.
bool SoundBank::RenderNext() {
    if (next_ >= pending_.size()) return false;
    Pending& p = pending_[next_++];
    const int rate = mixer_.SampleRate();
    AudioClip clip = p.music ? Synth::RenderMusic(p.recipe, rate, p.where) : Synth::RenderSound(p.recipe, rate, p.where);
    double& seconds = file_seconds_[p.music ? 1 : 0];
    seconds += static_cast<double>(clip.Frames()) / rate;
    // Each file has its own sum. At 48000 Hz a clip of 96000 frames adds 2 seconds; exactly 600
    // still passes, and the clip that goes over never reaches the mixer.
    if (seconds > kMaxFileSeconds) throw ContentError(p.where + ": the file's sounds last over 10 minutes in all");
    mixer_.AddVariation(p.group, p.variation, std::move(clip));
    // Only the recipe's memory is freed; the entry stays, so total() holds steady while rendered()
    // climbs to it.
    p.recipe = nlohmann::json();  // its sound is made
    return true;
}

void SoundBank::Load(AudioMixer& mixer, const std::filesystem::path& dir) {
    SoundBank bank(mixer, dir);
    while (bank.RenderNext()) {
    }
}

}  // namespace platform
