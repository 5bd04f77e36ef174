// gfx_local.h -- what the files of the graphics module share: how the sprite sheet is cut
// into textures, and one renderer call as the drawing primitives hand it to the frame recorder
//
// Only src/gfx/*.cpp (and their tests) include this.

#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

// The soft white glow dot, sprite 11 of the sheet: a 64 x 64 cell whose top-left corner is
// at (384, 768). draw_glow copies it from a texture of its own (the whole sheet a second time
// would be 9 MB for these 16 kB).
constexpr int GLOW_DOT_X = 384;
constexpr int GLOW_DOT_Y = 768;
constexpr int GLOW_DOT_SIZE = 64;

// The sheet's two upper rows of cells (pixel rows 0..767) are one texture; of its third row,
// which holds only the mid-jump cell and the glow dot, the 448 x 384 pixels at (0, 768) are
// another, so the empty rest of that row takes no texture memory. The mid-jump cell is a part
// of that texture, never all of it, as every cell is of the whole sheet: SDL's software
// renderer copies a whole texture mirrored and unscaled by a path that rounds its blending
// otherwise, one level off.
constexpr int SHEET_UPPER_HEIGHT = 768;
constexpr int SHEET_LOWER_WIDTH = 448;
constexpr int SHEET_LOWER_HEIGHT = 384;

// ---- the frame recorder (frame.cpp)

enum DrawKind : uint8_t {
    DRAW_CLEAR,   // the whole screen in `colour`
    DRAW_FILL,    // the integer rectangle `dst` in `colour`
    DRAW_COPY,    // `src` of the texture into `dst`
    DRAW_TURNED,  // the same, turned by `angle` degrees about the centre or mirrored (`flip`)
    DRAW_LINE,    // a band `angle` wide from (dst.x, dst.y) to (dst.w, dst.h) in `colour`
};

// Everything one renderer call depends on, so that two equal commands draw the same pixels
// wherever they stand in a frame. The fields are laid out without padding: two commands are
// equal when their bytes are.
struct DrawCommand {
    SDL_Texture *texture;  // null for clears, fills and lines without the white texture
    uint32_t serial;       // the texture's content (texture_serial); 0 for none or unknown
    uint32_t colour;       // a fill's or line's colour, a copy's modulation; 0xAABBGGRR
    uint8_t kind;          // DrawKind
    uint8_t blend;         // the fill's blend mode, or the texture's when it was drawn
    uint8_t flip;          // SDL_RendererFlip of a turned copy
    uint8_t clipped;       // 1 while `clip` limits drawing
    float angle;           // a turned copy's degrees clockwise; a line's width
    SDL_Rect src;          // texture pixels, within the texture
    SDL_FRect dst;         // logical pixels
    SDL_Rect clip;         // logical pixels; only with `clipped`
    SDL_Rect box;          // logical pixels the command may change, within the clip
};
static_assert(sizeof(DrawCommand) == 88, "DrawCommand must have no padding: commands are compared bytewise");

// Draws the command now, or notes it when a frame is being recorded (frame.h).
void frame_draw(const DrawCommand &command);

// The clip rectangle in force for the commands that follow; null for none.
void frame_clip(const SDL_Rect *rect);

// Notes which 8 x 8 blocks of a new texture's pixels (RGBA, pitch 4 * width) are wholly
// transparent and which wholly opaque, so that a copy of a part of it counts as changing only
// the screen under its visible pixels, and as hiding what lies under its opaque ones.
void frame_note_opacity(uint32_t serial, const unsigned char *pixels, int width, int height);

// The same for a picture of width x height (RGBA, `pitch` bytes a row) put into a texture of
// texture_width x texture_height at (x, y), both multiples of 8, so that the blocks it notes
// are its own. The rest of such a texture counts as transparent until a picture is noted
// there. Note every part before the texture is first drawn.
void frame_note_opacity_part(uint32_t serial, int texture_width, int texture_height, int x, int y,
                             const unsigned char *pixels, size_t pitch, int width, int height);

// Forgets what frame_note_opacity and frame_note_opacity_part noted of a texture that goes.
void frame_forget_opacity(uint32_t serial);

// Call before destroying a texture that a frame being recorded may have drawn: its commands
// draw from `replacement` instead, which must show the same pixels where they copy from
// (null: they draw nothing).
void frame_texture_replaced(SDL_Texture *texture, SDL_Texture *replacement);
