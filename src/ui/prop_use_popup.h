// A prop in use: the popup takes the board's input over, lets the player pick the two items the
// swap exchanges, or clears every plain resource for the TNT one by one, then spends the prop and
// hands the board back to the run in the phase that follows (the two swapped cells checked for a
// merge, or the drop after the TNT). The back button, or a press off the board while picking,
// cancels without spending the prop.
// Rule: the board is handed back exactly once per use (finished or cancelled), and the prop is
// spent only by a finished use; what the TNT cleared before a cancel stays cleared.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/component.h"
#include "ui/ui_pop_base.h"

namespace platform {
class Animator;
class Canvas;
class SpriteRenderer;
}  // namespace platform

namespace nightwall {

class DestroyWatcher;
class MaskGroup;

namespace VESK {
class TileMap;
class TilePoint;
}  // namespace VESK

struct PropUsePopupConfig {
    std::string select_sprite = "tile_select";
    platform::Color select_color{1.0f, 0.89f, 0.48f, 1.0f};
    std::array<std::string, 2> prop_canvas = {"SwapExplanation", "BombExplanation"};
};

class PropUsePopup : public UIPopBase {
public:
    /// The selection frame's size in world units and the drawing orders while a prop is in use.
    static constexpr float kSelectSize = 1.44f;
    static constexpr int kExplanationOrder = 6003;
    static constexpr int kItemOrder = 6003;
    static constexpr int kSelectOrder = 6005;
    static constexpr int kSwapItemOrder = 7000;
    static constexpr float kSwapSeconds = 0.25f;
    static constexpr float kBombGap = 0.1f;

    ~PropUsePopup() override;
    void Init() override;
    void Show(const ParameterDictionary& parameter, UiAction beforeShowCallback = {}, UiAction afterShowCallback = {}) override;
    void Dismiss(const ParameterDictionary& parameter, UiAction beforeDismissCallback = {},
                 UiAction afterDismissCallback = {}) override;
    void OnBackBtnClick();

    // --- what the use stands at (tests, the driver) ---------------------------------------------
    int propId() const { return prop_id; }
    /// The use waits for the player: a swap before its second pick, or a use without a prop. The
    /// TNT and a swap's slide play on by themselves.
    bool WaitsForTouch() const;
    const VESK::TilePoint* hitPoint() const { return hit_point; }
    const VESK::TilePoint* swapPoint() const { return swap_point; }
    bool animEnded() const { return isAnimEnd; }
    std::size_t bombsLeft() const { return bomb_point_lst.size(); }
    const platform::SpriteRenderer* selectRenderer() const { return select_renderer; }
    const MaskGroup* maskGroup() const { return mask_group; }

    void Configure(const PropUsePopupConfig& config) { config_ = config; }
    /// Registers "PropUsePopup": select_sprite, select_color, prop_canvas (the two explanation
    /// parts, by prop id). The popup's object carries the MaskGroup; parts: "BackButton", and the
    /// explanations, each with its Animator ("explanation_show", "explanation_hide").
    static void RegisterType();

protected:
    void beforeShow(const ParameterDictionary& parameter) override;
    void afterDismiss(const ParameterDictionary& parameter) override;
    void Update() override;
    void OnDestroy() override;

private:
    void initStatus();
    void buildMask();
    void updateBomb(float dt);
    void updateSwap(float dt);
    void onSwapPress();
    void swapItem();
    void ShowSelect(const VESK::TilePoint* cell);
    void HideSelect();
    void clearUse();
    void OnPropFinish();
    bool InPropUse() const;

    PropUsePopupConfig config_;
    platform::SpriteRenderer* select_renderer = nullptr;
    DestroyWatcher* select_watcher = nullptr;
    MaskGroup* mask_group = nullptr;
    std::array<platform::SceneObject*, 2> prop_canvas_lst{};
    std::array<platform::Animator*, 2> prop_anim_lst{};
    int prop_id = -1;
    VESK::TileMap* tileMap = nullptr;
    VESK::TilePoint* hit_point = nullptr;
    VESK::TilePoint* swap_point = nullptr;
    float anim_spend = 0.0f;
    bool isAnimEnd = false;
    std::vector<VESK::TilePoint*> bomb_point_lst;
    bool isShowedMask = false;
};

}  // namespace nightwall
