// The map skin on its real template: the day, night and ruined looks at run start, the darkening's
// fades (and turning one back half-way), the castle's states and the castle tower anchors.
#include <gtest/gtest.h>

#include "support/shipped_tile_size.h"

#include "board/map_skin.h"
#include "board_presentation_fixture.h"
#include "data/log_capture.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "platform/particle_system.h"
#include "platform/sprite_renderer.h"

namespace nightwall::presentation_test {
namespace {

// Drives the map skin through its public calls and reads the outcome from the named parts of the
// authored template: which are active, which state an animator is in, the castle's sprite and the
// alpha of the darkening. Looks and flags change at the call itself, while fades and their
// callbacks advance only when the test steps the scene. Each test gets its own skin, made after
// the fixture has set the animation library. The struct hides the class it tests, hence the fully
// qualified ::nightwall::MapSkin.
struct MapSkin : testing::PresentationScene {
    ::nightwall::MapSkin* skin = Make("MapSkin")->GetComponent<::nightwall::MapSkin>();

    // There is no null check here and the helpers below use the result directly, so a name must
    // match a child in the template.
    platform::SceneObject* Part(const char* name) const { return skin->object().FindChild(name); }
    bool Shown(const char* name) const { return Part(name)->activeInHierarchy(); }
    platform::Animator* AnimatorOf(const char* name) const { return Part(name)->GetComponent<platform::Animator>(); }
    platform::SpriteRenderer* Darkening() const { return skin->NightBgSprite(); }
    const std::string& CastleSprite() const { return Part("castle")->GetComponent<platform::SpriteRenderer>()->sprite(); }
};

TEST_F(MapSkin, InitShowsTheDayOrNightLookAndTheCastleAsItStands) {
    struct Case {
        bool has_hp, is_day;
        bool night_eff, darkening, broken;
        const char *cloud_state, *door_state;
        float cloud_time;
    };
    // The night parts follow is_day alone and the broken effect follows has_hp alone. By day the
    // cloud starts at time 1, the end of its clip, so a run opens with the clouds already settled;
    // by night its clip plays from 0.
    const Case cases[] = {
        {true, true, false, false, false, "cloud_day_appear", "Openfence", 1.0f},
        {true, false, true, true, false, "cloud_day_disappear", "Closefence", 0.0f},
        {false, true, false, false, true, "cloud_day_appear", "Openfence", 1.0f},
        {false, false, true, true, true, "cloud_day_disappear", "Closefence", 0.0f},
    };
    for (const Case& c : cases) {
        // Spoils the skin first, with the ruined sprite, the bomb part shown and the root
        // inactive, so that Init has to restore everything and cannot pass on what the template or
        // the previous case left.
        skin->PlayBroken();
        skin->Hide();
        skin->Init(c.has_hp, c.is_day);
        const std::string label = std::string(c.has_hp ? "standing" : "fallen") + (c.is_day ? " day" : " night");
        EXPECT_TRUE(skin->object().activeSelf()) << label;
        EXPECT_FALSE(Shown("bomb_go")) << label;
        EXPECT_FALSE(Shown("fresh_go")) << label;
        EXPECT_EQ(Shown("night_eff"), c.night_eff) << label;
        EXPECT_EQ(Shown("night_bg"), c.darkening) << label;
        if (c.darkening) {
            EXPECT_EQ(Darkening()->color(), ::nightwall::MapSkin::night_bg_color) << label;
        }
        EXPECT_EQ(Shown("broken_eff"), c.broken) << label;
        if (c.broken) {
            EXPECT_TRUE(Part("broken_eff")->GetComponent<platform::ParticleSystem>()->isPlaying());
        }
        // Even a fallen castle gets the intact sprite from Init; only the broken effect marks it
        // as fallen. The ruined sprite comes from PlayBroken.
        EXPECT_EQ(CastleSprite(), "castle_intact") << label;
        EXPECT_TRUE(AnimatorOf("cloud")->IsInState(c.cloud_state)) << label;
        EXPECT_FLOAT_EQ(AnimatorOf("cloud")->normalizedTime(), c.cloud_time) << label;
        EXPECT_TRUE(AnimatorOf("door")->IsInState(c.door_state)) << label;
        EXPECT_EQ(skin->HasHp(), c.has_hp);
        EXPECT_EQ(skin->IsDay(), c.is_day);
    }
}

TEST_F(MapSkin, NightFallsInOneSecondThenCallsBack) {
    skin->Init(true, true);
    int called = 0;
    skin->PlayNight([&called] { ++called; });
    // The day flag and the parts switch at once, before a frame has run. Only the darkening and
    // the callback take time.
    EXPECT_FALSE(skin->IsDay());
    EXPECT_TRUE(Shown("night_eff"));
    EXPECT_TRUE(Shown("night_bg"));
    EXPECT_TRUE(AnimatorOf("cloud")->IsInState("cloud_day_disappear"));
    EXPECT_TRUE(AnimatorOf("door")->IsInState("Closefence"));
    StepSeconds(0.5f);
    EXPECT_EQ(called, 0);
    // 30 + 36 frames make 1.1 s, just past the one-second fade. The further second below shows
    // that the callback does not fire again.
    StepSeconds(0.6f);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(Darkening()->alpha(), 0.35f);
    StepSeconds(1.0f);
    EXPECT_EQ(called, 1);
}

TEST_F(MapSkin, DayAfterNightCancelsTheFadeInAndFadesOutFromWhereItStood) {
    skin->Init(true, true);
    bool night_called = false;
    int day_called = 0;
    skin->PlayNight([&night_called] { night_called = true; });
    // 18 frames leave the fade part of the way, strictly between 0 and its full alpha of 0.35,
    // which the assertions confirm before the turn back is tested.
    StepSeconds(0.3f);
    const float stood = Darkening()->alpha();
    ASSERT_GT(stood, 0.0f);
    ASSERT_LT(stood, 0.35f);

    skin->PlayDay([&day_called] { ++day_called; });
    EXPECT_TRUE(skin->IsDay());
    EXPECT_FALSE(Shown("night_eff"));
    EXPECT_TRUE(AnimatorOf("door")->IsInState("Openfence"));
    EXPECT_TRUE(AnimatorOf("cloud")->IsInState("cloud_day_appear"));
    // Starting from the alpha reached so far catches a fade-out that first jumps up to 0.35. The
    // small tolerance only absorbs float rounding.
    float last = stood;
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        EXPECT_LE(Darkening()->alpha(), last + 1e-6f) << "frame " << i;
        last = Darkening()->alpha();
    }
    // Half a second in, some darkening must remain, so the day fade may not snap to 0. The next 36
    // frames bring it to 66 in total, long enough for the cancelled night callback to have fired
    // if it were still pending.
    EXPECT_GT(last, 0.0f);
    StepSeconds(0.6f);
    EXPECT_FALSE(night_called);
    EXPECT_EQ(day_called, 1);
    EXPECT_FLOAT_EQ(Darkening()->alpha(), 0.0f);
    EXPECT_FALSE(Shown("night_bg"));
}

TEST_F(MapSkin, DayWithoutCallbackStillLiftsTheDarkening) {
    skin->Init(true, false);
    // Hiding the darkening is part of the fade's end and must not depend on a callback being
    // given.
    skin->PlayDay(nullptr);
    StepSeconds(1.1f);
    EXPECT_FALSE(Shown("night_bg"));
}

TEST_F(MapSkin, InitCancelsAFadeLeftRunningByTheLastRun) {
    skin->Init(true, false);
    int day_called = 0;
    skin->PlayDay([&day_called] { ++day_called; });
    StepSeconds(0.2f);
    // Init comes 12 frames into the fade to day. If that fade survived, the 90 frames below would
    // let it finish, call back and hide the darkening that the new night run needs.
    skin->Init(true, false);
    StepSeconds(1.5f);
    EXPECT_EQ(day_called, 0);
    EXPECT_TRUE(Shown("night_bg"));
    EXPECT_EQ(Darkening()->color(), ::nightwall::MapSkin::night_bg_color);
}

TEST_F(MapSkin, BrokenFreshHitAndHide) {
    skin->Init(true, true);
    skin->PlayBroken();
    EXPECT_FALSE(skin->HasHp());
    EXPECT_TRUE(Shown("bomb_go"));
    EXPECT_TRUE(Shown("broken_eff"));
    EXPECT_EQ(CastleSprite(), "castle_ruined");
    // Must undo the ruin without another Init: the castle has hp again, the broken effect goes and
    // the intact sprite returns.
    skin->PlayFresh();
    EXPECT_TRUE(skin->HasHp());
    EXPECT_TRUE(Shown("fresh_go"));
    EXPECT_FALSE(Shown("broken_eff"));
    EXPECT_EQ(CastleSprite(), "castle_intact");
    skin->PlayHit();
    EXPECT_TRUE(AnimatorOf("castle")->IsInState("castle_hit"));
    skin->Hide();
    EXPECT_FALSE(skin->object().activeSelf());
}

TEST_F(MapSkin, CastlePositionsComeFromTheAuthoredAnchors) {
    EXPECT_EQ(skin->GetCastleTrans(0), Part("castle_left"));
    EXPECT_EQ(skin->GetCastleTrans(1), Part("castle_right"));
    // The seats of cells (1, 0) and (6, 0).
    constexpr float t = kShippedTileSize;
    // The board is 8 x 10 cells centred on the origin, so its middle is at column 3.5, row 4.5,
    // with y pointing up. Column 1 gives 1 - 3.5 = -2.5 tiles, column 6 gives 2.5, and row 0 lies
    // 4.5 tiles above the middle.
    EXPECT_NEAR(skin->GetCastlePosition(0).x, -2.5f * t, 1e-4f);
    EXPECT_NEAR(skin->GetCastlePosition(0).y, 4.5f * t, 1e-4f);
    EXPECT_NEAR(skin->GetCastlePosition(1).x, 2.5f * t, 1e-4f);
    // Moving the skin must carry the anchors along, which shows that the positions are world
    // positions and not fixed numbers.
    skin->object().SetPosition({1.0f, -1.0f});
    EXPECT_NEAR(skin->GetCastlePosition(1).x, 2.5f * t + 1.0f, 1e-4f);
    EXPECT_NEAR(skin->GetCastlePosition(1).y, 4.5f * t - 1.0f, 1e-4f);
}

TEST_F(MapSkin, AnIndexWithoutAnAnchorGivesNoneAndTheOrigin) {
    testing::LogCapture log;
    EXPECT_EQ(skin->GetCastleTrans(2), nullptr);
    EXPECT_EQ(skin->GetCastleTrans(-1), nullptr);
    // The origin could also be a real anchor's position, so the returned value alone does not
    // reveal a bad index; the logged error does.
    EXPECT_EQ(skin->GetCastlePosition(2), (platform::Vec2{}));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "MapSkin has no castle anchor 2"));
}

}  // namespace
}  // namespace nightwall::presentation_test
