// frame.cpp -- frames recorded as lists of renderer calls and drawn only where they changed
//
// Why rectangles and not layers of their own: the screens blend translucent bands, text and
// shadows over photos, and every blend rounds, so a translucent layer composed apart and
// blended later would not give the same pixels. A rectangle drawn again from the clear up
// with every command that reaches into it, in order, gets exactly the pixels the whole list
// gives it; what did not change simply stays on the screen from the frame before.

#include "gfx/frame.h"
#include "gfx/gfx_local.h"

#include <SDL.h>

#include <cassert>
#include <cmath>
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/screen.h"
#include "gfx/images.h"

constexpr int MAX_RECTS = 32;       // changed rectangles drawn one by one; more are merged
constexpr long MERGE_SLACK = 1024;  // pixels two rectangles may waste when drawn as one
constexpr int WHOLE_PERCENT = 50;   // a change over this much of the screen draws it whole
constexpr int LOOKAHEAD = 48;       // commands searched for the next match after a change
constexpr int MAX_CHANGES = 400;    // changed commands beyond which the frame is drawn whole
constexpr size_t STRETCH_BUDGET = (size_t)48 << 20;  // bytes of stretched copies kept
constexpr uint64_t STRETCH_UNUSED = 600;             // frames an unused stretched copy stays
constexpr int LAYER_WORTH = 2;        // screens' worth of drawing a layer must hold
constexpr int OPACITY_BLOCK = 8;       // texels per side of a block of frame_note_opacity
constexpr size_t OPACITY_TEXTURES = 200;  // textures whose blocks are kept: a puzzle's pieces and more
constexpr int MAX_OCCLUDED = 64;      // changed commands whose boxes are cut by what covers them
constexpr size_t MAX_PIECES_LEFT = 48;  // rectangles a changed box may be cut into

// ============================================================================ state

// A texture's part made once at the size a scaled copy draws it (see stretched_copy).
struct StretchKey {
    uint32_t serial;
    uint32_t format;  // ABGR8888 for plain copies, ARGB8888 for turned ones
    SDL_Rect src;
    int w, h;
};
static_assert(sizeof(StretchKey) == 32, "StretchKey is hashed and compared bytewise");

struct StretchKeyHash {
    size_t operator()(const StretchKey &k) const
    {
        uint64_t h = 1469598103934665603ull;
        const unsigned char *p = (const unsigned char *)&k;
        for (size_t i = 0; i < sizeof k; i++)
            h = (h ^ p[i]) * 1099511628211ull;
        return (size_t)h;
    }
};
struct StretchKeyEqual {
    bool operator()(const StretchKey &a, const StretchKey &b) const { return memcmp(&a, &b, sizeof a) == 0; }
};
struct Stretched {
    SDL_Texture *texture;
    uint64_t last_used;  // frames_drawn when last drawn
    size_t bytes;
};

// What the pixels of each block of a texture are like.
enum BlockKind : uint8_t {
    BLOCK_CLEAR = 0,  // all wholly transparent
    BLOCK_SOME = 1,   // some show
    BLOCK_SOLID = 2,  // all opaque
};
struct Opacity {
    int w, h, columns, rows;
    std::vector<uint8_t> blocks;  // rows x columns of BlockKind; empty when every block is solid
    uint64_t last_used;           // frame_draw calls when last asked
};

// The texels of a part of a texture that can show (a texel wider for the filtering), and
// those that cover what is under them whatever it is (a texel narrower); texture pixels.
struct Part {
    SDL_Rect visible, solid;
};

struct Layer {
    SDL_Texture *texture;  // ARGB8888 render target of the screen's size; null for none
    std::vector<DrawCommand> commands;  // the first commands of a frame, drawn into it
    std::vector<uint64_t> hash;
};

struct PartKey {
    uint32_t serial;
    SDL_Rect src;
};
struct PartKeyHash {
    size_t operator()(const PartKey &k) const
    {
        return (size_t)k.serial * 0x9e3779b97f4a7c15ull ^ (size_t)k.src.x * 0x85ebca6bull ^
               (size_t)k.src.y * 0xc2b2ae35ull ^ (size_t)k.src.w << 32 ^ (size_t)k.src.h << 48;
    }
};
struct PartKeyEqual {
    bool operator()(const PartKey &a, const PartKey &b) const { return memcmp(&a, &b, sizeof a) == 0; }
};

static struct FrameState {
    std::vector<DrawCommand> shown, next;  // the frame on the screen; the frame being recorded
    std::vector<uint64_t> shown_hash, next_hash;
    bool recording = false;
    int start = FRAME_CLEARED;  // of the frame being recorded
    bool whole = true;          // the next frame is drawn whole
    int kept = -1;              // the screen keeps its pixels after a present: 1, 0, -1 unknown
    bool kept_full_screen = false;  // the window's full-screen state when `kept` was learnt
    int output_w = 0, output_h = 0;  // the renderer's output size under the frame on the screen
    int generation = -1;        // image_generation() all of this belongs to
    bool software = false;      // SDL's software renderer
    bool clipped = false;       // a clip is in force for the commands that follow
    SDL_Rect clip = {0, 0, 0, 0};
    std::unordered_map<StretchKey, Stretched, StretchKeyHash, StretchKeyEqual> stretched;
    size_t stretched_bytes = 0;
    uint64_t frames_drawn = 0;
    std::vector<SDL_Rect> drawn;  // by the last frame_show that drew
    std::unordered_map<uint32_t, Opacity> opacity;  // by texture_serial
    std::unordered_map<PartKey, Part, PartKeyHash, PartKeyEqual> parts;  // texture_part's answers
    uint64_t commands = 0;        // frame_draw calls
    Layer layer = {nullptr, {}, {}};
    size_t still = 0;             // commands the last two frames shown began with alike
    bool parts_drawn = false;     // the last frame_show drew rectangles 1:1 in a GL renderer
} frame;

static const SDL_Rect SCREEN = {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};

// ============================================================================ commands

static bool is_texture_kind(int kind) { return kind == DRAW_COPY || kind == DRAW_TURNED || kind == DRAW_LINE; }

static uint64_t command_hash(const DrawCommand &c)
{
    uint64_t words[sizeof c / 8];
    memcpy(words, &c, sizeof c);
    uint64_t h = 0x9e3779b97f4a7c15ull;
    for (uint64_t w : words)
        h = (h ^ w) * 0xff51afd7ed558ccdull + 0x632be59bd9b4e5bull;
    return h;
}

// Equal commands draw equal pixels; a texture of unknown content never counts as equal.
static bool command_equal(const DrawCommand &a, uint64_t ha, const DrawCommand &b, uint64_t hb)
{
    if (ha != hb || memcmp(&a, &b, sizeof a) != 0)
        return false;
    return !(is_texture_kind(a.kind) && a.texture && a.serial == 0);
}

// A float coordinate as an int, kept in a range where the conversion is defined.
static int coord_floor(float v)
{
    if (!(v > -16384.0f))
        return -16384;
    if (v > 16384.0f)
        return 16384;
    return (int)floorf(v);
}
static int coord_ceil(float v) { return -coord_floor(-v); }

static SDL_Rect rect_between(int x0, int y0, int x1, int y1) { return SDL_Rect{x0, y0, x1 - x0, y1 - y0}; }

static bool rect_overlap(const SDL_Rect &a, const SDL_Rect &b, SDL_Rect *out)
{
    SDL_Rect r;
    if (!SDL_IntersectRect(&a, &b, &r))
        return false;
    if (out)
        *out = r;
    return true;
}

static SDL_Rect rect_grow(const SDL_Rect &r, int m) { return SDL_Rect{r.x - m, r.y - m, r.w + 2 * m, r.h + 2 * m}; }

// ============================================================================ visible parts

// The kinds of the blocks of a picture of width x height (RGBA, `pitch` bytes a row) into
// `blocks`, a grid `columns` blocks wide; a block at the picture's right or lower edge counts
// only the texels inside it. True when every block is solid.
static bool note_blocks(uint8_t *blocks, int columns, const unsigned char *pixels, size_t pitch, int width, int height)
{
    int bc = (width + OPACITY_BLOCK - 1) / OPACITY_BLOCK, br_count = (height + OPACITY_BLOCK - 1) / OPACITY_BLOCK;
    std::vector<uint8_t> any((size_t)bc), solid((size_t)bc);
    const uint64_t ALPHA = 0xff000000ff000000ull;
    bool all_solid = true;
    for (int br = 0; br < br_count; br++) {
        std::fill(any.begin(), any.end(), 0);
        std::fill(solid.begin(), solid.end(), 1);
        for (int y = br * OPACITY_BLOCK; y < height && y < (br + 1) * OPACITY_BLOCK; y++) {
            const unsigned char *row = pixels + (size_t)y * pitch;
            int x = 0;
            for (; x + OPACITY_BLOCK <= width; x += OPACITY_BLOCK) {  // eight pixels' alpha bytes at once
                uint64_t q[4];
                memcpy(q, row + 4 * x, sizeof q);
                if ((q[0] | q[1] | q[2] | q[3]) & ALPHA)
                    any[(size_t)(x / OPACITY_BLOCK)] = 1;
                if (((q[0] & q[1] & q[2] & q[3]) & ALPHA) != ALPHA)
                    solid[(size_t)(x / OPACITY_BLOCK)] = 0;
            }
            for (; x < width; x++) {
                any[(size_t)(x / OPACITY_BLOCK)] |= row[4 * x + 3] != 0;
                solid[(size_t)(x / OPACITY_BLOCK)] &= row[4 * x + 3] == 255;
            }
        }
        for (int c = 0; c < bc; c++) {
            blocks[(size_t)br * columns + c] = solid[(size_t)c] ? BLOCK_SOLID : any[(size_t)c] ? BLOCK_SOME : BLOCK_CLEAR;
            all_solid &= solid[(size_t)c] != 0;
        }
    }
    return all_solid;
}

// Textures are destroyed without a word to this module, so the notes of those asked for
// least lately (the oldest made among them) make room: the store stays the same size from
// one puzzle to the next.
static void opacity_make_room()
{
    while (frame.opacity.size() >= OPACITY_TEXTURES) {
        auto oldest = frame.opacity.begin();
        for (auto it = frame.opacity.begin(); it != frame.opacity.end(); ++it)
            if (it->second.last_used < oldest->second.last_used ||
                (it->second.last_used == oldest->second.last_used && it->first < oldest->first))
                oldest = it;
        frame.opacity.erase(oldest);
    }
}

void frame_note_opacity(uint32_t serial, const unsigned char *pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0 || serial == 0)
        return;
    Opacity o = {width, height, (width + OPACITY_BLOCK - 1) / OPACITY_BLOCK, (height + OPACITY_BLOCK - 1) / OPACITY_BLOCK,
                 {}, frame.commands};
    std::vector<uint8_t> blocks((size_t)o.columns * o.rows);
    if (!note_blocks(blocks.data(), o.columns, pixels, (size_t)width * 4, width, height))
        o.blocks = std::move(blocks);
    opacity_make_room();
    frame.opacity[serial] = std::move(o);
}

void frame_note_opacity_part(uint32_t serial, int texture_width, int texture_height, int x, int y,
                             const unsigned char *pixels, size_t pitch, int width, int height)
{
    if (!pixels || serial == 0 || texture_width <= 0 || texture_height <= 0 || x < 0 || y < 0 ||
        x % OPACITY_BLOCK || y % OPACITY_BLOCK || width <= 0 || height <= 0 || x + width > texture_width ||
        y + height > texture_height)
        return;
    auto found = frame.opacity.find(serial);
    if (found == frame.opacity.end() || found->second.w != texture_width || found->second.h != texture_height) {
        Opacity o = {texture_width, texture_height, (texture_width + OPACITY_BLOCK - 1) / OPACITY_BLOCK,
                     (texture_height + OPACITY_BLOCK - 1) / OPACITY_BLOCK, {}, frame.commands};
        o.blocks.assign((size_t)o.columns * o.rows, BLOCK_CLEAR);
        if (found != frame.opacity.end())
            frame.opacity.erase(found);
        opacity_make_room();
        found = frame.opacity.emplace(serial, std::move(o)).first;
    }
    Opacity &o = found->second;
    note_blocks(o.blocks.data() + (size_t)(y / OPACITY_BLOCK) * o.columns + x / OPACITY_BLOCK, o.columns, pixels,
                pitch, width, height);
}

void frame_forget_opacity(uint32_t serial)
{
    if (serial == 0 || !frame.opacity.erase(serial))
        return;
    for (auto it = frame.parts.begin(); it != frame.parts.end();)
        it = it->first.serial == serial ? frame.parts.erase(it) : std::next(it);
}

// The largest rectangle of solid blocks among columns [c0, c1] and rows [r0, r1], in blocks;
// the rows are swept keeping each column's run of solid blocks ending there.
static SDL_Rect solid_blocks(const Opacity &o, int c0, int c1, int r0, int r1)
{
    SDL_Rect best = {0, 0, 0, 0};
    int n = c1 - c0 + 1;
    std::vector<int> run((size_t)n + 1, 0), stack;
    for (int r = r0; r <= r1; r++) {
        for (int c = 0; c < n; c++)
            run[(size_t)c] = o.blocks[(size_t)r * o.columns + c0 + c] == BLOCK_SOLID ? run[(size_t)c] + 1 : 0;
        stack.clear();
        for (int c = 0; c <= n; c++) {  // the largest rectangle under the runs, by a stack
            int height = c < n ? run[(size_t)c] : 0;
            while (!stack.empty() && run[(size_t)stack.back()] >= height) {
                int h = run[(size_t)stack.back()];
                stack.pop_back();
                int left = stack.empty() ? 0 : stack.back() + 1;
                if ((long)h * (c - left) > (long)best.w * best.h)
                    best = SDL_Rect{c0 + left, r - h + 1, c - left, h};
            }
            stack.push_back(c);
        }
    }
    return best;
}

// What of the part `src` of a texture shows and what of it is solid. All of it shows and
// none counts as solid while the texture's blocks are not known.
static Part texture_part(uint32_t serial, const SDL_Rect &src)
{
    Part unknown = {src, {0, 0, 0, 0}};
    if (serial == 0 || src.w <= 0 || src.h <= 0)
        return unknown;
    auto known = frame.parts.find(PartKey{serial, src});
    if (known != frame.parts.end())
        return known->second;
    auto found = frame.opacity.find(serial);
    if (found == frame.opacity.end())
        return unknown;
    Opacity &o = found->second;
    o.last_used = frame.commands;
    Part part = {src, {0, 0, 0, 0}};
    SDL_Rect inner = {src.x + 1, src.y + 1, src.w - 2, src.h - 2};  // the filter reaches a texel out
    if (o.blocks.empty()) {
        if (inner.w > 0 && inner.h > 0)
            part.solid = inner;
    } else {
        int c0 = src.x / OPACITY_BLOCK, c1 = (src.x + src.w - 1) / OPACITY_BLOCK;
        int r0 = src.y / OPACITY_BLOCK, r1 = (src.y + src.h - 1) / OPACITY_BLOCK;
        c1 = c1 < o.columns ? c1 : o.columns - 1;
        r1 = r1 < o.rows ? r1 : o.rows - 1;
        int minc = c1 + 1, maxc = c0 - 1, minr = r1 + 1, maxr = r0 - 1;
        for (int r = r0; r <= r1; r++)
            for (int c = c0; c <= c1; c++)
                if (o.blocks[(size_t)r * o.columns + c] != BLOCK_CLEAR) {
                    minc = c < minc ? c : minc;
                    maxc = c > maxc ? c : maxc;
                    minr = r < minr ? r : minr;
                    maxr = r > maxr ? r : maxr;
                }
        part.visible = SDL_Rect{0, 0, 0, 0};
        if (minc <= maxc) {
            SDL_Rect blocks = rect_between(minc * OPACITY_BLOCK - 1, minr * OPACITY_BLOCK - 1,
                                           (maxc + 1) * OPACITY_BLOCK + 1, (maxr + 1) * OPACITY_BLOCK + 1);
            rect_overlap(blocks, src, &part.visible);
            SDL_Rect b = solid_blocks(o, minc, maxc, minr, maxr);
            SDL_Rect texels = {b.x * OPACITY_BLOCK + 1, b.y * OPACITY_BLOCK + 1, b.w * OPACITY_BLOCK - 2,
                               b.h * OPACITY_BLOCK - 2};
            if (b.w > 0 && texels.w > 0 && texels.h > 0)
                rect_overlap(texels, inner, &part.solid);
        }
    }
    if (frame.parts.size() > 4096)  // answers for textures long gone go with the rest
        frame.parts.clear();
    frame.parts.emplace(PartKey{serial, src}, part);
    return part;
}

// The logical rectangle of `dst` that the texels `t` of the copied part `src` land on.
static void part_on_screen(const DrawCommand &c, const SDL_Rect &t, float *x0, float *y0, float *x1, float *y1)
{
    float sx = c.dst.w / (float)c.src.w, sy = c.dst.h / (float)c.src.h;
    *x0 = c.dst.x + (float)(t.x - c.src.x) * sx;
    *x1 = c.dst.x + (float)(t.x + t.w - c.src.x) * sx;
    *y0 = c.dst.y + (float)(t.y - c.src.y) * sy;
    *y1 = c.dst.y + (float)(t.y + t.h - c.src.y) * sy;
}

// The logical pixels on which a command's own pixels replace what was there, whatever that
// was: an opaque fill, or a plain copy of solid texels at full alpha, a pixel narrower all
// round. Empty for anything else.
static SDL_Rect command_solid(const DrawCommand &c)
{
    SDL_Rect solid = {0, 0, 0, 0};
    if (c.colour >> 24 != 255 || !(c.blend == SDL_BLENDMODE_BLEND || c.blend == SDL_BLENDMODE_NONE))
        return solid;
    if (c.kind == DRAW_FILL) {
        solid = SDL_Rect{(int)c.dst.x, (int)c.dst.y, (int)c.dst.w, (int)c.dst.h};
    } else if (c.kind == DRAW_COPY && c.src.w > 0 && c.src.h > 0) {
        Part part = texture_part(c.serial, c.src);
        if (part.solid.w <= 0 || part.solid.h <= 0)
            return solid;
        float x0, y0, x1, y1;
        part_on_screen(c, part.solid, &x0, &y0, &x1, &y1);
        solid = rect_between(coord_ceil(x0) + 1, coord_ceil(y0) + 1, coord_floor(x1) - 1, coord_floor(y1) - 1);
    } else {
        return solid;
    }
    SDL_Rect out = {0, 0, 0, 0};
    if (c.clipped && !rect_overlap(solid, c.clip, &solid))
        return out;
    if (solid.w > 0 && solid.h > 0)
        rect_overlap(solid, SCREEN, &out);
    return out;
}

// The logical pixels a command may change, within its clip and the screen. Generous by a
// pixel or two: filtering, rounding of float positions and a turned copy's corners.
static SDL_Rect command_box(const DrawCommand &c)
{
    SDL_Rect box = SCREEN;
    const SDL_FRect &d = c.dst;
    switch (c.kind) {
    case DRAW_FILL:
        box = SDL_Rect{(int)d.x, (int)d.y, (int)d.w, (int)d.h};
        break;
    case DRAW_COPY:
    case DRAW_TURNED: {
        // Where the visible texels land: only blending textures leave the rest unchanged.
        SDL_Rect part = c.src;
        if (c.blend == SDL_BLENDMODE_BLEND || c.blend == SDL_BLENDMODE_ADD)
            part = texture_part(c.serial, c.src).visible;
        if (part.w <= 0 || part.h <= 0 || c.src.w <= 0 || c.src.h <= 0)
            return SDL_Rect{0, 0, 0, 0};
        float x0, y0, x1, y1;
        part_on_screen(c, part, &x0, &y0, &x1, &y1);
        if (c.kind == DRAW_COPY) {
            box = rect_between(coord_floor(x0) - 1, coord_floor(y0) - 1, coord_ceil(x1) + 1, coord_ceil(y1) + 1);
            break;
        }
        if (c.flip & SDL_FLIP_HORIZONTAL) {
            float m0 = 2 * d.x + d.w - x1, m1 = 2 * d.x + d.w - x0;
            x0 = m0;
            x1 = m1;
        }
        if (c.flip & SDL_FLIP_VERTICAL) {
            float m0 = 2 * d.y + d.h - y1, m1 = 2 * d.y + d.h - y0;
            y0 = m0;
            y1 = m1;
        }
        // The corners turned either way about the square's centre, so the sense of the turn
        // does not matter.
        float cx = d.x + 0.5f * d.w, cy = d.y + 0.5f * d.h;
        float a = c.angle * 3.14159265f / 180.0f, cs = fabsf(cosf(a)), sn = fabsf(sinf(a));
        float hx = 0.5f * (x1 - x0), hy = 0.5f * (y1 - y0), mx = 0.5f * (x0 + x1) - cx, my = 0.5f * (y0 + y1) - cy;
        float ex = hx * cs + hy * sn, ey = hx * sn + hy * cs;  // half extents of the turned part
        float px = fabsf(mx * cs) + fabsf(my * sn), py = fabsf(mx * sn) + fabsf(my * cs);  // its centre may swing
        box = rect_between(coord_floor(cx - px - ex) - 2, coord_floor(cy - py - ey) - 2, coord_ceil(cx + px + ex) + 2,
                           coord_ceil(cy + py + ey) + 2);
        break;
    }
    case DRAW_LINE: {
        float half = 0.5f * fabsf(c.angle) + 1;
        box = rect_between(coord_floor(fminf(d.x, d.w) - half), coord_floor(fminf(d.y, d.h) - half),
                           coord_ceil(fmaxf(d.x, d.w) + half), coord_ceil(fmaxf(d.y, d.h) + half));
        break;
    }
    default:
        break;
    }
    SDL_Rect out = {0, 0, 0, 0};
    if (c.clipped && !rect_overlap(box, c.clip, &box))
        return out;
    rect_overlap(box, SCREEN, &out);
    return out;
}

// ============================================================================ drawing a command

static void draw_colour(SDL_Renderer *r, uint32_t c)
{
    SDL_SetRenderDrawColor(r, c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff, c >> 24);
}

// Colour and alpha modulation for one copy; a texture is left white and opaque afterwards.
static void modulate(SDL_Texture *t, uint32_t c)
{
    SDL_SetTextureColorMod(t, c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
    SDL_SetTextureAlphaMod(t, c >> 24);
}
static void unmodulate(SDL_Texture *t, uint32_t c)
{
    if (c != 0xffffffffu) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
}

// SDL's software renderer draws a scaled copy by stretching the texture's part into a
// scratch surface of the drawn size and blitting that 1:1 with the modulation and blend
// mode; a turned copy stretches into an ARGB scratch surface and turns that. The stretch is
// the slow half, and it depends only on the texture, the part and the size, so it is made
// once into a texture of that size, the same way (no blending, no modulation), and drawn
// 1:1 as the scratch surface would be: the same pixels, also under a clip. Null when there
// is nothing to gain (a copy that is not scaled) or the texture's content is unknown.
static SDL_Texture *stretched_copy(SDL_Renderer *r, const DrawCommand &c)
{
    int w = (int)c.dst.w, h = (int)c.dst.h;
    if (!c.texture || c.serial == 0 || w <= 0 || h <= 0 || w > 4096 || h > 4096)
        return nullptr;
    if (c.kind == DRAW_COPY && c.src.w == w && c.src.h == h)
        return nullptr;
    StretchKey key = {c.serial, c.kind == DRAW_COPY ? (uint32_t)SDL_PIXELFORMAT_ABGR8888 : (uint32_t)SDL_PIXELFORMAT_ARGB8888,
                      c.src, w, h};
    auto found = frame.stretched.find(key);
    if (found != frame.stretched.end()) {
        found->second.last_used = frame.frames_drawn;
        return found->second.texture;
    }
    SDL_Texture *t = SDL_CreateTexture(r, key.format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t)
        return nullptr;
    SDL_ScaleMode mode;
    if (SDL_GetTextureScaleMode(c.texture, &mode) == 0)
        SDL_SetTextureScaleMode(t, mode);
    SDL_BlendMode blend;
    Uint8 cr, cg, cb, ca;
    SDL_GetTextureBlendMode(c.texture, &blend);
    SDL_GetTextureColorMod(c.texture, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(c.texture, &ca);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture, 255);
    SDL_Texture *target = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, t);
    SDL_Rect to = {0, 0, w, h};
    SDL_RenderCopy(r, c.texture, &c.src, &to);
    SDL_SetRenderTarget(r, target);
    SDL_SetTextureBlendMode(c.texture, blend);
    SDL_SetTextureColorMod(c.texture, cr, cg, cb);
    SDL_SetTextureAlphaMod(c.texture, ca);
    size_t bytes = (size_t)w * h * 4;
    frame.stretched.emplace(key, Stretched{t, frame.frames_drawn, bytes});
    frame.stretched_bytes += bytes;
    return t;
}

// In a GL renderer a copy costs by the pixels of its whole rectangle, also where its texels
// are wholly transparent, as the clear margins of the piece images and sprites are. Where the
// window shows the logical area 1:1, a blending copy is cut to its visible texels (and the
// texel beyond, which the filter reads): outside them it blends nothing into the screen.
// Only the rounding of the texture coordinates moves, a level in a few pixels. SDL's
// software renderer, whose scaled copies depend on the part's size, gets every copy whole.
static bool cropping = false;

// The visible part of a blending copy and where it lands; false when it is all of it.
static bool cropped_copy(const DrawCommand &c, SDL_Rect *visible, SDL_FRect *dst)
{
    if (!(c.blend == SDL_BLENDMODE_BLEND || c.blend == SDL_BLENDMODE_ADD) || c.serial == 0 || c.src.w <= 0 ||
        c.src.h <= 0)
        return false;
    *visible = texture_part(c.serial, c.src).visible;
    if (memcmp(visible, &c.src, sizeof *visible) == 0)
        return false;
    if (visible->w > 0 && visible->h > 0) {
        float x0, y0, x1, y1;
        part_on_screen(c, *visible, &x0, &y0, &x1, &y1);
        *dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    }
    return true;
}

// Issues the command to the renderer; `stretch` draws scaled copies from stretched_copy.
static void command_issue(SDL_Renderer *r, const DrawCommand &c, bool stretch)
{
    switch (c.kind) {
    case DRAW_CLEAR:
        draw_colour(r, c.colour);
        SDL_RenderClear(r);
        break;
    case DRAW_FILL: {
        SDL_SetRenderDrawBlendMode(r, (SDL_BlendMode)c.blend);
        draw_colour(r, c.colour);
        SDL_Rect rect = {(int)c.dst.x, (int)c.dst.y, (int)c.dst.w, (int)c.dst.h};
        SDL_RenderFillRect(r, &rect);
        break;
    }
    case DRAW_COPY:
    case DRAW_TURNED: {
        if (!c.texture)
            break;
        SDL_Texture *t = c.texture;
        const SDL_Rect *src = &c.src;
        if (stretch) {
            if (SDL_Texture *s = stretched_copy(r, c)) {
                t = s;
                src = nullptr;
                SDL_SetTextureBlendMode(t, (SDL_BlendMode)c.blend);
            }
        }
        SDL_FRect dst = c.dst;
        SDL_Rect visible;
        if (cropping && c.kind == DRAW_COPY && t == c.texture && cropped_copy(c, &visible, &dst)) {
            if (visible.w <= 0 || visible.h <= 0)
                break;  // not a texel shows
            src = &visible;
        }
        modulate(t, c.colour);
        if (c.kind == DRAW_COPY)
            SDL_RenderCopyF(r, t, src, &dst);
        else
            SDL_RenderCopyExF(r, t, src, &c.dst, (double)c.angle, nullptr, (SDL_RendererFlip)c.flip);
        unmodulate(t, c.colour);
        break;
    }
    case DRAW_LINE: {
        float x1 = c.dst.x, y1 = c.dst.y, x2 = c.dst.w, y2 = c.dst.h, width = c.angle;
        float dx = x2 - x1, dy = y2 - y1;
        float length = sqrtf(dx * dx + dy * dy);
        float l = length > 0.01f ? length : 0.01f;  // a zero-length line collapses instead of dividing by 0
        float nx = -dy / l * width * 0.5f, ny = dx / l * width * 0.5f;
        SDL_Color col = {(Uint8)(c.colour & 0xff), (Uint8)((c.colour >> 8) & 0xff), (Uint8)((c.colour >> 16) & 0xff),
                         (Uint8)(c.colour >> 24)};
        SDL_Vertex v[4] = {
            {{x1 + nx, y1 + ny}, col, {0, 0}},
            {{x1 - nx, y1 - ny}, col, {0, 0}},
            {{x2 - nx, y2 - ny}, col, {0, 0}},
            {{x2 + nx, y2 + ny}, col, {0, 0}},
        };
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, c.texture, v, 4, indices, 6);
        break;
    }
    default:
        break;
    }
}

static void layer_drop();

// ============================================================================ recording

void frame_draw(const DrawCommand &command)
{
    if (!frame.recording) {
        if (SDL_Renderer *r = shared_renderer())
            command_issue(r, command, false);
        return;
    }
    frame.commands++;
    DrawCommand c = command;
    c.clipped = frame.clipped;
    c.clip = frame.clipped ? frame.clip : SDL_Rect{0, 0, 0, 0};
    c.box = command_box(c);
    frame.next.push_back(c);
    frame.next_hash.push_back(command_hash(c));
}

void frame_clip(const SDL_Rect *rect)
{
    frame.clipped = rect != nullptr;
    frame.clip = rect ? *rect : SDL_Rect{0, 0, 0, 0};
    if (!frame.recording)
        if (SDL_Renderer *r = shared_renderer())
            SDL_RenderSetClipRect(r, rect);
}

void frame_texture_replaced(SDL_Texture *texture, SDL_Texture *replacement)
{
    if (!frame.recording || !texture)
        return;
    for (size_t k = 0; k < frame.next.size(); k++) {
        DrawCommand &c = frame.next[k];
        if (c.texture != texture)
            continue;
        c.texture = replacement;
        c.serial = texture_serial(replacement);
        if (!replacement)
            c.kind = DRAW_FILL, c.colour = 0, c.blend = SDL_BLENDMODE_BLEND;  // draws nothing
        c.box = command_box(c);
        frame.next_hash[k] = command_hash(c);
    }
}

// Textures of an earlier renderer went with it: forget them, and everything learnt of it.
static void frame_forget_stale()
{
    if (frame.generation == image_generation())
        return;
    frame.stretched.clear();
    frame.stretched_bytes = 0;
    frame.parts.clear();
    frame.layer = Layer{nullptr, {}, {}};
    frame.still = 0;
    frame.shown.clear();
    frame.shown_hash.clear();
    frame.whole = true;
    frame.kept = -1;
    frame.generation = image_generation();
    SDL_RendererInfo info;
    frame.software = shared_renderer() && SDL_GetRendererInfo(shared_renderer(), &info) == 0 &&
                     (info.flags & SDL_RENDERER_SOFTWARE);
}

void frame_begin(int start)
{
    assert(!frame.recording && "frame_begin twice without frame_show");
    frame_forget_stale();
    frame.recording = true;
    frame.start = start;
    frame.clipped = false;
    frame.next.clear();
    frame.next_hash.clear();
    if (start == FRAME_CLEARED) {
        DrawCommand clear = {};
        clear.kind = DRAW_CLEAR;
        clear.colour = 0xff000000u;
        frame_draw(clear);
    }
}

void frame_invalidate(int loss)
{
    frame.whole = true;
    if (loss & FRAME_LOST_TARGETS) {
        for (auto &entry : frame.stretched)
            SDL_DestroyTexture(entry.second.texture);
        frame.stretched.clear();
        frame.stretched_bytes = 0;
        layer_drop();
        frame.kept = -1;
    }
}

// ============================================================================ what changed

static long union_growth(const SDL_Rect &a, const SDL_Rect &b)
{
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return (long)u.w * u.h - (long)a.w * a.h - (long)b.w * b.h;
}

// Adds a changed box to the rectangles, joining it with those it overlaps or nearly fills a
// rectangle with, and merging the two that grow least once there are too many.
static void damage_add(std::vector<SDL_Rect> &rects, SDL_Rect box)
{
    if (box.w <= 0 || box.h <= 0)
        return;
    for (size_t i = 0; i < rects.size();) {
        if (rect_overlap(rect_grow(rects[i], 1), box, nullptr) || union_growth(rects[i], box) < MERGE_SLACK) {
            SDL_UnionRect(&rects[i], &box, &box);
            rects.erase(rects.begin() + (long)i);
            i = 0;
        } else {
            i++;
        }
    }
    rects.push_back(box);
    while (rects.size() > (size_t)MAX_RECTS) {
        size_t best_a = 0, best_b = 1;
        long best = -1;
        for (size_t a = 0; a < rects.size(); a++)
            for (size_t b = a + 1; b < rects.size(); b++) {
                long growth = union_growth(rects[a], rects[b]);
                if (best < 0 || growth < best) {
                    best = growth;
                    best_a = a;
                    best_b = b;
                }
            }
        SDL_Rect u;
        SDL_UnionRect(&rects[best_a], &rects[best_b], &u);
        rects.erase(rects.begin() + (long)best_b);
        rects.erase(rects.begin() + (long)best_a);
        damage_add(rects, u);
    }
}

// A command of the shown frame (`in_new` false) or of the new one that the other lacks.
struct Change {
    bool in_new;
    size_t index;
};

// The commands of the shown frame and of the new one that are not in both, in the same
// order, and which are: outside their boxes every pixel is reached by the same commands in
// the same order in both frames, so it is the same. Walks both lists together and, after a
// difference, looks a little ahead for the nearest pair that match again. False when so
// much changed that the frame is better drawn whole.
static bool frame_changes(std::vector<Change> &changes, std::vector<uint8_t> &matched_a, std::vector<uint8_t> &matched_b)
{
    const std::vector<DrawCommand> &a = frame.shown, &b = frame.next;
    const std::vector<uint64_t> &ha = frame.shown_hash, &hb = frame.next_hash;
    size_t i = 0, j = 0, na = a.size(), nb = b.size();
    matched_a.assign(na, 0);
    matched_b.assign(nb, 0);
    while (i < na && j < nb) {
        if (command_equal(a[i], ha[i], b[j], hb[j])) {
            matched_a[i++] = 1;
            matched_b[j++] = 1;
            continue;
        }
        size_t skip_a = 1, skip_b = 1;
        bool found = false;
        for (size_t d = 1; d <= (size_t)LOOKAHEAD && !found; d++)
            for (size_t s = 0; s <= d && !found; s++)
                if (i + s < na && j + d - s < nb && command_equal(a[i + s], ha[i + s], b[j + d - s], hb[j + d - s])) {
                    skip_a = s;
                    skip_b = d - s;
                    found = true;
                }
        for (size_t k = 0; k < skip_a; k++)
            changes.push_back(Change{false, i + k});
        for (size_t k = 0; k < skip_b; k++)
            changes.push_back(Change{true, j + k});
        i += skip_a;
        j += skip_b;
        if (changes.size() > (size_t)MAX_CHANGES)
            return false;
    }
    for (; i < na; i++)
        changes.push_back(Change{false, i});
    for (; j < nb; j++)
        changes.push_back(Change{true, j});
    return changes.size() <= (size_t)MAX_CHANGES;
}

// `box` without `cut`: up to four rectangles, added to `out`.
static void rect_subtract(const SDL_Rect &box, const SDL_Rect &cut, std::vector<SDL_Rect> &out)
{
    SDL_Rect in;
    if (!rect_overlap(box, cut, &in)) {
        out.push_back(box);
        return;
    }
    int bx1 = box.x + box.w, by1 = box.y + box.h, ix1 = in.x + in.w, iy1 = in.y + in.h;
    if (in.y > box.y)
        out.push_back(SDL_Rect{box.x, box.y, box.w, in.y - box.y});
    if (iy1 < by1)
        out.push_back(SDL_Rect{box.x, iy1, box.w, by1 - iy1});
    if (in.x > box.x)
        out.push_back(SDL_Rect{box.x, in.y, in.x - box.x, in.h});
    if (ix1 < bx1)
        out.push_back(SDL_Rect{ix1, in.y, bx1 - ix1, in.h});
}

// The screen a changed command's box covers, less what commands that come later in its frame
// and are in both frames cover solidly: there the later command decides the pixel alike in
// both frames (and any later change that reaches it brings a box of its own).
struct Occluder {
    size_t index;
    SDL_Rect solid;
};
static void change_uncovered(const SDL_Rect &box, size_t index, const std::vector<Occluder> &later,
                             std::vector<SDL_Rect> &pieces)
{
    pieces.assign(1, box);
    std::vector<SDL_Rect> cut;
    auto first = std::upper_bound(later.begin(), later.end(), index,
                                  [](size_t i, const Occluder &o) { return i < o.index; });
    for (auto o = first; o != later.end() && !pieces.empty(); ++o) {
        cut.clear();
        for (const SDL_Rect &p : pieces)
            rect_subtract(p, o->solid, cut);
        if (cut.size() > MAX_PIECES_LEFT)
            return;  // cut too fine to be worth it: keep what there is
        pieces.swap(cut);
    }
}

// The commands of a frame that are in both frames and cover part of `near` solidly.
static void occluders_of(const std::vector<DrawCommand> &list, const std::vector<uint8_t> &matched,
                         const SDL_Rect &near, std::vector<Occluder> &out)
{
    out.clear();
    for (size_t k = 0; k < list.size(); k++)
        if (matched[k] && rect_overlap(list[k].box, near, nullptr)) {
            SDL_Rect solid = command_solid(list[k]);
            if (solid.w > 0 && solid.h > 0)
                out.push_back(Occluder{k, solid});
        }
}

// ============================================================================ drawing a frame

static void issue_clipped(SDL_Renderer *r, const DrawCommand &c, bool stretch, bool *clipped, SDL_Rect *clip,
                          bool want, const SDL_Rect &rect)
{
    if (want != *clipped || (want && memcmp(&rect, clip, sizeof rect) != 0)) {
        SDL_RenderSetClipRect(r, want ? &rect : nullptr);
        *clipped = want;
        *clip = rect;
    }
    command_issue(r, c, stretch);
}

// Commands [from, to) of `list`, each with its own clip.
static void draw_commands(SDL_Renderer *r, const std::vector<DrawCommand> &list, size_t from, size_t to, bool stretch)
{
    bool clipped = false;
    SDL_Rect clip = {0, 0, 0, 0};
    for (size_t k = from; k < to; k++)
        issue_clipped(r, list[k], stretch, &clipped, &clip, list[k].clipped != 0, list[k].clip);
    if (clipped)
        SDL_RenderSetClipRect(r, nullptr);
}

// The first `from` commands come from the layer when it holds them (from > 0).
static void frame_draw_whole(SDL_Renderer *r, bool stretch, size_t from)
{
    if (from > 0)
        SDL_RenderCopy(r, frame.layer.texture, &SCREEN, &SCREEN);
    draw_commands(r, frame.next, from, frame.next.size(), stretch);
    frame.drawn.assign(1, SCREEN);
}

// Draws each rectangle again from the clear (or the layer) up. The renderer's clip is the
// rectangle, but when the window is scaled SDL rounds a clip to whole window pixels, which
// can reach up to a pixel past it: so the clear and the choice of commands reach `margin`
// further.
static void frame_draw_rects(SDL_Renderer *r, const std::vector<SDL_Rect> &rects, int margin, bool stretch,
                             size_t from)
{
    DrawCommand clear = {};
    clear.kind = DRAW_FILL;
    clear.blend = SDL_BLENDMODE_NONE;
    clear.colour = frame.next[0].colour;
    size_t first = from > 0 ? from : 1;
    for (const SDL_Rect &rect : rects) {
        SDL_Rect reach = rect_grow(rect, margin);
        if (stretch)  // make the stretched copies first: switching targets in between would flush
            for (size_t k = first; k < frame.next.size(); k++)
                if (rect_overlap(frame.next[k].box, reach, nullptr))
                    stretched_copy(r, frame.next[k]);
        bool clipped = false;
        SDL_Rect clip = {0, 0, 0, 0};
        SDL_Rect under;
        if (from > 0 && rect_overlap(reach, SCREEN, &under)) {
            SDL_RenderSetClipRect(r, &rect);
            clipped = true;
            clip = rect;
            SDL_RenderCopy(r, frame.layer.texture, &under, &under);
        } else {
            clear.dst = SDL_FRect{(float)reach.x, (float)reach.y, (float)reach.w, (float)reach.h};
            issue_clipped(r, clear, false, &clipped, &clip, true, rect);
        }
        for (size_t k = first; k < frame.next.size(); k++) {
            const DrawCommand &c = frame.next[k];
            if (!rect_overlap(c.box, reach, nullptr))
                continue;
            SDL_Rect within = rect;
            if (c.clipped && !rect_overlap(c.clip, rect, &within))
                continue;
            issue_clipped(r, c, stretch, &clipped, &clip, true, within);
        }
        SDL_RenderSetClipRect(r, nullptr);
    }
    frame.drawn = rects;
}

// ============================================================================ the layer

// The first commands of a frame, when several frames in a row begin with them and they cost
// more than copying a screen, are drawn once into a layer the screen's size: a frame then
// starts from a copy of the layer. The layer holds the cleared screen with those commands
// drawn on it, every pixel opaque, and is copied 1:1 without blending, so the pixels are the
// same as drawing those commands. Only where the screen is the logical area 1:1.
static void layer_drop()
{
    if (frame.layer.texture)
        SDL_DestroyTexture(frame.layer.texture);
    frame.layer.texture = nullptr;
    frame.layer.commands.clear();
    frame.layer.hash.clear();
}

static size_t common_prefix(const std::vector<DrawCommand> &a, const std::vector<uint64_t> &ha,
                            const std::vector<DrawCommand> &b, const std::vector<uint64_t> &hb)
{
    size_t n = 0;
    while (n < a.size() && n < b.size() && command_equal(a[n], ha[n], b[n], hb[n]))
        n++;
    return n;
}

// How many of the new frame's first commands the layer holds, after making it again when it
// holds others and the frame's beginning has kept still for three frames; 0 for no layer.
static size_t layer_prepare(SDL_Renderer *r, bool allowed, bool stretch, size_t still)
{
    if (!allowed) {
        layer_drop();
        return 0;
    }
    size_t held = frame.layer.commands.size();
    if (held > 0 && held < frame.next.size() &&
        common_prefix(frame.layer.commands, frame.layer.hash, frame.next, frame.next_hash) == held)
        return held;
    if (still < 2 || still >= frame.next.size())
        return 0;
    long cost = 0;
    for (size_t k = 0; k < still; k++)
        cost += (long)frame.next[k].box.w * frame.next[k].box.h;
    if (cost < (long)LAYER_WORTH * SCREEN_WIDTH * SCREEN_HEIGHT)
        return 0;
    if (!frame.layer.texture) {
        frame.layer.texture =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, SCREEN_WIDTH, SCREEN_HEIGHT);
        if (!frame.layer.texture)
            return 0;
        SDL_SetTextureBlendMode(frame.layer.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(frame.layer.texture, SDL_ScaleModeNearest);
    }
    if (stretch)
        for (size_t k = 0; k < still; k++)
            stretched_copy(r, frame.next[k]);
    SDL_SetRenderTarget(r, frame.layer.texture);
    draw_commands(r, frame.next, 0, still, stretch);
    SDL_SetRenderTarget(r, nullptr);
    frame.layer.commands.assign(frame.next.begin(), frame.next.begin() + (long)still);
    frame.layer.hash.assign(frame.next_hash.begin(), frame.next_hash.begin() + (long)still);
    return still;
}

// ============================================================================ showing a frame

// Presents a black frame and then a dark grey one and reads the screen back: a screen that
// keeps its pixels shows the grey one. One that hands out another buffer (a page flip, a
// chain of buffers) does not, and is then drawn whole every time something changed.
static int screen_keeps_pixels(SDL_Renderer *r)
{
    if (!SDL_RenderGetWindow(r))
        return 1;  // a canvas of the game's own
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0)
        return 0;
    draw_colour(r, 0xff000000u);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    draw_colour(r, 0xff010203u);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    std::vector<Uint32> pixels((size_t)w * h, 0);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 4 * w) != 0)
        return 0;
    for (int k = 0; k < 4 && k < w; k++)
        if ((pixels[(size_t)k] & 0xffffff) != 0x030201)
            return 0;
    return 1;
}

static void stretched_sweep()
{
    bool over = frame.stretched_bytes > STRETCH_BUDGET;
    if (!over && frame.frames_drawn % 64 != 0)
        return;
    for (auto it = frame.stretched.begin(); it != frame.stretched.end();) {
        uint64_t unused = frame.frames_drawn - it->second.last_used;
        if (unused > STRETCH_UNUSED || (over && unused > 0)) {
            SDL_DestroyTexture(it->second.texture);
            frame.stretched_bytes -= it->second.bytes;
            it = frame.stretched.erase(it);
        } else {
            ++it;
        }
    }
}

// The rectangles to draw again, or false when the frame is better drawn whole.
static bool frame_damage(std::vector<SDL_Rect> &rects, int margin)
{
    std::vector<Change> changes;
    std::vector<uint8_t> matched_a, matched_b;
    if (!frame_changes(changes, matched_a, matched_b))
        return false;
    std::vector<Occluder> later_a, later_b;
    bool occlude = changes.size() <= (size_t)MAX_OCCLUDED;
    if (occlude) {
        SDL_Rect near = {0, 0, 0, 0};
        for (const Change &c : changes) {
            const SDL_Rect &box = c.in_new ? frame.next[c.index].box : frame.shown[c.index].box;
            if (box.w > 0 && box.h > 0) {
                if (near.w > 0)
                    SDL_UnionRect(&near, &box, &near);
                else
                    near = box;
            }
        }
        occluders_of(frame.shown, matched_a, near, later_a);
        occluders_of(frame.next, matched_b, near, later_b);
    }
    std::vector<SDL_Rect> pieces;
    for (const Change &c : changes) {
        const SDL_Rect &box = c.in_new ? frame.next[c.index].box : frame.shown[c.index].box;
        if (box.w <= 0 || box.h <= 0)
            continue;
        if (occlude)
            change_uncovered(box, c.index, c.in_new ? later_b : later_a, pieces);
        else
            pieces.assign(1, box);
        for (const SDL_Rect &p : pieces) {
            SDL_Rect grown;
            if (p.w > 0 && p.h > 0 && rect_overlap(rect_grow(p, margin), SCREEN, &grown))
                damage_add(rects, grown);
        }
    }
    // A command with a clip of its own is drawn with that clip whole, as in a whole frame:
    // SDL rounds a clip to window pixels, and a part of the clip could round differently.
    for (bool grew = true; grew;) {
        grew = false;
        for (const DrawCommand &c : frame.next) {
            if (!c.clipped)
                continue;
            for (size_t k = 0; k < rects.size() && !grew; k++) {
                SDL_Rect u;
                if (!rect_overlap(c.box, rect_grow(rects[k], margin), nullptr))
                    continue;
                SDL_UnionRect(&rects[k], &c.clip, &u);
                if (memcmp(&u, &rects[k], sizeof u) != 0) {
                    rects.erase(rects.begin() + (long)k);
                    damage_add(rects, u);
                    grew = true;
                }
            }
        }
    }
    long area = 0;
    for (const SDL_Rect &rect : rects)
        area += (long)rect.w * rect.h;
    return area * 100 <= (long)SCREEN_WIDTH * SCREEN_HEIGHT * WHOLE_PERCENT;
}

bool frame_show()
{
    assert(frame.recording && "frame_show without frame_begin");
    frame.recording = false;
    frame.clipped = false;
    SDL_Renderer *r = shared_renderer();
    if (!r) {
        frame.next.clear();
        frame.next_hash.clear();
        return false;
    }

    SDL_Window *window = SDL_RenderGetWindow(r);
    bool full_screen = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    if (window && frame.kept >= 0 && full_screen != frame.kept_full_screen)
        frame.kept = -1;  // a full-screen window may be shown another way
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    if (ow != frame.output_w || oh != frame.output_h)
        frame.whole = true;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    SDL_Rect viewport;
    SDL_RenderGetViewport(r, &viewport);
    bool one_to_one = sx == 1.0f && sy == 1.0f && viewport.x == 0 && viewport.y == 0;
    bool stretch = frame.software && one_to_one;  // only there is the 1:1 blit the same pixels
    float scale = sx < sy ? sx : sy;
    int margin = 2 + (scale > 0 ? (int)ceilf(2.0f / scale) : 2);

    bool cleared = frame.start == FRAME_CLEARED;
    size_t still = cleared ? common_prefix(frame.shown, frame.shown_hash, frame.next, frame.next_hash) : 0;
    std::vector<SDL_Rect> rects;
    bool whole = frame.whole || !cleared || frame.shown.empty() || frame.shown[0].kind != DRAW_CLEAR ||
                 (frame.software && !one_to_one) || !frame_damage(rects, margin);
    if (!whole && rects.empty()) {  // the frame on the screen already
        frame.shown.swap(frame.next);
        frame.shown_hash.swap(frame.next_hash);
        return false;
    }
    if (!whole && frame.kept < 0) {
        frame.kept = screen_keeps_pixels(r);
        frame.kept_full_screen = full_screen;
        whole = window != nullptr;  // the probe left its grey on the screen
    }
    if (frame.kept == 0)
        whole = true;

    frame.frames_drawn++;
    bool layered = cleared && one_to_one && ow == SCREEN_WIDTH && oh == SCREEN_HEIGHT && SDL_RenderTargetSupported(r);
    cropping = !frame.software && one_to_one;
    size_t from = layer_prepare(r, layered, stretch, still < frame.still ? still : frame.still);
    if (whole)
        frame_draw_whole(r, stretch, from);
    else
        frame_draw_rects(r, rects, margin, stretch, from);
    cropping = false;
    frame.parts_drawn = !whole && one_to_one && !frame.software;
    frame.still = still;
    frame.shown.swap(frame.next);
    frame.shown_hash.swap(frame.next_hash);
    frame.whole = !cleared;  // a frame drawn over the unknown is no base for the next one
    frame.output_w = ow;
    frame.output_h = oh;
    stretched_sweep();
    return true;
}

// ============================================================================ presenting

// Copying just the redrawn rectangles to the window (GLX_MESA_copy_sub_buffer) crashed in
// Xlib under load when the GLX entry points were looked up through SDL (the display pointer
// it handed back was not always valid), so every frame is presented whole.
void frame_present(SDL_Renderer *r)
{
    SDL_RenderPresent(r);
}

int frame_last_drawn(ScreenRect *out, int max)
{
    int n = (int)frame.drawn.size();
    for (int k = 0; k < n && k < max; k++)
        out[k] = ScreenRect{frame.drawn[k].x, frame.drawn[k].y, frame.drawn[k].w, frame.drawn[k].h};
    return n;
}
