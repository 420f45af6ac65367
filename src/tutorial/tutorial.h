// The scripted first run and the later lessons, on the tutorial panel of the in-game screen. The
// first run is played on a fixed board through steps 0 to 10: each step explains, singles out
// cells or an indicator, and then either waits for the "next" button or accepts exactly the one
// swipe or tap the script names, showing the hand until the player does it. The ice-wall, tower,
// first-night and first-morning lessons are shown once each, when their moment first comes, and
// their flags are stored when they are done.
// Rule: the tutorial moves the board only through the board's tutorial operations and the input
// state `tutorial_input`; while a lesson stops time, everything it shows runs on unscaled time.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/i_board_tutorial.h"
#include "board/tile_map.h"
#include "core/component_singleton.h"
#include "platform/component.h"
#include "platform/vec2.h"
#include "ui/rect.h"
#include "tutorial/tutorial_hitter.h"

namespace platform {
class SceneObject;
class SpriteRenderer;
}  // namespace platform

namespace nightwall {

struct PlayerData;
class ArrowEffGroup;
class DescShowAnimation;
class MaskGroup;
class TutorialHand;
class TutorialPanel;

namespace VESK {
class TileGroundItem;
class TileMapData;
class TilePoint;
}  // namespace VESK

class Tutorial : public ComponentSingleton<Tutorial, SingletonLookup::AdoptedOnly>, public IBoardTutorial {
public:
    static constexpr platform::Vec2 cube_tile_size{150.0f, 150.0f};
    static constexpr int item_type_count = 5;
    /// The hand comes up once a step has waited this long with no finger down.
    static constexpr float HandShowWait = 0.6f;
    /// After a release the hand waits this much longer than at a step's start.
    static constexpr float HandReleaseWait = -2.0f;
    /// The hand points this far below a cell's centre, in world units.
    static constexpr float HandDrop = 0.2f;

    Tutorial();
    ~Tutorial() override;


    /// The first run's record: the scripted board on the layout, wave 0, five moves.
    static PlayerData GenerateTutorialPlayerData(const VESK::TileMapData& default_tile_map_data);

    /// Keeps the board, builds the script's tables and shows `first_step`.
    void ShowFirst(VESK::TileMap* map, platform::SpriteRenderer* tileSelect, int first_step);
    /// Moves the script or the lesson on.
    void SetNextStep();
    /// The "next" button.
    void OnBtnClick();
    /// The board's frame in `tutorial_input`: reads the touch, runs the hand's timer.
    void CheckInput() override;
    /// The type of a refill while the first tutorial is unfinished.
    int GetDropItemType() override;
    void InitWall(VESK::TileGroundItem* item) override;
    void InitTower(VESK::TileGroundItem* item) override;
    /// After a player cycle of a normal run: starts a pending lesson (`checkNight` as night falls).
    void CheckTrigger(bool checkNight);
    /// The first-morning lesson.
    void ShowDay();
    /// The run is being recycled: whatever lesson shows goes, and time runs again (a lesson left
    /// by quitting must not freeze the next run or the menu).
    void Recycle();

    // --- read by the driver and tests ------------------------------------------------------
    int TutorialStep() const { return tutorial_step; }
    /// The panel is on screen.
    bool IsShowing() const;
    TutorialPanel* Panel() const { return panel(); }
    bool HandShowed() const { return hand_showed; }
    const std::optional<TutorialHitter>& Hitter() const { return hitter; }
    const std::vector<Rect>& StepRects(int step) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void layOutColumn(PlayerData& d, const VESK::TileMapData& map, int x);
    TutorialPanel* panel() const;
    MaskGroup* mask() const;
    ArrowEffGroup* arrows() const;
    TutorialHand* hand() const;
    void buildTables();
    Rect cellRect(VESK::TileRange range) const;

    void endFirstRun();
    /// Stores the lesson's flag, lets time run again and hides the panel.
    void endLesson(void (*mark)());
    void endWallLesson();
    void endTowerLesson();
    void showDayIndicator();

    void setStepMask();
    void showMask(const std::vector<Rect>& rects);
    void clearMask();
    void showDesc();
    void typeDesc();
    void showPanel();
    void hidePanel();
    void setTimeScale(float scale);

    void checkMouseDown(platform::Vec2 world);
    void checkTapDown(platform::Vec2 world);
    void checkMouseUpdate(platform::Vec2 world);
    void checkMouseUp();
    void checkTapUp(platform::Vec2 world);
    void swapToMerge(VESK::TilePoint* from, VESK::TilePoint* to);
    void checkHandShow();
    void checkHandHide(float wait);
    VESK::TilePoint* cellAt(platform::Vec2 world) const;

    void showWall();
    void showTower();
    void showFirstNight();
    void checkNightLesson();
    void showLesson(int step);
    /// The board's cell holding `item`, or null once the item has left the board.
    static VESK::TilePoint* findItemCell(const VESK::TileGroundItem* item);

    /// The panel's parts (mask, hand, arrows, explanation, "next", indicators) live there.
    TutorialPanel* panel_ = nullptr;
    std::unique_ptr<DescShowAnimation> descShowAnimation;

    int tutorial_step = -1;
    float hand_wait = 0.0f;
    bool hand_showed = false;
    std::deque<int> drop_queue;
    std::map<int, std::pair<VESK::TilePoint*, VESK::TilePoint*>> swap_point_tupple_dic;
    std::map<int, std::vector<Rect>> tutorial_rect_dic;
    std::optional<TutorialHitter> hitter;
    VESK::TilePoint* eight_point = nullptr;
    platform::SpriteRenderer* tile_select = nullptr;
    VESK::TileGroundItem* wall_item = nullptr;
    VESK::TileGroundItem* tower_item = nullptr;
    bool checkNight = false;
    VESK::TileMap* tile_map = nullptr;
};

}  // namespace nightwall
