// draw.cpp -- rectangles, bands, mascot sprites, glow dots, thick lines and the title pictures

#include "gfx/draw.h"

void fill_rect(int, int, int, int, uint32_t) {}
void draw_band(int, int) {}
void draw_sprite(int, int, int, float, float, float) {}
void draw_sprite_rotated(int, int, float, float, float, float) {}
void draw_glow(uint32_t, float, float, float) {}
void draw_line(uint32_t, float, float, float, float, float) {}
void draw_title_logo(int, int, int) {}
void draw_mascot_picture(int, int, int) {}
