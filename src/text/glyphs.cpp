// glyphs.cpp -- the bitmap glyph font for numbers, times and names; atlas and title textures

#include "text/glyphs.h"

int text_width(const char *, int) { return 5; }
int draw_text(const char *, int, int, uint32_t, float, float, float) { return 0; }
int draw_text_at(const char *, int, int, int, int, uint32_t) { return 0; }
SDL_Texture *language_atlas_texture() { return nullptr; }
int draw_title_image(int, int, int) { return 0; }
