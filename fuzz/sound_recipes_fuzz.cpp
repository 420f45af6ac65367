// Fuzzes the sound setup's reader and the synthesiser: any bytes as sounds.json, then as
// music.json, load or are refused with a ContentError, within the time and memory the bounds allow.
#include "fuzz_scratch.h"
#include "platform/audio_mixer.h"
#include "platform/object_template.h"
#include "platform/sound_bank.h"

namespace {

// Low enough to keep every input quick; the recipes' bounds do not depend on it.
constexpr int kRate = 4000;
constexpr const char* kNoGroups = R"({"buses": ["sfx", "bgm"], "groups": {}})";

void LoadAs(const char* file, std::string_view text, const char* other) {
    namespace fz = nightwall::fuzz;
    fz::FuzzScratch::Write(file, text);
    fz::FuzzScratch::Write(other, kNoGroups);
    platform::AudioMixer mixer(kRate);
    try {
        platform::SoundBank::Load(mixer, fz::FuzzScratch::Dir());
    } catch (const platform::ContentError&) {
        return;
    }
    float out[256];
    for (const std::string& group : mixer.GroupNames()) mixer.Play(group);
    mixer.Mix(out, 128);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nightwall::fuzz::FuzzScratch::Quiet();
    const std::string_view text = nightwall::fuzz::FuzzScratch::Text(data, size);
    LoadAs("sounds.json", text, "music.json");
    LoadAs("music.json", text, "sounds.json");
    return 0;
}
