// draw.cpp -- rectangles, bands, mascot sprites, glow dots, thick lines and the title pictures
//
// Each primitive hands one complete renderer call to the frame recorder, which draws it at
// once or notes it for the frame being recorded (frame.cpp).

#include "gfx/draw.h"

#include <SDL.h>

#include <cassert>

#include "core/screen.h"
#include "gfx/gfx_local.h"
#include "gfx/images.h"

struct SpriteRect {
    int16_t x, y, w, h;  // pixels of the 2048 x 1152 sprite sheet
};

// 0..10 are 384 x 384 cells of the mascot in rows of five; 11 is the glow dot.
static const SpriteRect sprite_rects[SPRITE_COUNT] = {
    {0, 0, 384, 384},      // 0 standing, facing the viewer
    {384, 0, 384, 384},    // 1 standing, eyes closed (blink)
    {768, 0, 384, 384},    // 2 cheering, arms up, first frame
    {1152, 0, 384, 384},   // 3 cheering, arms wide, second frame
    {1536, 0, 384, 384},   // 4 waving
    {0, 384, 384, 384},    // 5 walking right, step 1
    {384, 384, 384, 384},  // 6 walking, step 2
    {768, 384, 384, 384},  // 7 walking, step 3
    {1152, 384, 384, 384}, // 8 walking, step 4
    {1536, 384, 384, 384}, // 9 crouching, arms spread
    {0, 768, 384, 384},    // 10 mid-jump
    {GLOW_DOT_X, GLOW_DOT_Y, GLOW_DOT_SIZE, GLOW_DOT_SIZE},  // 11 soft white glow dot
};

// The texture a mascot sprite is drawn from and where on it the sprite lies.
static SDL_Texture *sprite_source(int sprite, SDL_Rect *src)
{
    assert(sprite >= 0 && sprite < SPRITE_COUNT && "sprite index out of range");
    const SpriteRect &s = sprite_rects[sprite];
    if (s.y >= SHEET_UPPER_HEIGHT) {
        *src = SDL_Rect{s.x, s.y - SHEET_UPPER_HEIGHT, s.w, s.h};
        return sprite_sheet_lower_texture();
    }
    *src = SDL_Rect{s.x, s.y, s.w, s.h};
    return sprite_sheet_texture();
}

static SDL_FRect centred_square(float cx, float cy, float size)
{
    return SDL_FRect{cx - 0.5f * size, cy - 0.5f * size, size, size};
}

static void fill_rgba(int x, int y, int w, int h, uint32_t colour)
{
    DrawCommand c = {};
    c.kind = DRAW_FILL;
    c.blend = SDL_BLENDMODE_BLEND;
    c.colour = colour;
    c.dst = SDL_FRect{(float)x, (float)y, (float)w, (float)h};
    frame_draw(c);
}

static uint32_t rgba(int r, int g, int b, int a)
{
    return (uint32_t)r | (uint32_t)g << 8 | (uint32_t)b << 16 | (uint32_t)a << 24;
}

void fill_rect(int x, int y, int w, int h, uint32_t colour)
{
    // An empty rectangle draws nothing (the software renderer would paint a 1-pixel column).
    if (w <= 0 || h <= 0)
        return;
    fill_rgba(x, y, w, h, colour);
}

void draw_band(int y, int height)
{
    fill_rgba(0, y, SCREEN_WIDTH, height, rgba(12, 22, 44, 215));
    fill_rgba(0, y, SCREEN_WIDTH, 2, rgba(230, 190, 110, 220));
    fill_rgba(0, y + height - 2, SCREEN_WIDTH, 2, rgba(230, 190, 110, 220));
}

// A copy of `src` (null: the whole texture, as SDL takes it) with the texture's blend mode.
static DrawCommand copy_command(SDL_Texture *texture, const SDL_Rect *src, const SDL_FRect &dst, uint32_t modulation)
{
    DrawCommand c = {};
    c.kind = DRAW_COPY;
    c.texture = texture;
    c.serial = texture_serial(texture);
    c.colour = modulation;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    c.blend = (uint8_t)blend;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect whole = {0, 0, tw, th};
    if (!src)
        c.src = whole;
    else if (!SDL_IntersectRect(src, &whole, &c.src))
        c.src = SDL_Rect{0, 0, 0, 0};  // draws nothing, as SDL would
    c.dst = dst;
    return c;
}

void draw_texture(SDL_Texture *texture, const SDL_Rect *src, const SDL_FRect &dst, uint32_t modulation)
{
    if (texture)
        frame_draw(copy_command(texture, src, dst, modulation));
}

void draw_clip(const SDL_Rect *clip) { frame_clip(clip); }

// A part of a texture, turned or mirrored. SDL draws a copy that is neither as a plain copy.
static void turned_copy(SDL_Texture *texture, const SDL_Rect &src, uint32_t modulation, const SDL_FRect &dst,
                        double angle, SDL_RendererFlip flip)
{
    if (!texture)
        return;
    DrawCommand c = copy_command(texture, &src, dst, modulation);
    if (!(flip == SDL_FLIP_NONE && (int)(angle / 360) == angle / 360)) {
        c.kind = DRAW_TURNED;
        c.angle = (float)angle;
        c.flip = (uint8_t)flip;
    }
    frame_draw(c);
}

void draw_sprite(int sprite, int mirrored, int alpha, float cx, float cy, float size)
{
    SDL_Rect src;
    SDL_Texture *sheet = sprite_source(sprite, &src);
    turned_copy(sheet, src, 0x00ffffffu | (uint32_t)(alpha & 0xff) << 24, centred_square(cx, cy, size), 0.0,
                mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// The square's corner is put on whole pixels the way SDL's software renderer puts every copy,
// turned or not (x and y each cut toward zero; the size is left, it cuts that itself), so
// there the pixels are the same. A Vok who breathes by fractions of a pixel then gives the
// same call until he has moved a whole pixel, and the frame recorder shows nothing new in
// between; a GL renderer, which would draw the fractions, shows him in whole pixels too.
void draw_sprite_rotated(int sprite, int alpha, float cx, float cy, float size, float angle)
{
    SDL_Rect src;
    SDL_Texture *sheet = sprite_source(sprite, &src);
    SDL_FRect dst = centred_square(cx, cy, size);
    dst.x = (float)(int)dst.x;
    dst.y = (float)(int)dst.y;
    turned_copy(sheet, src, 0x00ffffffu | (uint32_t)(alpha & 0xff) << 24, dst, (double)angle, SDL_FLIP_NONE);
}

void draw_glow(uint32_t colour, float cx, float cy, float size)
{
    SDL_Rect src = {0, 0, GLOW_DOT_SIZE, GLOW_DOT_SIZE};
    turned_copy(glow_texture(), src, colour, centred_square(cx, cy, size), 0.0, SDL_FLIP_NONE);  // the dot alone
}

void draw_line(uint32_t colour, float x1, float y1, float x2, float y2, float width)
{
    DrawCommand c = {};
    c.kind = DRAW_LINE;
    c.texture = white_texture();
    c.serial = texture_serial(c.texture);
    c.colour = colour;
    c.dst = SDL_FRect{x1, y1, x2, y2};  // the two ends
    c.angle = width;
    frame_draw(c);
}

// Scales the picture to `height`, keeping its proportions, centred on cx.
static void draw_picture(SDL_Texture *texture, int cx, int top, int height)
{
    if (!texture)
        return;
    int tw, th;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || th <= 0)
        return;
    int width = (int)((long long)tw * height / th);
    draw_texture(texture, nullptr, SDL_FRect{(float)(cx - width / 2), (float)top, (float)width, (float)height},
                 0xffffffffu);
}

void draw_title_logo(int cx, int top, int height) { draw_picture(title_logo_texture(), cx, top, height); }

void draw_mascot_picture(int cx, int top, int height) { draw_picture(mascot_picture_texture(), cx, top, height); }
