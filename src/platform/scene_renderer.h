// Draws a scene: the world's sprites in drawing order (the order a sprite renderer holds; the
// game's sorting layers are bands of it; within one order, by atlas page), then the canvases over them in their sorting order, each
// tree in the order its elements stand (parents under children). Everything textured comes from
// the atlas pages and the text textures, batched per texture into one DrawList and sent with
// SDL_RenderGeometry.
// Rules: drawing only reads the scene, it never changes game state; a sprite the atlas does not
// hold is not drawn (and counted); after the first busy frame nothing here allocates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/blit_queue.h"
#include "platform/draw_list.h"
#include "platform/page_textures.h"
#include "platform/sprite_copies.h"
#include "platform/texture_atlas.h"
#include "platform/text_cache.h"
#include "platform/vec2.h"

namespace platform {

class Canvas;
class Scene;
class SceneObject;
class SpriteRenderer;
class UiImage;
class UiText;

struct RenderStats {
    int sprites = 0;          // world sprites drawn
    int missing_sprites = 0;  // named sprites the atlas does not hold (not drawn)
    int ui_images = 0;
    int texts = 0;
    int batches = 0;
    int quads = 0;
};

class SceneRenderer {
public:
    /// The atlas and the fonts must outlive the renderer; the pages become textures of `renderer`.
    SceneRenderer(SDL_Renderer* renderer, const TextureAtlas& atlas, const FontFiles& fonts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Multiplies every world sprite not marked lit (the night's cool light); white by day. The
    /// software renderer takes a light between day and night in kLightSteps steps, so the copies
    /// of one step serve the frames after it (with the game's night light a step dims a channel
    /// by about 2 %: the eye sees a smooth fade).
    void SetWorldTint(Color tint);
    static constexpr int kLightSteps = 16;
    Color worldTint() const { return tint_; }
    /// The night's full light, known ahead. The software renderer keeps a copy of every page
    /// multiplied by it and, while the world tint is that light, draws unlit sprites from the copy:
    /// no pixel is tinted while drawing (in between, as the light fades, sprites are tinted).
    void SetNightLight(Color light);
    /// Makes the textures of the atlas's pages decoded since the renderer was made (or since the
    /// last call): a loading screen decodes them one a frame, and the atlas may then drop its
    /// pixels (TextureAtlas::DropPixels).
    void LoadPages();
    void SetClearColor(Color color) { clear_ = color; }
    /// Dark bands over the insets (a simulated notch and home bar), in output pixels.
    void SetCoveredInsets(int top, int bottom) {
        cover_top_ = top;
        cover_bottom_ = bottom;
    }

    /// Clears the output and draws the scene into it (the caller presents).
    void Draw(const Scene& scene);
    /// Draws like Draw, unless the frame is the one drawn last (the same quads, colours and
    /// texts): then the output is left alone and the answer is false (an idle menu is not drawn
    /// sixty times a second).
    bool DrawIfChanged(const Scene& scene);
    /// Builds the frame's batches without submitting them (benchmarks and tests).
    void Build(const Scene& scene);
    /// Off, the software renderer takes none of its shortcuts: nothing is skipped, every scaled
    /// sprite is copied afresh each frame and its copy read for its clear and opaque parts. The
    /// pictures must not differ (tests).
    void SetShortcuts(bool on);

    const DrawList& drawList() const { return list_; }
    /// Drawing with SDL's software renderer (the processor's pixels, not a graphics card).
    bool software() const { return software_; }
    const RenderStats& stats() const { return stats_; }
    const std::string& textError() const { return texts_.error(); }
    bool HasSprite(const std::string& name) const { return atlas_.Has(name); }

private:
    struct SortedSprite {
        int order;
        int page;
        int sequence;
        const SpriteRenderer* sprite;
        const AtlasSprite* frame;  // null: not in the atlas
    };
    void Submit(Color clear);
    void SubmitArea(Color clear, const SDL_Rect& area);
    /// The batches to the output; with the software renderer, our blits within `clip`.
    void SubmitList(const SDL_Rect* clip);
    void RegisterCopySources();
    /// The night copies follow the light: made while it leaves day (all of them by full night),
    /// dropped once it is day again.
    void UpdateNightPages();
    void BuildWorld(const Scene& scene);
    void AddSprite(const SpriteRenderer& sprite, const AtlasSprite* frame, const Scene& scene);
    void BuildCanvas(const Canvas& canvas);
    void BuildUiNode(const SceneObject& object, const Canvas& canvas);
    void AddImage(const UiImage& image, const Canvas& canvas);
    void AddText(const UiText& text, const Canvas& canvas);
    void AddMaskedImage(const UiImage& image, const Canvas& canvas, const AtlasSprite* frame);
    void CollectCutOuts(const SceneObject& object, const Canvas& canvas);
    Vec2 UiToOutput(const SceneObject& object, Vec2 local, const Canvas& canvas) const;
    Vec2 WorldToOutput(const Scene& scene, Vec2 world) const;
    SDL_Texture* PageTexture(const AtlasSprite& frame) const;
    SDL_Texture* NightPageTexture(const AtlasSprite& frame) const;
    /// The page in grey (a disabled button's look), made the first time an image greys.
    SDL_Texture* GreyPageTexture(const AtlasSprite& frame);
    struct ImageLayer {
        SDL_Texture* texture;
        SDL_Color color;
    };
    /// What an image's quads are drawn from: its page, or the grey page, or (partly grey) the
    /// grey page under the page faded by the ratio. Returns how many layers (1 or 2).
    int ImageLayers(const UiImage& image, const AtlasSprite& frame, ImageLayer out[2]);
    bool FullNight() const;
    bool AtNightLight() const;
    /// The software renderer steps the light between day and the night's light it knows.
    bool StepsLight() const { return night_known_ && pages_->count() > 0; }
    Vec2 PageUv(const AtlasSprite& frame, float fx, float fy) const;

    SDL_Renderer* renderer_;
    const TextureAtlas& atlas_;
    TextCache texts_;
    std::uint32_t format_ = SDL_PIXELFORMAT_ABGR8888;  // the pages' pixels, as the output orders them
    std::unique_ptr<PageTextures> pages_;
    std::unique_ptr<SpriteCopies> copies_;  // software only
    BlitQueue blits_;  // software only: our blits, held back to draw round what covers them
    Color night_ = Color::White();
    bool night_known_ = false;  // SetNightLight was called (the software renderer steps the light)
    DrawList list_;
    DrawList last_drawn_;  // what the output shows
    int last_text_redraws_ = -1;
    Color last_clear_;
    int last_width_ = 0, last_height_ = 0;  // the output's size then
    RenderStats stats_;
    std::vector<SortedSprite> sorted_;
    std::vector<const Canvas*> canvases_;
    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<Box> holes_;
    Color tint_ = Color::White();
    Color tint_was_ = Color::White();  // the light of the frame before (software)
    Color clear_{0.18f, 0.52f, 0.76f, 1.0f};
    int cover_top_ = 0;
    int cover_bottom_ = 0;
    float output_height_ = 0.0f;
    bool software_ = false;  // SDL's software renderer: rectangles are blitted
    bool shortcuts_ = true;
};

}  // namespace platform
