// draw.cpp -- rectangles, bands, mascot sprites, glow dots, thick lines and the title pictures

#include "gfx/draw.h"

#include <SDL.h>

#include <cassert>
#include <cmath>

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

static void fill_rgba(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    SDL_Renderer *renderer = shared_renderer();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_Rect rect = {x, y, w, h};
    SDL_RenderFillRect(renderer, &rect);
}

void fill_rect(int x, int y, int w, int h, uint32_t colour)
{
    // An empty rectangle draws nothing (the software renderer would paint a 1-pixel column).
    if (w <= 0 || h <= 0)
        return;
    fill_rgba(x, y, w, h, colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff, colour >> 24);
}

void draw_band(int y, int height)
{
    fill_rgba(0, y, SCREEN_WIDTH, height, 12, 22, 44, 215);
    fill_rgba(0, y, SCREEN_WIDTH, 2, 230, 190, 110, 220);
    fill_rgba(0, y + height - 2, SCREEN_WIDTH, 2, 230, 190, 110, 220);
}

void draw_sprite(int sprite, int mirrored, int alpha, float cx, float cy, float size)
{
    SDL_Rect src;
    SDL_Texture *sheet = sprite_source(sprite, &src);
    SDL_FRect dst = centred_square(cx, cy, size);
    SDL_SetTextureAlphaMod(sheet, (Uint8)(alpha & 0xff));
    SDL_SetTextureColorMod(sheet, 255, 255, 255);
    SDL_RenderCopyExF(shared_renderer(), sheet, &src, &dst, 0.0, nullptr,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void draw_sprite_rotated(int sprite, int alpha, float cx, float cy, float size, float angle)
{
    SDL_Rect src;
    SDL_Texture *sheet = sprite_source(sprite, &src);
    SDL_FRect dst = centred_square(cx, cy, size);
    SDL_SetTextureAlphaMod(sheet, (Uint8)(alpha & 0xff));
    SDL_RenderCopyExF(shared_renderer(), sheet, &src, &dst, (double)angle, nullptr, SDL_FLIP_NONE);
}

void draw_glow(uint32_t colour, float cx, float cy, float size)
{
    SDL_Texture *glow = glow_texture();  // the dot alone
    SDL_Rect src = {0, 0, GLOW_DOT_SIZE, GLOW_DOT_SIZE};
    SDL_FRect dst = centred_square(cx, cy, size);
    SDL_SetTextureColorMod(glow, colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
    SDL_SetTextureAlphaMod(glow, colour >> 24);
    SDL_RenderCopyF(shared_renderer(), glow, &src, &dst);
}

void draw_line(uint32_t colour, float x1, float y1, float x2, float y2, float width)
{
    float dx = x2 - x1, dy = y2 - y1;
    float length = std::sqrt(dx * dx + dy * dy);
    float l = length > 0.01f ? length : 0.01f;  // a zero-length line collapses instead of dividing by 0
    float nx = -dy / l * width * 0.5f, ny = dx / l * width * 0.5f;
    SDL_Color c = {(Uint8)(colour & 0xff), (Uint8)((colour >> 8) & 0xff), (Uint8)((colour >> 16) & 0xff),
                   (Uint8)(colour >> 24)};
    SDL_Vertex v[4] = {
        {{x1 + nx, y1 + ny}, c, {0, 0}},
        {{x1 - nx, y1 - ny}, c, {0, 0}},
        {{x2 - nx, y2 - ny}, c, {0, 0}},
        {{x2 + nx, y2 + ny}, c, {0, 0}},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(shared_renderer(), white_texture(), v, 4, indices, 6);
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
    SDL_Rect dst = {cx - width / 2, top, width, height};
    SDL_RenderCopy(shared_renderer(), texture, nullptr, &dst);
}

void draw_title_logo(int cx, int top, int height) { draw_picture(title_logo_texture(), cx, top, height); }

void draw_mascot_picture(int cx, int top, int height) { draw_picture(mascot_picture_texture(), cx, top, height); }
