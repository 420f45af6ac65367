// Building one frame's batches from the scene and sending them.
#include "platform/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/offscreen_target.h"
#include "platform/particle_system.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

namespace platform {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

constexpr int kMaxHoles = 64;

// SDL's software renderer blends fast only where the texture and the output order their
// channels alike: a window's pixels are mostly XRGB, the offscreen picture (a renderer of a
// surface, with no window) RGBA bytes unless made otherwise.
std::uint32_t SoftwareTextureFormat(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const SDL_Surface* offscreen = window ? nullptr : OffscreenTarget::SurfaceOf(renderer);
    const std::uint32_t out = window      ? SDL_GetWindowPixelFormat(window)
                              : offscreen ? offscreen->format->format
                                          : static_cast<std::uint32_t>(SDL_PIXELFORMAT_ABGR8888);
    return out == SDL_PIXELFORMAT_RGB888 || out == SDL_PIXELFORMAT_ARGB8888 ? SDL_PIXELFORMAT_ARGB8888
                                                                             : SDL_PIXELFORMAT_ABGR8888;
}

// The pixels SDL's software renderer draws into (a window's surface, or an offscreen picture),
// when they are laid out as the pages are: null when they are not to be written by us.
SDL_Surface* OutputSurface(SDL_Renderer* renderer, std::uint32_t format) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : OffscreenTarget::SurfaceOf(renderer);
    int w = 0, h = 0;
    if (!surface || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || surface->w != w || surface->h != h) return nullptr;
    const std::uint32_t red = format == SDL_PIXELFORMAT_ARGB8888 ? 0x00FF0000u : 0x000000FFu;
    const SDL_PixelFormat* f = surface->format;
    if (f->BytesPerPixel != 4 || f->Rmask != red || f->Gmask != 0x0000FF00u) return nullptr;
    return surface;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const TextureAtlas& atlas, const FontFiles& fonts)
    : renderer_(renderer), atlas_(atlas), texts_(renderer, fonts) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software_) format_ = SoftwareTextureFormat(renderer_);
    pages_ = std::make_unique<PageTextures>(renderer_, software_, format_);
    if (software_) copies_ = std::make_unique<SpriteCopies>(format_);
    LoadPages();
    sorted_.reserve(2048);
    canvases_.reserve(16);
    holes_.reserve(kMaxHoles);
}

void SceneRenderer::LoadPages() {
    const std::vector<AtlasPage>& pages = atlas_.pages();
    if (static_cast<std::size_t>(pages_->count()) >= pages.size()) return;
    while (static_cast<std::size_t>(pages_->count()) < pages.size()) pages_->Add(pages[static_cast<std::size_t>(pages_->count())]);
    pages_->DropNight();  // made again as the light asks, with the new pages
    UpdateNightPages();
    RegisterCopySources();
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::SetNightLight(Color light) {
    pages_->DropNight();
    night_ = light;
    // A graphics card tints for free; only the software rasteriser pays per pixel.
    night_known_ = software_;
    UpdateNightPages();
    RegisterCopySources();
}

void SceneRenderer::UpdateNightPages() {
    if (!StepsLight()) return;
    if (tint_ == Color::White()) {
        if (!pages_->hasNight()) return;
        pages_->DropNight();
        RegisterCopySources();
        return;
    }
    // One page a frame while the light fades (its frames tint every sprite anyway); all of
    // them at once where the night comes without a fade.
    const bool full = AtNightLight();
    bool made = false;
    while (pages_->MakeNextNight(night_)) {
        made = true;
        if (!full) break;
    }
    if (made) RegisterCopySources();
}

void SceneRenderer::SetWorldTint(Color tint) {
    tint_ = tint;
    if (!StepsLight()) return;
    // Each channel to the nearest step of its way from day (1) to the night's light.
    auto step = [](float t, float night) {
        const float way = 1.0f - night;
        if (way <= 1e-4f) return t;
        const float f = std::round(math::Clamp01((1.0f - t) / way) * kLightSteps) / kLightSteps;
        return 1.0f - f * way;
    };
    const Color last = tint_was_;
    tint_.r = step(tint.r, night_.r);
    tint_.g = step(tint.g, night_.g);
    tint_.b = step(tint.b, night_.b);
    tint_was_ = tint_;
    UpdateNightPages();
    // A step of a fade is not seen again: its copies would only fill the cache, so that the next
    // step's had to be made twice. The copies of day and of full night are kept.
    if (copies_ && !(tint_ == last) && !(tint_ == Color::White()) && !FullNight()) copies_->DropCopies();
}

void SceneRenderer::RegisterCopySources() {
    if (!copies_) return;
    copies_->Reset();
    const std::vector<AtlasPage>& pages = atlas_.pages();
    for (int i = 0; i < pages_->count(); ++i) {
        const int w = pages[static_cast<std::size_t>(i)].width, h = pages[static_cast<std::size_t>(i)].height;
        copies_->AddSource(pages_->Day(i), pages_->DayPixels(i), w, h);
        copies_->AddSource(pages_->Night(i), pages_->NightPixels(i), w, h);
    }
}

SDL_Texture* SceneRenderer::NightPageTexture(const AtlasSprite& frame) const { return pages_->Night(frame.page); }

SDL_Texture* SceneRenderer::GreyPageTexture(const AtlasSprite& frame) {
    // Once per page, the first time a disabled button shows.
    return pages_->Grey(frame.page, atlas_);
}

int SceneRenderer::ImageLayers(const UiImage& image, const AtlasSprite& frame, ImageLayer out[2]) {
    const Color color = image.DrawnColor();
    const float grey = image.grayScaleRatio();
    SDL_Texture* grey_page = grey > 0.0f ? GreyPageTexture(frame) : nullptr;
    if (!grey_page) {
        out[0] = {PageTexture(frame), ToSdl(color)};
        return 1;
    }
    out[0] = {grey_page, ToSdl(color)};
    if (grey >= 1.0f) return 1;
    // In between, the colour lies over the grey at the part not grey: exact where the sprite is
    // opaque, which is where the eye sees it.
    out[1] = {PageTexture(frame), ToSdl(Color{color.r, color.g, color.b, color.a * (1.0f - grey)})};
    return 2;
}

bool SceneRenderer::AtNightLight() const {
    // The light fades in by arithmetic, so "the same" is within a hair.
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-4f; };
    return near(tint_.r, night_.r) && near(tint_.g, night_.g) && near(tint_.b, night_.b);
}

bool SceneRenderer::FullNight() const { return pages_->nightComplete() && AtNightLight(); }

SDL_Texture* SceneRenderer::PageTexture(const AtlasSprite& frame) const { return pages_->Day(frame.page); }

Vec2 SceneRenderer::PageUv(const AtlasSprite& frame, float fx, float fy) const {
    // fx from the left, fy from the bottom of the sprite; the page's rows run downwards.
    const AtlasPage& page = atlas_.pages()[static_cast<std::size_t>(frame.page)];
    return {(static_cast<float>(frame.x) + fx * static_cast<float>(frame.w)) / static_cast<float>(page.width),
            (static_cast<float>(frame.y) + (1.0f - fy) * static_cast<float>(frame.h)) / static_cast<float>(page.height)};
}

void SceneRenderer::Draw(const Scene& scene) {
    Build(scene);
    Submit(Color{clear_.r * tint_.r, clear_.g * tint_.g, clear_.b * tint_.b, 1.0f});
    last_text_redraws_ = -1;  // the next DrawIfChanged draws
}

bool SceneRenderer::DrawIfChanged(const Scene& scene) {
    Build(scene);
    const Color clear{clear_.r * tint_.r, clear_.g * tint_.g, clear_.b * tint_.b, 1.0f};
    // A text drawn again may take the address of the texture it replaces: the cache's count tells.
    if (texts_.redrawCount() == last_text_redraws_ && clear == last_clear_ && list_.SameAs(last_drawn_)) {
        texts_.EndFrame();
        return false;
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // The software renderer's output keeps the last frame: only the part that changed is drawn
    // again (a button breathing on a still menu). Anything else changed, it is drawn whole.
    SDL_Rect area{};
    const bool partial = software_ && texts_.redrawCount() == last_text_redraws_ && clear == last_clear_ &&
                         width == last_width_ && height == last_height_ && list_.ChangedArea(last_drawn_, area);
    if (partial && area.w > 0 && area.h > 0) SubmitArea(clear, area);
    else Submit(clear);
    last_drawn_ = list_;  // the storage is kept: no allocation once warmed up
    last_text_redraws_ = texts_.redrawCount();
    last_clear_ = clear;
    last_width_ = width;
    last_height_ = height;
    return true;
}

void SceneRenderer::SubmitArea(Color clear, const SDL_Rect& area) {
    const SDL_Color c = ToSdl(clear);
    SDL_RenderSetClipRect(renderer_, &area);
    // A clear ignores the clip: the area is filled instead.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, &area);
    SubmitList(&area);
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.EndFrame();
}

void SceneRenderer::Submit(Color clear) {
    const SDL_Color c = ToSdl(clear);
    // The software renderer pays for every pixel cleared: an opaque background hides it all.
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (!software_ || !list_.OpaqueFirstCovers(width, height)) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer_);
    }
    SubmitList(nullptr);
    texts_.EndFrame();
}

void SceneRenderer::SubmitList(const SDL_Rect* clip) {
    SDL_Surface* surface = copies_ ? OutputSurface(renderer_, format_) : nullptr;
    if (!surface) {
        list_.Submit(renderer_, software_);
        return;
    }
    const bool lock = SDL_MUSTLOCK(surface);
    if (lock && SDL_LockSurface(surface) != 0) {
        list_.Submit(renderer_, software_);
        return;
    }
    copies_->FitOutput(surface->w, surface->h);
    if (!shortcuts_) copies_->DropCopies();
    const SurfaceBlitter blitter(surface, clip);
    list_.Submit(renderer_, software_, copies_.get(), &blitter, shortcuts_, &blits_);
    if (lock) SDL_UnlockSurface(surface);
}

void SceneRenderer::SetShortcuts(bool on) {
    shortcuts_ = on;
    if (copies_) copies_->SetShortcuts(on);
}

void SceneRenderer::Build(const Scene& scene) {
    list_.Clear();
    stats_ = {};
    output_height_ = static_cast<float>(scene.camera().screenHeight());
    BuildWorld(scene);
    canvases_.clear();
    for (const Canvas* c : Canvas::ActiveRootCanvases())
        if (&c->scene() == &scene) canvases_.push_back(c);
    // By sorting order, ties in the order they were enabled; an insertion sort, as stable_sort
    // would take a buffer every frame and there are only a few canvases.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j]->sortingOrder() < canvases_[j - 1]->sortingOrder(); --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    for (const Canvas* c : canvases_) BuildCanvas(*c);
    const float w = static_cast<float>(scene.camera().screenWidth());
    const SDL_Color band{0, 0, 0, 255};
    if (cover_top_ > 0) list_.AddRect(nullptr, 0, 0, w, static_cast<float>(cover_top_), 0, 0, 0, 0, band);
    if (cover_bottom_ > 0)
        list_.AddRect(nullptr, 0, output_height_ - static_cast<float>(cover_bottom_), w, output_height_, 0, 0, 0, 0, band);
    stats_.batches = static_cast<int>(list_.batches().size());
    stats_.quads = list_.quadCount();
}

// --- the world -------------------------------------------------------------------------------

Vec2 SceneRenderer::WorldToOutput(const Scene& scene, Vec2 world) const {
    const Vec2 s = scene.camera().WorldToScreen(world);
    return {s.x, output_height_ - s.y};
}

void SceneRenderer::BuildWorld(const Scene& scene) {
    sorted_.clear();
    int sequence = 0;
    for (const Component* c : scene.AllComponents()) {
        // Known by the kind it marked as it was made: a cast per component per frame was a tenth
        // of a busy night's time.
        const auto* sprite = ComponentCast<SpriteRenderer>(c);
        if (!sprite || !sprite->enabled() || !sprite->object().activeInHierarchy() || sprite->sprite().empty()) continue;
        if (sprite->object().IsPendingDestroy() || sprite->alpha() <= 0.0f) continue;
        // An effect's sprite shows only while its particle effect plays (a muzzle flash between
        // shots is not drawn).
        if (const auto* effect = sprite->object().GetComponent<ParticleSystem>(); effect && !effect->isPlaying()) continue;
        const AtlasSprite* frame = atlas_.Find(sprite->sprite());
        sorted_.push_back({sprite->sortingOrder(), frame ? frame->page : -1, sequence++, sprite, frame});
    }
    // Within one order, sprites of one atlas page draw together (as an engine's batcher does), so
    // a board of items is a handful of draw calls; the order between orders is always kept.
    std::sort(sorted_.begin(), sorted_.end(), [](const SortedSprite& a, const SortedSprite& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.page != b.page) return a.page < b.page;
        return a.sequence < b.sequence;
    });
    for (const SortedSprite& s : sorted_) AddSprite(*s.sprite, s.frame, scene);
}

void SceneRenderer::AddSprite(const SpriteRenderer& sprite, const AtlasSprite* frame, const Scene& scene) {
    if (!frame || !PageTexture(*frame)) {
        ++stats_.missing_sprites;
        return;
    }
    const float ppu = atlas_.pixelsPerUnit();
    const float w = static_cast<float>(frame->w) / ppu;
    const float h = static_cast<float>(frame->h) / ppu;
    const float x0 = -frame->pivot.x * w, x1 = (1.0f - frame->pivot.x) * w;
    const float y0 = -frame->pivot.y * h, y1 = (1.0f - frame->pivot.y) * h;
    const float flip = sprite.flipX() ? -1.0f : 1.0f;
    const SceneObject& o = sprite.object();
    const Vec2 local[4] = {{x0 * flip, y0}, {x1 * flip, y0}, {x1 * flip, y1}, {x0 * flip, y1}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = WorldToOutput(scene, o.TransformPoint(local[i]));
    const Vec2 uvs[4] = {PageUv(*frame, 0, 0), PageUv(*frame, 1, 0), PageUv(*frame, 1, 1), PageUv(*frame, 0, 1)};
    Color c = sprite.color();
    SDL_Texture* tex = PageTexture(*frame);
    if (!sprite.lit()) {
        if (SDL_Texture* night = FullNight() ? NightPageTexture(*frame) : nullptr) {
            tex = night;
        } else {
            c.r *= tint_.r;
            c.g *= tint_.g;
            c.b *= tint_.b;
        }
    }
    list_.AddQuad(tex, corners, uvs, ToSdl(c), frame->opaque);
    ++stats_.sprites;
}

// --- the canvases ----------------------------------------------------------------------------

Vec2 SceneRenderer::UiToOutput(const SceneObject& object, Vec2 local, const Canvas& canvas) const {
    const Vec2 world = object.TransformPoint(local);
    const Vec2 in_canvas = canvas.object().InverseTransformPoint(world);
    const Vec2 screen = canvas.CanvasToScreen(in_canvas);
    return {screen.x, canvas.screenSize().y - screen.y};
}

void SceneRenderer::BuildCanvas(const Canvas& canvas) {
    if (!canvas.enabled() || !canvas.object().activeInHierarchy()) return;
    BuildUiNode(canvas.object(), canvas);
}

void SceneRenderer::BuildUiNode(const SceneObject& object, const Canvas& canvas) {
    if (!object.activeInHierarchy() || object.IsPendingDestroy()) return;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* image = ComponentCast<UiImage>(component.get())) AddImage(*image, canvas);
        else if (const auto* text = ComponentCast<UiText>(component.get())) AddText(*text, canvas);
    }
    for (const SceneObject* child : object.children()) BuildUiNode(*child, canvas);
}

void SceneRenderer::AddImage(const UiImage& image, const Canvas& canvas) {
    const Color color = image.DrawnColor();
    if (color.a <= 0.0f) return;  // a clear hit target
    const RectTransform* rt = image.rectTransform();
    if (!rt) return;
    if (image.sprite().empty()) {
        // No sprite: a plain rectangle in the image's colour (a dimming layer, a bar's track).
        UiRect r = rt->rect();
        if (image.type() == UiImageType::Filled) {
            if (image.fillOrigin() == UiFillOrigin::Left) r.max.x = r.min.x + (r.max.x - r.min.x) * image.fillAmount();
            else r.max.y = r.min.y + (r.max.y - r.min.y) * image.fillAmount();
        }
        const SceneObject& o = image.object();
        const Vec2 corners[4] = {UiToOutput(o, r.min, canvas), UiToOutput(o, {r.max.x, r.min.y}, canvas),
                                 UiToOutput(o, r.max, canvas), UiToOutput(o, {r.min.x, r.max.y}, canvas)};
        const Vec2 uvs[4] = {};
        list_.AddQuad(nullptr, corners, uvs, ToSdl(color));
        ++stats_.ui_images;
        return;
    }
    const AtlasSprite* frame = atlas_.Find(image.sprite());
    if (!frame || !PageTexture(*frame)) {
        ++stats_.missing_sprites;
        return;
    }
    if (image.cutOut()) return;  // a hole in the image above it, drawn there
    ++stats_.ui_images;
    if (!image.object().children().empty()) {
        holes_.clear();
        for (const SceneObject* child : image.object().children()) CollectCutOuts(*child, canvas);
        if (!holes_.empty()) {
            AddMaskedImage(image, canvas, frame);
            return;
        }
    }
    const UiRect r = rt->rect();
    ImageLayer layers[2];
    const int layer_count = ImageLayers(image, *frame, layers);
    const SceneObject& o = image.object();
    auto quad = [&](float lx0, float ly0, float lx1, float ly1, float fx0, float fy0, float fx1, float fy1) {
        const Vec2 corners[4] = {UiToOutput(o, {lx0, ly0}, canvas), UiToOutput(o, {lx1, ly0}, canvas),
                                 UiToOutput(o, {lx1, ly1}, canvas), UiToOutput(o, {lx0, ly1}, canvas)};
        const Vec2 uvs[4] = {PageUv(*frame, fx0, fy0), PageUv(*frame, fx1, fy0), PageUv(*frame, fx1, fy1),
                             PageUv(*frame, fx0, fy1)};
        for (int k = 0; k < layer_count; ++k) list_.AddQuad(layers[k].texture, corners, uvs, layers[k].color);
    };
    switch (image.type()) {
        case UiImageType::Simple:
            quad(r.min.x, r.min.y, r.max.x, r.max.y, 0, 0, 1, 1);
            break;
        case UiImageType::Filled: {
            const float f = image.fillAmount();
            if (f <= 0.0f) break;
            if (image.fillOrigin() == UiFillOrigin::Left)
                quad(r.min.x, r.min.y, r.min.x + (r.max.x - r.min.x) * f, r.max.y, 0, 0, f, 1);
            else
                quad(r.min.x, r.min.y, r.max.x, r.min.y + (r.max.y - r.min.y) * f, 0, 0, 1, f);
            break;
        }
        case UiImageType::Sliced: {
            // Borders in reference pixels are canvas units; they shrink together when the
            // rectangle is smaller than both borders.
            const float fw = static_cast<float>(frame->w), fh = static_cast<float>(frame->h);
            float bl = frame->border[0], bb = frame->border[1], br = frame->border[2], bt = frame->border[3];
            const float rw = r.max.x - r.min.x, rh = r.max.y - r.min.y;
            const float kx = bl + br > rw && bl + br > 0 ? rw / (bl + br) : 1.0f;
            const float ky = bb + bt > rh && bb + bt > 0 ? rh / (bb + bt) : 1.0f;
            const float xs[4] = {r.min.x, r.min.x + bl * kx, r.max.x - br * kx, r.max.x};
            const float ys[4] = {r.min.y, r.min.y + bb * ky, r.max.y - bt * ky, r.max.y};
            const float us[4] = {0, bl / fw, 1 - br / fw, 1};
            const float vs[4] = {0, bb / fh, 1 - bt / fh, 1};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                        quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
            break;
        }
    }
}

void SceneRenderer::CollectCutOuts(const SceneObject& object, const Canvas& canvas) {
    if (!object.activeInHierarchy() || object.IsPendingDestroy()) return;
    const auto* image = object.GetComponent<UiImage>();
    if (image && image->enabled() && image->cutOut() && image->rectTransform()) {
        if (holes_.size() < kMaxHoles) {
            const UiRect r = image->rectTransform()->rect();
            const Vec2 a = UiToOutput(object, r.min, canvas), b = UiToOutput(object, r.max, canvas);
            holes_.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        }
        return;
    }
    for (const SceneObject* child : object.children()) CollectCutOuts(*child, canvas);
}

void SceneRenderer::AddMaskedImage(const UiImage& image, const Canvas& canvas, const AtlasSprite* frame) {
    // The shade is laid as a grid through every hole's edges; the cells outside all holes draw.
    const UiRect r = image.rectTransform()->rect();
    const Vec2 a = UiToOutput(image.object(), r.min, canvas), b = UiToOutput(image.object(), r.max, canvas);
    const Box whole{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    float xs[2 * kMaxHoles + 2], ys[2 * kMaxHoles + 2];
    int nx = 0, ny = 0;
    xs[nx++] = whole.x0;
    xs[nx++] = whole.x1;
    ys[ny++] = whole.y0;
    ys[ny++] = whole.y1;
    for (const Box& h : holes_) {
        xs[nx++] = std::clamp(h.x0, whole.x0, whole.x1);
        xs[nx++] = std::clamp(h.x1, whole.x0, whole.x1);
        ys[ny++] = std::clamp(h.y0, whole.y0, whole.y1);
        ys[ny++] = std::clamp(h.y1, whole.y0, whole.y1);
    }
    std::sort(xs, xs + nx);
    std::sort(ys, ys + ny);
    nx = static_cast<int>(std::unique(xs, xs + nx) - xs);
    ny = static_cast<int>(std::unique(ys, ys + ny) - ys);
    ImageLayer layers[2];
    const int layer_count = ImageLayers(image, *frame, layers);
    const float ww = whole.x1 - whole.x0, wh = whole.y1 - whole.y0;
    for (int j = 0; j + 1 < ny; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            const float cx = (xs[i] + xs[i + 1]) * 0.5f, cy = (ys[j] + ys[j + 1]) * 0.5f;
            bool inside = false;
            for (const Box& h : holes_) inside = inside || (cx > h.x0 && cx < h.x1 && cy > h.y0 && cy < h.y1);
            if (inside) continue;
            auto fx = [&](float x) { return ww > 0 ? (x - whole.x0) / ww : 0.0f; };
            auto fy = [&](float y) { return wh > 0 ? 1.0f - (y - whole.y0) / wh : 0.0f; };
            const Vec2 p0 = PageUv(*frame, fx(xs[i]), fy(ys[j])), p1 = PageUv(*frame, fx(xs[i + 1]), fy(ys[j + 1]));
            for (int k = 0; k < layer_count; ++k)
                list_.AddRect(layers[k].texture, xs[i], ys[j], xs[i + 1], ys[j + 1], p0.x, p0.y, p1.x, p1.y, layers[k].color);
        }
    }
}

void SceneRenderer::AddText(const UiText& text, const Canvas& canvas) {
    if (text.text().empty()) return;
    const Color color = text.DrawnColor();
    if (color.a <= 0.0f) return;
    const RectTransform* rt = text.rectTransform();
    if (!rt) return;
    // Drawn at the canvas's scale; a scale tween on the element scales the texture instead of
    // drawing the text again every frame.
    const float scale = canvas.scaleFactor();
    const UiRect r = rt->rect();
    TextLook look;
    look.pixel_size = std::max(1, static_cast<int>(std::lround(text.fontSize() * scale)));
    look.outline_px = text.outline() > 0 ? std::max(1, static_cast<int>(std::lround(text.outline() * scale))) : 0;
    look.wrap_px = std::max(1, static_cast<int>(std::lround((r.max.x - r.min.x) * scale)));
    look.font = text.font();
    look.align = text.align();
    look.color = ToSdl(Color{color.r, color.g, color.b, 1.0f});
    const TextCache::Entry& e = texts_.Get(&text, text.text(), look);
    if (!e.texture) return;
    // The texture's size in canvas units, shrunk to fit the rectangle when it is too big.
    float tw = static_cast<float>(e.width) / scale, th = static_cast<float>(e.height) / scale;
    const float rw = r.max.x - r.min.x, rh = r.max.y - r.min.y;
    const float fit = std::min({1.0f, rw > 0 ? rw / tw : 1.0f, rh > 0 ? rh / th : 1.0f});
    tw *= fit;
    th *= fit;
    const float x0 = text.align() == UiTextAlign::Left    ? r.min.x
                     : text.align() == UiTextAlign::Right ? r.max.x - tw
                                                          : (r.min.x + r.max.x - tw) * 0.5f;
    const float y0 = (r.min.y + r.max.y - th) * 0.5f;
    const SceneObject& o = text.object();
    const Vec2 corners[4] = {UiToOutput(o, {x0, y0}, canvas), UiToOutput(o, {x0 + tw, y0}, canvas),
                             UiToOutput(o, {x0 + tw, y0 + th}, canvas), UiToOutput(o, {x0, y0 + th}, canvas)};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list_.AddQuad(e.texture, corners, uvs, SDL_Color{255, 255, 255, Channel(color.a)});
    ++stats_.texts;
}

}  // namespace platform
