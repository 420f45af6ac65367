// Ready-made copies of atlas sprites for the software renderer, whose fast blits only copy
// pixels one to one: a sprite drawn scaled or flipped is copied once at that size and kept; a
// rotated sprite is laid out turned, and kept while its shape stays the same (a shooter holding
// its aim; one turning makes a new copy each frame). Both
// are then plain blended blits instead of SDL's stretching blitter or triangle rasteriser,
// both many times slower per pixel. The copies are pixels in memory, blitted by SurfaceBlitter.
// Rules: sampling is nearest texel, as the software renderer samples, so the picture stays the
// same; the buffers are sized to the output as it first draws (and again only when it changes
// size), so no frame allocates. A copy carries its
// sprite's colour and alpha too: SDL blends a tinted or faded sprite in a generic loop several
// times slower than a plain one.
// The scaled copies are kept while there is room and the least recently used make room for new
// ones (the copies of a still screen stay however many sizes a breathing button passes through);
// a sprite stretched far beyond its own size (a gradient of 16 x 512 over the whole screen) is
// not copied at all but sampled a row at a time straight into the output. Where a copy's texels
// are clear or opaque is read from its sprite, found once, never from the copy; a copy drawn a
// second time also gets its blocks (which 8 x 8 squares of it are all clear or all opaque), for
// the blit queue to skip what is covered.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/surface_blitter.h"

namespace platform {

class BlitQueue;

class SpriteCopies {
public:
    /// `format`: the sources' pixels, SDL_PIXELFORMAT_ABGR8888 (RGBA bytes) or ARGB8888 (BGRA).
    explicit SpriteCopies(std::uint32_t format);
    ~SpriteCopies();
    SpriteCopies(const SpriteCopies&) = delete;
    SpriteCopies& operator=(const SpriteCopies&) = delete;

    /// A texture the copies may be made from, with its pixels (which outlive the registration). Only registered textures are copied: texts come and go.
    void AddSource(SDL_Texture* texture, const std::uint8_t* rgba, int width, int height);
    /// Forgets every source and copy (the sources' textures are about to change), and gives the
    /// copies' memory back until they are made again.
    void Reset();
    /// Forgets the copies, keeping the sources (the colour they were made in is gone for good).
    void DropCopies() { ClearCache(); }
    /// Sizes the kept copies' room for an output of w x h (about one and a half screens): made
    /// again, empty, only when that size changes.
    void FitOutput(int w, int h);

    /// `src` of `texture` stretched to `dst` (flipped and multiplied by `color`) drawn into `out`
    /// a row at a time, without a copy, when it is stretched far enough for that to be the cheaper
    /// way (each row of the source is sampled once for the rows it fills). `blend` false copies the
    /// rows as they are (an opaque sprite). False when it is not drawn so.
    bool Stretch(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, bool flip_x, bool flip_y,
                 SDL_Color color, bool blend, const SurfaceBlitter& out);
    /// An opaque sprite scaled to `dst` wider or taller than the output (`bounds`), as SDL's
    /// software renderer draws it (filtered, clipped to the output): kept in a copy the size of
    /// the output, so that drawing a part of the screen again copies that part instead of SDL
    /// filtering it again. Only in white (a tint goes to SDL). False when it cannot be.
    bool Backdrop(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& bounds,
                  PixelView& out);
    /// Whether Stretch draws `src` stretched to w x h (and no copy of it is made).
    static bool Stretched(const SDL_Rect& src, int w, int h);
    /// Off, every scaled sprite is copied (none stretched straight into the output) and a copy's
    /// clear margins and opaque middle are found by reading the copy: the slower way the
    /// shortcuts must draw alike (tests).
    void SetShortcuts(bool on) { shortcuts_ = on; }
    /// Blits held back that may still read the copies (null: none): they are drawn before a copy
    /// is written over.
    void SetPendingBlits(BlitQueue* blits) { pending_ = blits; }
    /// How many scaled copies were made (tests: a still screen makes none after its first frame).
    std::uint64_t copiesMade() const { return copies_made_; }

    /// `src` of `texture` scaled to the size of `dst`, flipped and multiplied by `color` as asked:
    /// where the copy is, and `dst` narrowed to the copy's visible part (empty: nothing shows).
    /// False when the texture is not a source or the copy cannot be made.
    bool Copy(SDL_Texture* texture, const SDL_Rect& src, SDL_Rect& dst, bool flip_x, bool flip_y, SDL_Color color,
              PixelView& out, SDL_Rect& out_src, SDL_Rect* core = nullptr);
    /// An opaque sprite (the background) scaled to `w` x `h` and multiplied by `color`, in
    /// pixels of its own that hold the last few asked for (the light changes them every few
    /// frames of a fade, then they stay): `out_src` there, to be copied without blending.
    bool Solid(SDL_Texture* texture, const SDL_Rect& src, int w, int h, SDL_Color color, PixelView& out,
               SDL_Rect& out_src);
    /// Narrows a one-to-one blit of `src` to `dst` to the texels that are not fully clear:
    /// blending a clear margin changes nothing and costs as much. False when not a source.
    /// `core` (of Copy too): a rectangle of `dst` whose texels are all opaque, to be copied
    /// without blending (empty when the sprite has none worth it).
    bool Trim(SDL_Texture* texture, SDL_Rect& src, SDL_Rect& dst, SDL_Rect* core = nullptr);
    /// The quad of corners v[0..3] (round the edge, a parallelogram, one colour) rasterised as
    /// SDL's triangles would fill it: `out_src` in `out`, to be blended to `out_dst` (narrowed
    /// to the part not clear), and `core` as Copy's. False when it cannot be.
    bool Rotated(SDL_Texture* texture, const SDL_Vertex v[4], PixelView& out, SDL_Rect& out_src,
                 SDL_Rect& out_dst, SDL_Rect* core = nullptr);
    /// The pixels of a registered source (false when `texture` is not one).
    bool SourcePixels(SDL_Texture* texture, PixelView& out) const;

private:
    struct Source {
        SDL_Texture* texture = nullptr;
        const std::uint32_t* pixels = nullptr;
        int width = 0, height = 0;
        SDL_Surface* surface = nullptr;  // over `pixels`, for SDL's filtering (Backdrop)
    };
    struct Entry {
        SDL_Texture* texture = nullptr;  // the source; null: a free slot
        int x = 0, y = 0, w = 0, h = 0;  // the source rectangle
        int dw = 0, dh = 0, flips = 0;
        std::uint32_t color = 0;
        SDL_Rect at{};    // where the copy lies in the cache (at.y: the top of its shelf)
        SDL_Rect trim{};  // the part of the copy (or of the source rectangle) not fully clear
        SDL_Rect core{};  // a part of it fully opaque
        bool blocks = false;  // its blocks are marked (on its second use: most are drawn once)
    };
    // The kept copies' room: bands of the buffer from top to bottom, each filled left to right
    // with copies of about its height. A band is emptied whole when room is wanted, the least
    // recently used (or a run of them, for a tall copy) first.
    struct Shelf {
        int y = 0, h = 0;
        int x = 0;  // the next free column; 0: empty
        std::uint64_t used = 0;
    };
    // Rows of rectangles packed left to right, top to bottom.
    struct Shelves {
        int width = 0, height = 0;
        int x = 0, y = 0, row_h = 0;
        bool Place(int w, int h, SDL_Rect& at);
        void Clear() { x = y = row_h = 0; }
    };
    // A rotated copy: the quad's corners a, b and d relative to its bounds' top left, with their
    // texture coordinates.
    struct Turned {
        SDL_Texture* texture = nullptr;
        std::uint32_t color = 0;
        float shape[12] = {};
        int w = 0, h = 0;   // the quad's bounds
        SDL_Point region{};  // where the part laid out (at's size) lies in those bounds
        SDL_Rect at{}, trim{}, core{};  // trim and core within the part
    };
    // A part of a quad, s0 <= s < s1 from a towards b and t0 <= t < t1 towards d.
    struct Span {
        float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    };
    static constexpr int kTurnedSlots = 128;
    static constexpr int kMaxSources = 16;
    static constexpr int kSlots = 4096;  // a power of two, well above the copies one page holds
    static constexpr int kMaxShelves = 256;

    const Source* Find(SDL_Texture* texture) const;
    bool Fits(const Source& source, const SDL_Rect& src) const;
    /// `src` of the source scaled to w x h, flipped and tinted, into rows of `pitch` bytes.
    void Fill(const Source& source, const SDL_Rect& src, int w, int h, bool flip_x, bool flip_y, std::uint32_t c,
              void* pixels, int pitch) const;
    Entry* Lookup(const Entry& key);
    Entry* Claim(Entry* slot, const Entry& key);
    void ClearCache();
    /// Drops the copies used least recently until the table has room for one more entry.
    void MakeTableRoom();
    /// Room for a w x h copy among the shelves (emptying the least recently used when wanted).
    bool PlaceCopy(int w, int h, SDL_Rect& at);
    /// The run of shelves, h tall at least, used least recently: its first and last index (false
    /// when the buffer is not that tall).
    bool LeastRecentRun(int h, int& first, int& last) const;
    /// Empties shelves first..last into one, dropping their copies.
    void EmptyShelves(int first, int last);
    /// Splits an empty shelf to about h tall, the rest left empty after it.
    void SplitShelf(int index, int h);
    /// Marks the shelf holding a copy at row y as just used.
    void Touch(int y);
    /// Puts the table's entries that `keep` accepts back (removed ones leave no gap in a probe).
    template <class Keep>
    void Rehash(Keep keep);

    /// Rasterises the quad into the turned copies' pixels: the new copy (null: it cannot be).
    const Turned* LayRotated(const Source& source, const SDL_Vertex v[4], const Turned& key, int x0, int y0);
    /// The part of a quad over `texels` of the source that shows texels not clear (the rest
    /// needs no sampling): texture coordinates in texels, u = ua + s * du_s + t * du_t, and v alike.
    Span VisiblePart(const Source& source, const SDL_Rect& texels, float ua, float va, float du_s, float du_t, float dv_s,
                     float dv_t);
    /// The trim and core of `src` of a source, found once.
    const Entry& TrimOf(const Source& source, const SDL_Rect& src);

    std::uint32_t Pack(SDL_Color c) const;

    // Pixels of one of the copies' buffers, and where `at` of it begins. Left uninitialised: the
    // system lends memory only as copies are written into it, so a buffer costs what is used.
    // With `blocks`, a byte per pixel too: what each 8 x 8 block of a copy is (PixelView).
    struct Buffer {
        std::unique_ptr<std::uint32_t[]> pixels;
        std::unique_ptr<std::uint8_t[]> blocks;
        int width = 0, height = 0;
        Buffer(int w, int h, bool with_blocks = false)
            : pixels(new std::uint32_t[static_cast<std::size_t>(w) * static_cast<std::size_t>(h)]),
              blocks(with_blocks ? new std::uint8_t[static_cast<std::size_t>(w) * static_cast<std::size_t>(h)] : nullptr),
              width(w), height(h) {}
        std::uint32_t* At(const SDL_Rect& at) { return pixels.get() + static_cast<std::ptrdiff_t>(at.y) * width + at.x; }
        PixelView View() const { return {pixels.get(), width, width, height, blocks.get()}; }
        /// Reads the blocks of the copy at `at` from its pixels.
        void MarkBlocks(const SDL_Rect& at);
        /// Gives the memory back to the system until copies are written again (nothing in it is
        /// read before it is written).
        void Release();
    };
    /// The background and rotated copies' buffers, where they are not made yet.
    void MakeBuffers();
    /// A buffer of w x h, its shelves empty.
    static void Make(Buffer& buffer, Shelves& shelves, int w, int h);

    bool bgra_ = false;
    Buffer cache_;    // the scaled and flipped copies, kept
    Buffer scratch_;  // the rotated copies
    std::array<Turned, kTurnedSlots> turned_{};
    int turned_count_ = 0;
    static constexpr int kSolidSlots = 8;  // a step's background and its strips, twice over
    Buffer solid_;  // the last tinted opaque sprites
    Shelves solid_shelves_;
    std::array<Entry, kSolidSlots> solids_{};
    int solid_count_ = 0;
    Shelves scratch_shelves_;
    std::array<Shelf, kMaxShelves> shelves_{};
    int shelf_count_ = 0;
    std::uint64_t tick_ = 0;  // counts uses, for least recently used
    std::uint64_t copies_made_ = 0;
    bool shortcuts_ = true;
    BlitQueue* pending_ = nullptr;
    /// Before pixels of the copies are written over.
    void DrawPending();
    std::vector<std::uint32_t> row_;  // Stretch's row of samples
    std::uint32_t format_;
    int output_w_ = 1024, output_h_ = 1024;  // as FitOutput last saw it, rounded up
    Buffer backdrop_;                  // Backdrop's copy, made on first use
    SDL_Surface* backdrop_surface_ = nullptr;
    Entry backdrop_key_{};
    std::array<Entry, kSlots> rehash_{};
    std::array<Source, kMaxSources> sources_{};
    int source_count_ = 0;
    std::array<Entry, kSlots> slots_{};
    int used_slots_ = 0;
};

}  // namespace platform
