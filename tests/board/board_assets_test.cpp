// Every template and clip the board's presentation authors loads, instantiates and plays without a
// complaint: the 25 items with the components their type and level call for, the castle tower,
// the map skin with the exact state names it plays, the selection marker and the effects.
#include <gtest/gtest.h>

#include <string>

#include "board/item_animator.h"
#include "board/level0_item.h"
#include "board/map_skin.h"
#include "board/sprite_renderer_sorter.h"
#include "board/tap_chest.h"
#include "board/tile_ground_item.h"
#include "board/tile_ground_item_pool.h"
#include "board/tile_other_item.h"
#include "board/tile_other_item_pool.h"
#include "board_presentation_fixture.h"
#include "core/effect_particle_pool.h"
#include "data/log_capture.h"
#include "night/cannon_shooter.h"
#include "night/castle_shooter.h"
#include "platform/animator.h"
#include "platform/animator_controller.h"
#include "platform/log.h"
#include "platform/particle_system.h"
#include "run/game_content.h"

namespace nightwall::presentation_test {
namespace {

// Puts the authored templates into the fixture's scene, steps a few frames and treats a logged
// warning or error as a failure, since a bad template or clip shows up in the log. MakeQuietly
// clears the log once it has checked it, so a later count in the same test covers only what was
// done after that. ExpectStatesExist compares the state names that components play with the states
// their controllers hold. The last test goes through GameContent and its pools instead, and for
// that swaps the scene's animation library and puts it back.
struct BoardAssets : testing::PresentationScene {
    testing::LogCapture log;

    // Instantiates, runs a few frames, and expects no warning or error on the way.
    platform::SceneObject* MakeQuietly(const std::string& name) {
        platform::SceneObject* o = Make(name);
        StepFrames(3);
        // Counts what was logged by both the instantiation and the three frames. The check is not
        // fatal, so the caller still gets the object and can go on testing it.
        EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0)
            << name << ": " << (log.Texts().empty() ? "" : log.Texts().front());
        // Without this, one noisy template would make the next ones fail too, under the wrong
        // name.
        log.Clear();
        return o;
    }
    // The ASSERT lines leave only this helper, not the test that called it; they keep the loop
    // from reading a null controller. Empty names are passed over, so a caller that requires a
    // name has to check that itself, as the item test does.
    void ExpectStatesExist(platform::Animator* animator, const std::vector<std::string>& states,
                           const std::string& where) {
        ASSERT_NE(animator, nullptr) << where;
        ASSERT_NE(animator->controller(), nullptr) << where;
        for (const std::string& s : states)
            if (!s.empty()) {
                EXPECT_NE(animator->controller()->FindState(s), nullptr) << where << " state " << s;
            }
    }
};

TEST_F(BoardAssets, EveryItemTemplateCarriesWhatItsTypeAndLevelNeed) {
    for (int t = 0; t < 5; ++t)
        for (int l = 0; l < 5; ++l) {
            const std::string name = "Item_" + std::to_string(t) + "_" + std::to_string(l);
            // Starting at -1 means an output left unwritten cannot pass for type 0 or level 0.
            int type = -1, level = -1;
            // The key is read from the template itself, before anything is instantiated: Item_2_3
            // must give type 2 and level 3.
            ASSERT_TRUE(::nightwall::TileGroundItemPool::ReadItemKey(Template(name), type, level)) << name;
            EXPECT_EQ(type, t) << name;
            EXPECT_EQ(level, l) << name;

            platform::SceneObject* o = MakeQuietly(name);
            auto* item = o->GetComponent<VESK::TileGroundItem>();
            ASSERT_NE(item, nullptr) << name;
            ASSERT_NE(item->animator(), nullptr) << name;
            ASSERT_NE(item->sorter(), nullptr) << name;
            EXPECT_EQ(item->sorter()->Sprites().size(), 2u) << name;
            const ItemAnimatorConfig& s = item->animator()->states();
            // These five states are required of each item. The shoot and reload lists may be empty
            // here; the type checks below say which items need shoot states.
            for (const std::string* state : {&s.up_state, &s.down_state, &s.drop_state, &s.merge_state, &s.idle_state})
                EXPECT_FALSE(state->empty()) << name;
            // Gathers the required names and the optional ones, so an item with one shoot state
            // and no reload states gives 5 + 1 = 6 names to look up and play.
            std::vector<std::string> all = {s.up_state, s.down_state, s.drop_state, s.merge_state, s.idle_state};
            all.insert(all.end(), s.shoot_states.begin(), s.shoot_states.end());
            all.insert(all.end(), s.reload_states.begin(), s.reload_states.end());
            ExpectStatesExist(item->animator()->animator(), all, name);

            // Comparing two booleans checks both directions: the component must be there when the
            // condition holds and absent when it does not. Item_2_0 therefore has Level0Item and
            // no CannonShooter, while Item_2_1 has the reverse.
            EXPECT_EQ(o->GetComponent<Level0Item>() != nullptr, l == 0) << name;
            EXPECT_EQ(o->GetComponent<CannonShooter>() != nullptr, t == 2 && l > 0) << name;
            EXPECT_EQ(o->GetComponent<TapChest>() != nullptr, t == 4 && l > 0) << name;
            if (t == 4 && l > 0) {
                EXPECT_FALSE(s.shoot_states.empty()) << name << " opens with shoot state 0";
            }
            if (t == 2 && l > 0) {
                EXPECT_EQ(s.shoot_states.size(), 1u) << name;
            }
            if (t == 1 && l > 0) {
                EXPECT_EQ(s.shoot_states.size(), 2u) << name << " shoots up and down";
            }

            // Every state plays on the template's own parts.
            for (const std::string& state : all) {
                // Finding a state by name does not show that its clip fits this template. Playing
                // it from the start and stepping one frame runs it on the real object, and
                // complaints land in the log counted below.
                item->animator()->animator()->Play(state, 0.0f);
                StepFrames(1);
            }
            EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << name;
        }
}

TEST_F(BoardAssets, CastleTowerIsAnOtherItemWithItsShooter) {
    platform::SceneObject* o = MakeQuietly("CastleTower");
    auto* seat = o->GetComponent<TileOtherItem>();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->ItemType(), "CastleTower");
    auto* shooter = o->GetComponent<CastleShooter>();
    ASSERT_NE(shooter, nullptr);
    // The shooter refers to its effect by name only, so a renamed effect template would otherwise
    // go unnoticed until a tower levels up.
    EXPECT_NE(content.templates.Find(shooter->LevelUpEffectName()), nullptr);
    EXPECT_EQ(o->GetComponent<SpriteRendererSorter>()->Sprites().size(), 3u);
    // The animator sits on the child named window, not on the tower's root object.
    ExpectStatesExist(o->FindChild("window")->GetComponent<platform::Animator>(),
                      {CastleShooter::kWindowState, "castle_window_attack"}, "CastleTower");
}

TEST_F(BoardAssets, MapSkinHoldsEveryPartAndTheStatesItPlays) {
    platform::SceneObject* o = MakeQuietly("MapSkin");
    auto* skin = o->GetComponent<MapSkin>();
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(skin->NightBgSprite(), nullptr);
    EXPECT_NE(skin->GetCastleTrans(0), nullptr);
    EXPECT_NE(skin->GetCastleTrans(1), nullptr);
    ExpectStatesExist(o->FindChild("door")->GetComponent<platform::Animator>(),
                      {MapSkin::day_door_anim_name, MapSkin::night_door_anim_name}, "door");
    ExpectStatesExist(o->FindChild("cloud")->GetComponent<platform::Animator>(),
                      {MapSkin::day_show_anim_name, MapSkin::night_show_anim_name}, "cloud");
    ExpectStatesExist(o->FindChild("castle")->GetComponent<platform::Animator>(), {"castle_hit"}, "castle");
    // Runs the fallen castle by day and then by night, with a hit on each, and gives each look 30
    // frames to play. The loop ends in the night look.
    for (bool day : {true, false}) {
        skin->Init(false, day);
        skin->PlayHit();
        StepSeconds(0.5f);
    }
    // Night and day are called with no frame between them, so the second must take over a fade
    // that has not yet advanced. Both must also accept a null callback. The 1.2 s that follow are
    // 72 frames, enough for the fade to finish.
    skin->PlayNight(nullptr);
    skin->PlayDay(nullptr);
    StepSeconds(1.2f);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0);
}

TEST_F(BoardAssets, SelectionMarkerStartsHiddenAndClearBetweenTheBoardAndTheHeldItem) {
    const platform::ObjectTemplate& recipe = Template("TileSelect");
    // The template must start inactive, so that an instance does not appear before something is
    // selected.
    EXPECT_FALSE(recipe.active);
    platform::SceneObject* o = MakeQuietly("TileSelect");
    auto* marker = o->GetComponentInChildren<platform::SpriteRenderer>(true);
    ASSERT_NE(marker, nullptr);
    EXPECT_FLOAT_EQ(marker->alpha(), 0.0f);
    // A cell's sorting order is x * 10 + y * 80, which is 790 for the last cell (7, 9). With 200
    // added the lower bound is 990, so the marker must lie strictly between 990 and 1200.
    EXPECT_GT(marker->sortingOrder(), 7 * 10 + 9 * 80 + 200);
    EXPECT_LT(marker->sortingOrder(), 1200);
}

TEST_F(BoardAssets, EffectsAreShortParticleSystems) {
    for (const char* name : {"Merge_before", "Merge_after", "Splash_effect", "DisappearObjectSmoke", "CastleLevelUp_effect"}) {
        platform::SceneObject* o = MakeQuietly(name);
        auto* eff = o->GetComponent<platform::ParticleSystem>();
        ASSERT_NE(eff, nullptr) << name;
        // A duration above 0 and at most 1 s, without looping, means each effect ends by itself
        // and nothing has to stop it.
        EXPECT_GT(eff->duration(), 0.0f) << name;
        EXPECT_LE(eff->duration(), 1.0f) << name;
        EXPECT_FALSE(eff->loop()) << name;
    }
}

// The game's own loader reads the whole assets folder and builds its pools over these templates.
TEST_F(BoardAssets, GameContentServesEveryItemTheCastleTowerAndTheEffects) {
    std::unique_ptr<GameContent> game = GameContent::Load(testing::BoardPresentationContent::AssetsDir());
    // Items from these pools need the clips loaded with this content, not the fixture's own
    // library, so the switch comes before the first request.
    scene.SetAnimationLibrary(game->animations.get());
    for (int t = 0; t < 5; ++t)
        for (int l = 0; l < 5; ++l) {
            VESK::TileGroundItem* item = game->ground_item_pool->Request(t, l);
            ASSERT_NE(item, nullptr) << t << "_" << l;
            // The merge id packs both numbers into one: type 3, level 2 gives 302. Levels stay
            // below 100, so two different items cannot share an id.
            EXPECT_EQ(item->MergeId(), t * 100 + l);
        }
    EXPECT_NE(game->other_item_pool->Request("CastleTower"), nullptr);
    for (const char* name : {"Merge_before", "Merge_after", "Splash_effect", "DisappearObjectSmoke", "CastleLevelUp_effect"})
        EXPECT_NE(game->effect_particle_pool->Request(name), nullptr) << name;
    EXPECT_NE(game->tile_select_template, nullptr);
    // The scene belongs to the fixture and outlives this function's locals, so it must not be left
    // pointing at a library that is about to be destroyed.
    scene.SetAnimationLibrary(&content.animations);  // the loaded library goes with `game`
}

}  // namespace
}  // namespace nightwall::presentation_test
