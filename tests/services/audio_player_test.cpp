// The sound facade wired to a mixer and a host: switches, the music bus, merge variations,
// haptic patterns and the driver's "since the last look" reading.
#include "services/audio_player.h"

#include <gtest/gtest.h>

#include "data/application_model.h"
#include "platform/audio_mixer.h"
#include "platform/memory_prefs_store.h"
#include "support/recording_host.h"

namespace nightwall {
namespace {

using testing_support::RecordingHost;

// Drives the static AudioPlayer facade against a real mixer and a recording host, then reads the
// outcome from voice counts and bus mutes in the mixer, patterns in the host and the facade's own
// history. The fixture builds buses, groups and variations first, resets the switches, connects,
// and disconnects again at the end, because the facade's state outlives each test. Some tests also
// load ApplicationModel from a prefs store, after which the switches flip through the model and
// are written back.
platform::AudioClip Tone(bool loop) {
    platform::AudioClip clip;
    // The level is constant and not zero, so a zero in a mixed buffer cannot come from the clip
    // itself. The mute test relies on that.
    clip.samples.assign(2000, 0.2f);
    clip.loop = loop;
    return clip;
}

class AudioPlayerTest : public ::testing::Test {
protected:
    AudioPlayerTest() : mixer(8000) {
        mixer.AddBus("sfx");
        mixer.AddBus("bgm");
        for (const char* name : {"click", "merge", "bgm_day", "bgm_night"}) {
            // The first letter alone picks the bus: bgm_day goes to bgm, merge to sfx. An effect
            // group whose name starts with b would land on the music bus.
            const bool music = name[0] == 'b';
            mixer.AddGroup(name, music ? "bgm" : "sfx", 1.0f, music ? 1 : 4);
        }
        mixer.AddVariation("click", "click", Tone(false));
        for (const char* v : {"merge3", "merge4", "merge5"}) mixer.AddVariation("merge", v, Tone(false));
        mixer.AddVariation("bgm_day", "day", Tone(true));
        mixer.AddVariation("bgm_night", "normal", Tone(true));
        mixer.AddVariation("bgm_night", "dragon_mother", Tone(true));
        // The switches are set before Connect because connecting applies the music switch to the
        // mixer, and an earlier test may have left it off.
        AudioPlayer::SetSwitches(true, true);
        AudioPlayer::SetMusicOn(true);
        AudioPlayer::Connect(&mixer, &host);
        AudioPlayer::ClearHistory();
    }
    ~AudioPlayerTest() override {
        // The destructor body runs before the members are destroyed, so the facade lets go of the
        // mixer and host while both still exist.
        AudioPlayer::Connect(nullptr, nullptr);
        AudioPlayer::SetSwitches(true, true);
        AudioPlayer::SetMusicOn(true);
    }
    platform::AudioMixer mixer;
    RecordingHost host;
};

TEST_F(AudioPlayerTest, EffectsOffSilencesEffectsButNotTheMusic) {
    AudioPlayer::SetSwitches(false, true);
    AudioPlayer::PlayClick();
    AudioPlayer::PlayMerge(4);
    AudioPlayer::PlayDayBgm();
    // Zero voices means the effects never started. The music switch works differently: its voice
    // keeps running on a muted bus.
    EXPECT_EQ(mixer.PlayingCount("click"), 0);
    EXPECT_EQ(mixer.PlayingCount("merge"), 0);
    EXPECT_EQ(mixer.PlayingCount("bgm_day"), 1);
    EXPECT_FALSE(mixer.IsBusMuted("bgm"));
}

TEST_F(AudioPlayerTest, TheMusicSwitchMutesTheBgmBus) {
    AudioPlayer::PlayNightBgm(false);
    EXPECT_FALSE(AudioPlayer::ChangeMusic());  // no model plugged: the facade keeps the switch
    EXPECT_TRUE(mixer.IsBusMuted("bgm"));
    EXPECT_EQ(mixer.PlayingCount("bgm_night"), 1);  // still running, silently
    // Two floats for each of the 400 frames make 800. Only the last one is checked.
    std::vector<float> out(2 * 400);
    mixer.Mix(out.data(), 400);
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_TRUE(AudioPlayer::ChangeMusic());
    EXPECT_FALSE(mixer.IsBusMuted("bgm"));
    // Connecting a mixer later takes the switch over at once.
    AudioPlayer::SetMusicOn(false);
    platform::AudioMixer other(8000);
    other.AddBus("bgm");
    AudioPlayer::Connect(&other, &host);
    EXPECT_TRUE(other.IsBusMuted("bgm"));
}

TEST_F(AudioPlayerTest, MergesPlayTheVariationOfTheirSizeClampedToThreeToFive) {
    // Count 1 is raised to 3 and 7 is lowered to 5, while 3 and 4 pass through.
    for (const auto& [count, expected] : std::vector<std::pair<int, const char*>>{
             {1, "merge/merge3"}, {3, "merge/merge3"}, {4, "merge/merge4"}, {7, "merge/merge5"}}) {
        AudioPlayer::ClearHistory();
        AudioPlayer::PlayMerge(count);
        ASSERT_EQ(AudioPlayer::History().size(), 1u);
        EXPECT_EQ(AudioPlayer::History()[0], expected) << count;
    }
    // Clearing the history leaves the voices alone, and nothing was mixed in between, so all four
    // merges still sound.
    EXPECT_EQ(mixer.PlayingCount("merge"), 4);
}

TEST_F(AudioPlayerTest, VibrationLevelsReachTheHostAsPatternsWhenTheSwitchIsOn) {
    using platform::HapticPattern;
    // Levels 0, 1 and 2 are light, medium and heavy; 7 lies outside them and gives the selection
    // pattern.
    for (int level : {0, 1, 2, 7}) AudioPlayer::PlayVibrate(level);
    EXPECT_EQ(host.vibrations, (std::vector<HapticPattern>{HapticPattern::Light, HapticPattern::Medium,
                                                            HapticPattern::Heavy, HapticPattern::Selection}));
    // Off as the player's model keeps it (whatever an earlier test left plugged in).
    platform::MemoryPrefsStore prefs;
    prefs.SetInt("VESK_Pref_VibrateOn", 0);
    ApplicationModel::Load(prefs);
    AudioPlayer::PlayVibrate(2);
    EXPECT_EQ(host.vibrations.size(), 4u);
    // Turning vibration back on gives one medium pulse.
    EXPECT_TRUE(AudioPlayer::ChangeVibrate());
    EXPECT_EQ(host.vibrations.back(), HapticPattern::Medium);
    EXPECT_EQ(host.vibrations.size(), 5u);
    EXPECT_EQ(prefs.GetInt("VESK_Pref_VibrateOn"), 1);
    platform::MemoryPrefsStore fresh;
    ApplicationModel::Load(fresh);
}

TEST_F(AudioPlayerTest, SinceReadsWhatStartedAfterTheLastLookInOrder) {
    // Since moves this cursor forward itself, which is why the same call repeated below returns
    // nothing.
    std::uint64_t cursor = AudioPlayer::RecordedCount();
    AudioPlayer::PlayClick();
    AudioPlayer::PlayVibrate(0);
    AudioPlayer::PlayDayBgm();
    EXPECT_EQ(AudioPlayer::Since(cursor), (std::vector<std::string>{"click", "vibrate/LightImpact", "bgm_day/play"}));
    EXPECT_TRUE(AudioPlayer::Since(cursor).empty());
    AudioPlayer::StopDayBgm();
    EXPECT_EQ(AudioPlayer::Since(cursor), std::vector<std::string>{"bgm_day/stop"});
    EXPECT_EQ(mixer.PlayingCount("bgm_day"), 0);  // fading out over two seconds
    // A stopped voice leaves PlayingCount at once but stays active while it fades. Nothing is
    // mixed in this test, so neither voice can end: 1 + 1 = 2.
    EXPECT_EQ(mixer.ActiveVoices(), 2);           // the fading music and the click
}

TEST_F(AudioPlayerTest, TheMusicSwitchFlipsThroughThePlayersModelAndMutesTheBus) {
    platform::MemoryPrefsStore prefs;
    prefs.SetInt("VESK_Pref_MusicOn", 0);
    ApplicationModel::Load(prefs);  // music off at load mutes the bus
    EXPECT_TRUE(mixer.IsBusMuted("bgm"));
    EXPECT_TRUE(AudioPlayer::ChangeMusic());
    EXPECT_FALSE(mixer.IsBusMuted("bgm"));
    EXPECT_EQ(prefs.GetInt("VESK_Pref_MusicOn"), 1);
    EXPECT_TRUE(ApplicationModel::IsMusicOn());
    // The store holds no value for effects, so a missing key counts as on and the first flip turns
    // it off.
    EXPECT_FALSE(AudioPlayer::ChangeSFX());
    EXPECT_EQ(prefs.GetInt("VESK_Pref_SFXOn"), 0);
    AudioPlayer::PlayClick();
    EXPECT_EQ(mixer.PlayingCount("click"), 0);
    // Flipping through the model directly must reach the bus just as the facade's call does.
    EXPECT_FALSE(ApplicationModel::ChangeMusic());
    EXPECT_TRUE(mixer.IsBusMuted("bgm"));
    platform::MemoryPrefsStore fresh;
    ApplicationModel::Load(fresh);
}

}  // namespace
}  // namespace nightwall
