// The synthesiser and the authored sound setup: notes, levels, refused recipes, every sound
// group the game names, the music on its bus, and music loops without a click at the seam.
#include "platform/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/object_template.h"
#include "platform/sound_bank.h"
#include "services/audio_player.h"

namespace platform {
namespace {

// Renders recipes through Synth at a low sample rate and checks the samples as numbers, then loads
// the shipped audio folder into an AudioMixer and checks what comes out of it. Samples are
// interleaved stereo, so a frame is two floats and the left channel sits at the even indices. The
// SoundBankTest cases share one loaded mixer, so what a test plays or mutes must be undone before
// the next one. BrokenSoundSetup instead writes a small setup to a folder of its own, with one
// field broken, and expects a ContentError. The last test skips the mixer and measures every
// effect in sounds.json directly.
constexpr int kRate = 8000;

TEST(SynthTest, NotesHaveTheirEqualTemperedFrequencies) {
    EXPECT_DOUBLE_EQ(Synth::NoteFrequency("A4"), 440.0);
    EXPECT_NEAR(Synth::NoteFrequency("C4"), 261.626, 1e-3);
    EXPECT_NEAR(Synth::NoteFrequency("C#4"), Synth::NoteFrequency("Db4"), 1e-9);
    EXPECT_NEAR(Synth::NoteFrequency("A5"), 880.0, 1e-9);
    for (const char* bad : {"", "H4", "A", "A#", "A44", "a4"}) EXPECT_EQ(Synth::NoteFrequency(bad), 0.0) << bad;
}

// A square wave with no attack is the hardest case for a silent start, since nothing in the recipe
// itself fades it in.
TEST(SynthTest, ASoundIsScaledToItsLevelAndStartsAndEndsSilent) {
    const auto recipe = nlohmann::json::parse(
        R"({"level": 0.5, "layers": [{"wave": "square", "freq": 300, "duration": 0.1, "attack": 0}]})");
    const AudioClip clip = Synth::RenderSound(recipe, kRate, "test");
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    // The level is the peak of the finished clip, not a gain on the raw wave, so 0.5 must come out
    // as 0.5 whatever the layer's own height.
    EXPECT_NEAR(peak, 0.5f, 1e-6f);
    EXPECT_EQ(clip.samples.front(), 0.0f);
    // The second sample from the end is the left channel of the last frame.
    EXPECT_NEAR(clip.samples[clip.samples.size() - 2], 0.0f, 1e-6f);
    EXPECT_FALSE(clip.loop);
}

// Each text breaks one thing: no layers, empty layers, an unknown wave, a negative duration, a
// frequency that is not a number, a level above the range. The third argument of RenderSound is
// the place to blame, and the message must carry it whole.
TEST(SynthTest, BrokenRecipesAreRefusedNamingWhere) {
    for (const char* text : {R"({})", R"({"layers": []})", R"({"layers": [{"wave": "buzz"}]})",
                             R"({"layers": [{"duration": -1}]})", R"({"layers": [{"freq": "high"}]})",
                             R"({"level": 2, "layers": [{}]})"}) {
        try {
            Synth::RenderSound(nlohmann::json::parse(text), kRate, "sounds.json group \"x\"");
            // Reached only when the render did not throw; an exception of another type leaves the
            // loop and fails the test too.
            ADD_FAILURE() << text;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("sounds.json group \"x\""), std::string::npos) << e.what();
        }
    }
    // C4 is a good note and Q9 is not, so one bad step is enough to refuse the whole pattern.
    EXPECT_THROW(Synth::RenderMusic(nlohmann::json::parse(
                     R"({"tracks": [{"instrument": {"layers": [{}]}, "notes": "C4 Q9"}]})"), kRate, "m"),
                 ContentError);
}

// At 120 beats a minute with one step per beat a step lasts 0.5 s and the loop 2 s. The note
// starts at 1.5 s and runs 1.2 s, so its last 0.7 s pass the end and have to be added at the
// front.
TEST(SynthTest, ALoopFoldsItsLastNoteBackOntoItsStart) {
    // One long note on the last step: its tail must sound at the loop's start.
    const auto pattern = nlohmann::json::parse(R"({"bpm": 120, "steps_per_beat": 1, "steps": 4,
        "tracks": [{"instrument": {"layers": [{"note": "A4", "duration": 1.2, "attack": 0.01}]},
                    "notes": ". . . A4"}]})");
    const AudioClip clip = Synth::RenderMusic(pattern, kRate, "m");
    EXPECT_TRUE(clip.loop);
    // The length comes from the steps alone, 4 * 0.5 s or 16000 frames; the tail must not make the
    // clip longer, or the beat would slip at each repeat.
    EXPECT_EQ(clip.Frames(), 2 * kRate);
    float head = 0;
    // Looks at the left channel of the first quarter second, where the pattern has only rests, so
    // whatever sounds there is the folded tail.
    for (int i = 0; i < kRate / 4; ++i) head = std::max(head, std::fabs(clip.samples[2 * i]));
    EXPECT_GT(head, 0.1f);
}

class SoundBankTest : public ::testing::Test {
protected:
    // Runs once for the suite, so the whole audio folder is rendered a single time and not again
    // for each test.
    static void SetUpTestSuite() {
        mixer_ = new AudioMixer(kRate);
        SoundBank::Load(*mixer_, std::filesystem::path(NIGHTWALL_ASSETS_DIR) / "audio");
    }
    static void TearDownTestSuite() {
        delete mixer_;
        mixer_ = nullptr;
    }
    static AudioMixer* mixer_;
};

// Null outside the suite's set-up and tear-down; the tests may use it without a check.
AudioMixer* SoundBankTest::mixer_ = nullptr;

// Ties the names in the game's constants to the groups in the audio files: a name changed on one
// side alone fails here, with the name in the message.
TEST_F(SoundBankTest, EverySoundTheGameNamesExistsWithItsVariations) {
    namespace AC = nightwall::VESK::AudioConstants;
    for (const char* name : {AC::AUDIO_CLICK, AC::AUDIO_COIN_COLLECT, AC::AUDIO_POP_SHOW, AC::AUDIO_POP_HIDE,
                             AC::AUDIO_PROP_SHOW, AC::AUDIO_PROP_GET, AC::AUDIO_UI_CHEST_DROP,
                             AC::AUDIO_UI_CHEST_ITEM_SHOW, AC::AUDIO_WHOOSH, AC::AUDIO_DROP_WATER,
                             AC::AUDIO_TNT_BOOM, AC::AUDIO_WARNING, AC::AUDIO_GAME_OVER, AC::AUDIO_NIGHT_TO_DAY,
                             AC::AUDIO_DAY_TO_NIGHT, AC::AUDIO_DRAGON_MOATHER_SHOW, AC::AUDIO_DRAGON_MOTHER_FINISH,
                             AC::AUDIO_DRAGON_DIE, AC::AUDIO_DRAGON_HIT, AC::AUDIO_CASTLE_REPAIR,
                             AC::AUDIO_CASTLE_TOWER_GET, AC::AUDIO_CHEST_OPEN, AC::AUDIO_STEP_ADD, AC::AUDIO_MERGE,
                             AC::AUDIO_BGM_DAY, AC::AUDIO_BGM_NIGHT, AC::AUDIO_CANNON_SHOOT, AC::AUDIO_TOWER_SHOOT,
                             AC::AUDIO_CATAPULT_SHOOT})
        EXPECT_TRUE(mixer_->HasGroup(name)) << name;
    for (const char* v : {"merge3", "merge4", "merge5"}) EXPECT_TRUE(mixer_->HasVariation("merge", v)) << v;
    for (const char* v : {"normal", "dragon_mother"}) EXPECT_TRUE(mixer_->HasVariation("bgm_night", v)) << v;
    EXPECT_TRUE(mixer_->HasVariation("bgm_day", "day"));
}

// The music is started while its bus is muted and must give exact zeros, not merely low values.
// The effect is then played with the music still running, so anything heard is the effect's.
TEST_F(SoundBankTest, TheBgmBusSilencesTheMusicAndNotTheEffects) {
    mixer_->StopAll();
    mixer_->SetBusMuted("bgm", true);
    mixer_->Skip(1);  // the mute takes hold
    ASSERT_TRUE(mixer_->Play("bgm_day", "day"));
    std::vector<float> out(2000);
    mixer_->Mix(out.data(), 1000);
    for (float s : out) ASSERT_EQ(s, 0.0f);
    ASSERT_TRUE(mixer_->Play("tnt_boom"));
    mixer_->Mix(out.data(), 1000);
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.05f);
    mixer_->StopAll();
    // The mixer is shared, and a bus left muted would make the music test below hear silence.
    mixer_->SetBusMuted("bgm", false);
}

TEST_F(SoundBankTest, MusicLoopsRunThroughTheirSeamWithoutAClick) {
    // The step from the last frame to the first is no bigger than the loop's ordinary steps.
    for (const auto& [group, variation] : std::vector<std::pair<const char*, const char*>>{
             {"bgm_day", "day"}, {"bgm_night", "normal"}, {"bgm_night", "dragon_mother"}}) {
        // The previous loop would otherwise go on playing and be measured together with this one.
        mixer_->StopAll();
        ASSERT_TRUE(mixer_->Play(group, variation)) << variation;
        // Mix two and a bit loops' worth and find the clip's length by the output repeating.
        std::vector<float> a(2 * 2 * kRate * 12);
        // The buffer holds 192000 frames, 24 s at this rate. The seam is not located: every step
        // in the buffer is measured, so a loop has to be shorter than 24 s for its seam to be
        // among them.
        mixer_->Mix(a.data(), static_cast<int>(a.size() / 2));
        std::vector<float> steps;
        // Compares each left sample with the left sample one frame earlier, hence the stride of
        // two.
        for (std::size_t i = 2; i < a.size(); i += 2) steps.push_back(std::fabs(a[i] - a[i - 2]));
        std::vector<float> sorted = steps;
        // Puts only the element at the 99.9% rank in its place, which is cheaper than a full sort.
        // Of 191999 steps that is index 191807, with 191 steps at or above it.
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() * 999 / 1000, sorted.end());
        const float p999 = sorted[sorted.size() * 999 / 1000];
        const float biggest = *std::max_element(steps.begin(), steps.end());
        // A click is one step far above the ordinary large ones: with a 99.9% step of 0.03 the
        // limit is 0.12. The floor of 0.05 keeps quiet music, whose steps are all tiny, from
        // failing over a harmless one.
        EXPECT_LE(biggest, std::max(p999 * 4.0f, 0.05f)) << variation;
        float peak = 0;
        for (float s : a) peak = std::max(peak, std::fabs(s));
        // Silence has no clicks either, so the loop must also be heard.
        EXPECT_GT(peak, 0.05f) << variation;
        // Music sits under the effects and never drives the master limiter on its own.
        EXPECT_LT(peak, 0.75f) << variation;
    }
    mixer_->StopAll();
}

// One broken field in an otherwise sound setup; the load must refuse it by file and field.
struct BrokenRecipe {
    const char* file;   // "sounds.json" or "music.json": the one that holds `group`
    const char* group;  // the group's JSON
    const char* field;  // what the message must name
};

// GoogleTest finds this by its name and prints a failing row as file and JSON instead of raw
// bytes.
void PrintTo(const BrokenRecipe& row, std::ostream* out) { *out << row.file << " " << row.group; }

// A sound setup that loads, to break one field of at a time.
constexpr const char* kGoodEffect =
    R"({"bus": "sfx", "volume": 0.5, "limit": 2, "variations": {"v": {"layers": [{"duration": 0.05}]}}})";
// Stands in music.json while a sounds.json row is tested, so it must load without complaint, or
// the refusal would name the wrong file.
constexpr const char* kGoodMusic =
    R"({"bus": "bgm", "variations": {"v": {"bpm": 120, "steps": 4, "tracks": [
        {"instrument": {"layers": [{"note": "C4", "duration": 0.1}]}, "notes": "x . x ."}]}}})";

class BrokenSoundSetup : public ::testing::TestWithParam<BrokenRecipe> {
protected:
    void SetUp() override {
        // A parameterised test's name ends in a slash and the row's index, and the slash would
        // split the folder name in two. With the process id added, rows and test runs going side
        // by side do not share a folder.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = std::filesystem::temp_directory_path() /
               ("nightwall-sounds-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void Write(const char* file, const std::string& group) const {
        // Wraps the group as "g" beside both buses. The stream is a temporary, so the file is
        // flushed and closed when the statement ends, before the load reads it.
        std::ofstream(dir_ / file) << R"({"buses": ["sfx", "bgm"], "groups": {"g": )" << group << "}}";
    }
    std::filesystem::path dir_;
};

TEST_P(BrokenSoundSetup, IsRefusedNamingTheFileAndTheField) {
    const BrokenRecipe& row = GetParam();
    const bool music = std::string(row.file) == "music.json";
    // Only the file the row names gets the broken group; the other gets the good one.
    Write("sounds.json", music ? kGoodEffect : row.group);
    Write("music.json", music ? row.group : kGoodMusic);
    AudioMixer mixer(kRate);
    try {
        SoundBank::Load(mixer, dir_);
        ADD_FAILURE() << "loaded: " << row.group;
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(row.file), std::string::npos) << message;
        // The field is searched for with its quotes, so a message about "steps_per_beat" does not
        // pass for one about "steps".
        EXPECT_NE(message.find(std::string("\"") + row.field + "\""), std::string::npos) << message;
    }
}

// The rows cover wrong types, an undeclared bus, a fraction where a whole number is needed, a
// missing key, and numbers that are valid JSON but far too big: 1e20 does not fit even a 64-bit
// integer.
INSTANTIATE_TEST_SUITE_P(
    SoundBank, BrokenSoundSetup,
    ::testing::Values(
        BrokenRecipe{"sounds.json", R"({"volume": "x", "variations": {"v": {"layers": [{}]}}})", "volume"},
        BrokenRecipe{"sounds.json", R"({"bus": 7, "variations": {"v": {"layers": [{}]}}})", "bus"},
        BrokenRecipe{"sounds.json", R"({"bus": "sfxx", "variations": {"v": {"layers": [{}]}}})", "bus"},
        BrokenRecipe{"sounds.json", R"({"limit": 1e20, "variations": {"v": {"layers": [{}]}}})", "limit"},
        BrokenRecipe{"sounds.json", R"({"limit": 2.5, "variations": {"v": {"layers": [{}]}}})", "limit"},
        BrokenRecipe{"sounds.json", R"({"variations": {"v": {"layers": [{"wave": 2}]}}})", "wave"},
        BrokenRecipe{"sounds.json", R"({"variations": {"v": {"layers": [{"delay": 1e8}]}}})", "delay"},
        BrokenRecipe{"sounds.json", R"({"variations": {"v": {"layers": [{"delay": 1e300}]}}})", "delay"},
        BrokenRecipe{"sounds.json", R"({"variations": {"v": {"layers": [{"duration": 1e300}]}}})", "duration"},
        BrokenRecipe{"sounds.json", R"({"variations": {"v": {"layers": [{"vibrato_depth": 1e300}]}}})",
                     "vibrato_depth"},
        BrokenRecipe{"sounds.json", R"({"variations": {"v": {"layers": [{"gain": "loud"}]}}})", "gain"},
        BrokenRecipe{"music.json",
                     R"({"variations": {"v": {"tracks": [{"instrument": {"layers": [{}]}}]}}})", "notes"},
        BrokenRecipe{"music.json",
                     R"({"variations": {"v": {"steps_per_beat": 1e300, "tracks": [
                         {"instrument": {"layers": [{}]}, "notes": "x"}]}}})", "steps_per_beat"},
        BrokenRecipe{"music.json",
                     R"({"variations": {"v": {"steps": 1e20, "tracks": [
                         {"instrument": {"layers": [{}]}, "notes": "x"}]}}})", "steps"}));

TEST(SoundRecipes, EveryEffectIsShortAudibleAndWithinTheMixOfTheOthers) {
    std::ifstream in(std::filesystem::path(NIGHTWALL_ASSETS_DIR) / "audio" / "sounds.json");
    const auto doc = nlohmann::json::parse(in);
    for (const auto& [name, group] : doc["groups"].items()) {
        for (const auto& [variation, recipe] : group["variations"].items()) {
            const AudioClip clip = Synth::RenderSound(recipe, kRate, name);
            // The cast keeps the fraction; whole-number division would turn every effect under a
            // second into 0.
            const double seconds = clip.Frames() / static_cast<double>(kRate);
            EXPECT_GT(seconds, 0.02) << variation;
            EXPECT_LT(seconds, 2.0) << variation;  // effects are short; only music is long
            double sum = 0;
            // Both channels are summed, and the mean below divides by samples, not frames. A clip
            // with an RMS of 0.2 in a group of volume 0.5 counts as 0.1, inside the limits.
            for (float s : clip.samples) sum += static_cast<double>(s) * s;
            // The loudness each group reaches the mix with: nothing drowns the rest out.
            const double rms = std::sqrt(sum / static_cast<double>(clip.samples.size())) * group["volume"].get<double>();
            EXPECT_GT(rms, 0.005) << variation;
            EXPECT_LT(rms, 0.3) << variation;
        }
    }
}

}  // namespace
}  // namespace platform
