// The castle wall's damage: a hole sprite above the line a dragon came up for every strike (at
// most six per line), closed one at a time by repairs with a short repair animation, and the
// height at which each dragon strikes the wall. The holes are only the health's picture: the
// health itself is the run driver's.
// Rule: hole counts are kept per line of the saved run and nowhere else; a strike or a repair
// that finds no hole to add or close changes no count. Hole sprites are pooled and made at Init
// for every line's most holes, so strikes and repairs during a night allocate nothing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/template_ref.h"
#include "platform/component.h"
#include "platform/routine.h"
#include "platform/vec2.h"

namespace platform {
class SceneObject;
class SpriteRenderer;
struct ObjectTemplate;
}  // namespace platform

namespace nightwall {

struct HoleData;

struct CastleRepairControllerConfig {
    std::string hole_template;               // the template of one hole sprite
    std::string repair_anim = "repair_anim"; // path of the repair animation's object
    std::string repair_state;                // its state, restarted by every repair ("" = none)
};

class CastleRepairController : public platform::Component {
public:
    static constexpr int kMaxHolesPerLine = 6;
    /// How long the repair animation stays up after the last repair, seconds of game time.
    static constexpr float kRepairShowSeconds = 1.5f;
    /// Offset of the repair animation from the repaired spot.
    static constexpr platform::Vec2 repair_bias{0.3f, -0.3f};
    /// Offset of a new hole from the dragon's strike position.
    static constexpr platform::Vec2 new_hole_bias{0.0f, 0.1f};
    /// Rows above the top row's centre between which dragons strike (unit rows -1.2 to -0.2).
    static constexpr float kHitUnitRowMin = -1.2f;
    static constexpr float kHitUnitRowMax = -0.2f;

    /// Rebuilds the saved run's holes, each at a random spot of the wall above its line; hides
    /// the repair animation. Holes still shown from before go back to the idle pool first.
    /// Makes idle hole sprites until every line could show its most holes.
    void Init(const std::vector<HoleData>* hole_lst);
    /// One more hole on line `x`, at `position` + (0, 0.1): not on a column without an entry,
    /// nor beyond six holes on a line (both logged).
    void AddHole(int x, platform::Vec2 position);
    /// Closes the newest hole of a line drawn among the lines with holes and plays the repair
    /// there; with no hole left, plays it at `repair_pos` (logged).
    void RepairHole(platform::Vec2 repair_pos);
    /// Line → number of holes, every line of the saved run. Kept up to date by the calls above,
    /// so saving reads it without building a map.
    const std::map<int, int>& GetCurrentHoleDic() const { return hole_count_dic; }
    /// Every hole sprite back to the idle pool; no line is left.
    void Recycle();

    /// A strike height for one dragon: the world height of a unit row drawn uniformly between
    /// -1.2 and -0.2, with the run driver's tile size.
    static float GetRandomEnemyHitY();
    static float GetRandomEnemyHitY(float tile_size);

    /// The hole sprites of line `x`, oldest first; null for a column without an entry.
    const std::vector<platform::SpriteRenderer*>* HolesOf(int x) const;
    int IdleHoleCount() const { return static_cast<int>(_hole_pool.size()); }
    platform::SceneObject* RepairAnim();
    /// The repair animation is up and its hiding is pending.
    bool IsRepairShowing();
    /// Uses `recipe` for new hole sprites instead of the named template.
    void SetHoleTemplate(const platform::ObjectTemplate* recipe) { hole_template_.Set(recipe); }

    void Configure(const CastleRepairControllerConfig& config);
    /// Registers the "CastleRepairController" template fields: hole_template (required),
    /// repair_anim (path, default "repair_anim"), repair_state.
    static void RegisterType();

protected:
    void OnDestroy() override;

private:
    platform::SpriteRenderer* takeHole();
    platform::SpriteRenderer* makeHole();
    void putBack(platform::SpriteRenderer* hole);
    void reserveHoles();
    void playRepair(platform::Vec2 spot);
    void cancelHide();
    void hideRepair();
    static float TileSize();

    CastleRepairControllerConfig config_;
    TemplateRef hole_template_;
    std::vector<platform::SpriteRenderer*> _hole_pool;
    std::map<int, std::vector<platform::SpriteRenderer*>> hole_dic;  // null entries: a hole without a sprite
    std::map<int, int> hole_count_dic;
    platform::RoutineHandle repair_coro;
};

}  // namespace nightwall
