// draw.h -- rectangles, bands, mascot sprites, glow dots, thick lines and the title pictures
//
// All coordinates are logical pixels of the 1000 x 736 area; colours are packed 0xAABBGGRR.
// Nothing may be drawn before init_images.

#pragma once

#include <cstdint>

struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

constexpr int SPRITE_COUNT = 12;  // 0..10 mascot poses, 11 the glow dot

void fill_rect(int x, int y, int w, int h, uint32_t colour);
void draw_band(int y, int height);
void draw_sprite(int sprite, int mirrored, int alpha, float cx, float cy, float size);
// Turned by `angle` degrees about its centre; its corner lies on whole pixels (draw.cpp).
void draw_sprite_rotated(int sprite, int alpha, float cx, float cy, float size, float angle);
void draw_glow(uint32_t colour, float cx, float cy, float size);
void draw_line(uint32_t colour, float x1, float y1, float x2, float y2, float width);
void draw_title_logo(int cx, int top, int height);
void draw_mascot_picture(int cx, int top, int height);

// Copies the part `src` of the texture (null: all of it) into the logical rectangle `dst`,
// its colours multiplied by the packed `modulation` (0xffffffff draws it as it is, the alpha
// byte fades it), blended by the texture's blend mode. A null texture draws nothing.
void draw_texture(SDL_Texture *texture, const SDL_Rect *src, const SDL_FRect &dst, uint32_t modulation);

// Limits what is drawn next to the logical rectangle (null: the whole screen again).
void draw_clip(const SDL_Rect *clip);
