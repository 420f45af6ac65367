// The highlight mask: a dark layer with a cut-out cube per rectangle it is given, singling out
// board cells or an indicator for the tutorial (and the prop popup's cells). Nothing is drawn
// headless: the cubes it shows and their rectangles are what the host and tests read.
// Rule: cubes come from the mask's image pool and go back to it; ShowCube adds to what is shown
// (callers Recycle first for only the new ones) and always cuts short a fade-out in progress, so
// the mask it shows is fully opaque. Its fade runs on unscaled time (lessons pause the game).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/template_ref.h"
#include "platform/component.h"
#include "platform/vec2.h"
#include "ui/rect.h"

namespace platform {
class FadeGroup;
class UiImage;
struct ObjectTemplate;
}  // namespace platform

namespace nightwall {

class ImagePool;

struct MaskGroupConfig {
    std::string cube_template;  // the template of one highlighted rectangle (a UiImage at its root)
};

class MaskGroup : public platform::Component {
public:
    static constexpr float kHideDuration = 0.6f;

    MaskGroup();
    ~MaskGroup() override;

    /// Stops a fade, makes the mask opaque and active, and shows one cube per rectangle.
    void ShowCube(const std::vector<Rect>& rect_lst);
    /// The child of a cube that glows round it, and how far past the cube it reaches (canvas units).
    static constexpr const char* kRimName = "Rim";
    static constexpr float kRimReach = 20.0f;
    /// Gives every shown cube back to the pool.
    void Recycle();
    /// Fades the mask out over 0.6 s of unscaled time, then Hide().
    void DOHide();
    /// Recycle() and deactivate the mask.
    void Hide();

    // --- what the mask shows ------------------------------------------------------------------
    /// Active in the hierarchy.
    bool IsShowing() const;
    int ShownCount() const;
    /// The shown cubes, in the order they were shown.
    std::vector<platform::UiImage*> ShownImages() const;
    /// The shown cubes as rectangles again: board-world centres, canvas sizes.
    std::vector<Rect> ShownRects() const;
    /// Whether a board-world point falls inside a shown cube of an active mask (what the cut-outs
    /// let through).
    bool LetsThrough(platform::Vec2 world) const;
    /// The mask's fade group (opacity and input of the whole mask).
    platform::FadeGroup* canvasGroup() const;

    /// The cube template from now on (content normally names it).
    void SetCubeTemplate(const platform::ObjectTemplate* cube);
    const platform::ObjectTemplate* cubeTemplate() const;

    void Configure(const MaskGroupConfig& config);
    /// Registers "MaskGroup" with its field cube_template (a template name).
    static void RegisterType();

protected:
    void OnDestroy() override;
    void FreshRims();

private:
    platform::UiImage* TakeCube(const platform::ObjectTemplate* cube);
    ImagePool* Pool(const platform::ObjectTemplate* cube);

    TemplateRef cube_template_;
    std::unique_ptr<ImagePool> mask_image_pool;
    /// The images now shown, by the template they came from.
    std::vector<std::pair<const platform::ObjectTemplate*, std::vector<platform::UiImage*>>> show_image_dic;
};

}  // namespace nightwall
