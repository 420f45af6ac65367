// The highlight mask's cubes, taken from and given back to its image pool, and its fade.
#include "ui/mask_group.h"

#include <algorithm>
#include <array>

#include "core/image_pool.h"
#include "platform/fade_group.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"
#include "platform/ui_image.h"
#include "ui/ui_part.h"
#include "ui/ui_world_point.h"

namespace nightwall {

using platform::Vec2;

// Lays pooled cube images over the rectangles to highlight and takes them away again, at once or
// after a fade. ShowCube converts each board-world rectangle to a canvas position, takes a cube
// for it through TakeCube and then settles which rims glow. The list of shown images is the shared
// state: the queries read it, LetsThrough tests points against it, and Recycle empties it into the
// pool. That pool serves one template at a time, so a change of template recycles what is shown
// first.
MaskGroup::MaskGroup() = default;
// Defined here, where ImagePool is a complete type, because the header only forward-declares it
// and unique_ptr needs the full type to delete it.
MaskGroup::~MaskGroup() = default;

void MaskGroup::ShowCube(const std::vector<Rect>& rect_lst) {
    platform::FadeGroup* group = canvasGroup();
    // A fade still running would go on lowering the alpha set below, and its completion would call
    // Hide() and recycle the new cubes.
    group->KillTweens();
    group->SetAlpha(1.0f);
    object().SetActive(true);
    const platform::ObjectTemplate* cube = cubeTemplate();
    if (!cube) {
        platform::Log::Error("MaskGroup " + object().name() + " has no cube template " + cube_template_.Name());
        return;
    }
    for (const Rect& rect : rect_lst) {
        platform::UiImage* image = TakeCube(cube);
        if (!image) continue;
        platform::SceneObject& o = image->object();
        o.SetParent(&object());
        o.SetLocalScale({1.0f, 1.0f});
        if (platform::RectTransform* r = image->rectTransform()) r->SetSize(rect.size);
        // Only the centre is converted from board world to canvas; the size is already in canvas
        // units, so it is applied as given.
        o.SetPosition(UiWorldPoint::ToCanvas(object(), rect.position));
    }
    // Runs over all shown cubes, not just the new ones, since a new cube can end the solitude of
    // an earlier one.
    FreshRims();
}

// A cube's soft rim glows out over the shade round a highlight standing alone; where cubes meet
// (a row of cells, a square) it would draw lines across the lit cells, so there it stays off.
void MaskGroup::FreshRims() {
    const std::vector<platform::UiImage*> images = ShownImages();
    auto box = [](const platform::UiImage* image) {
        const platform::RectTransform* r = image->rectTransform();
        // Each box grows by the rim's reach on all four sides, so cubes count as meeting when the
        // gap between them is under 40. Two cubes 100 wide with centres 130 apart get half-widths
        // of 70 and overlap; at 140 apart their boxes just touch and both keep their rims.
        const Vec2 half = (r ? r->size() : Vec2{}) * 0.5f + Vec2{kRimReach, kRimReach};
        const Vec2 c = image->object().position();
        return std::array<float, 4>{c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
    };
    for (platform::UiImage* image : images) {
        const auto a = box(image);
        bool alone = true;
        for (const platform::UiImage* other : images) {
            if (other == image) continue;
            const auto b = box(other);
            // Two boxes are apart if one ends before the other begins on either axis; touching
            // edges count as apart. One overlapping neighbour is enough to clear the flag for
            // good.
            alone = alone && (a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1]);
        }
        if (platform::SceneObject* rim = FindPart(image->object(), kRimName)) rim->SetActive(alone);
    }
}

platform::UiImage* MaskGroup::TakeCube(const platform::ObjectTemplate* cube) {
    // Must come before the lookup below: Pool() may recycle, which clears show_image_dic and would
    // invalidate an iterator into it.
    ImagePool* pool = Pool(cube);
    platform::UiImage* image = pool ? pool->Request(cube) : nullptr;
    if (!image) return nullptr;
    auto entry = std::find_if(show_image_dic.begin(), show_image_dic.end(),
                              [cube](const auto& e) { return e.first == cube; });
    if (entry == show_image_dic.end()) entry = show_image_dic.insert(show_image_dic.end(), {cube, {}});
    entry->second.push_back(image);
    return image;
}

ImagePool* MaskGroup::Pool(const platform::ObjectTemplate* cube) {
    // The pool is kept while its template list contains the cube, so repeated calls with one
    // template reuse its images.
    const bool serves = mask_image_pool && std::find(mask_image_pool->templates().begin(),
                                                     mask_image_pool->templates().end(),
                                                     cube) != mask_image_pool->templates().end();
    if (!serves) {
        // A new cube template: the images of the old one go back before its pool goes.
        Recycle();
        mask_image_pool = std::make_unique<ImagePool>("ImagePool", std::vector<const platform::ObjectTemplate*>{cube});
    }
    return mask_image_pool.get();
}

void MaskGroup::Recycle() {
    // Images return under the template they were taken from, to the pool that handed them out,
    // which is why this has to run before the pool is replaced.
    for (auto& [tmpl, images] : show_image_dic)
        for (platform::UiImage* image : images)
            if (mask_image_pool) mask_image_pool->Return(tmpl, image);
    show_image_dic.clear();
}

void MaskGroup::DOHide() {
    platform::FadeGroup* group = canvasGroup();
    group->KillTweens();
    // The cubes stay shown until the fade ends, so LetsThrough still answers for them meanwhile.
    // The alpha is left at 0 afterwards, and ShowCube sets it back to 1.
    group->DoFade(0.0f, kHideDuration).SetUnscaled().OnComplete([this] { Hide(); });
}

void MaskGroup::Hide() {
    Recycle();
    object().SetActive(false);
}

bool MaskGroup::IsShowing() const { return object().activeInHierarchy(); }

int MaskGroup::ShownCount() const {
    int n = 0;
    for (const auto& entry : show_image_dic) n += static_cast<int>(entry.second.size());
    return n;
}

std::vector<platform::UiImage*> MaskGroup::ShownImages() const {
    std::vector<platform::UiImage*> out;
    for (const auto& entry : show_image_dic) out.insert(out.end(), entry.second.begin(), entry.second.end());
    return out;
}

std::vector<Rect> MaskGroup::ShownRects() const {
    std::vector<Rect> out;
    for (platform::UiImage* image : ShownImages()) {
        const platform::RectTransform* r = image->rectTransform();
        // Reverses the conversion in ShowCube: the centre goes back to board world while the size
        // stays in canvas units. An image without a rect transform reports a zero size.
        out.push_back({UiWorldPoint::ToWorld(object(), image->object().position()), r ? r->size() : Vec2{}});
    }
    return out;
}

bool MaskGroup::LetsThrough(Vec2 world) const {
    if (!IsShowing()) return false;
    // The point is converted once to canvas space, where the cubes lie, instead of converting
    // every cube to the board.
    const Vec2 p = UiWorldPoint::ToCanvas(object(), world);
    for (platform::UiImage* image : ShownImages()) {
        const platform::RectTransform* r = image->rectTransform();
        if (r && image->object().activeInHierarchy() && r->ContainsWorldPoint(p)) return true;
    }
    return false;
}

platform::FadeGroup* MaskGroup::canvasGroup() const {
    // Adds the fade group on first use if the object has none, so callers can use the result
    // without a null check.
    if (auto* group = object().GetComponent<platform::FadeGroup>()) return group;
    return object().AddComponent<platform::FadeGroup>();
}

void MaskGroup::SetCubeTemplate(const platform::ObjectTemplate* cube) { cube_template_.Set(cube); }

const platform::ObjectTemplate* MaskGroup::cubeTemplate() const { return cube_template_.Get(); }

void MaskGroup::Configure(const MaskGroupConfig& config) { cube_template_ = TemplateRef(config.cube_template); }

void MaskGroup::OnDestroy() {
    // The shown cubes went with the mask's object; only the idle ones under the pool remain.
    show_image_dic.clear();
    mask_image_pool.reset();
}

void MaskGroup::RegisterType() {
    platform::ComponentRegistry::Register("MaskGroup", [](const platform::FieldReader& r) {
        MaskGroupConfig c;
        c.cube_template = r.String("cube_template");
        // An empty name is reported while the fields are read, before a mask is built from them.
        if (c.cube_template.empty()) r.Fail("cube_template", "must name a template");
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<MaskGroup, MaskGroupConfig>>(c));
    });
}

}  // namespace nightwall
