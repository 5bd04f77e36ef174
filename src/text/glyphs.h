// glyphs.h -- the bitmap glyph font for numbers, times and names; atlas and title textures

#pragma once

#include <cstdint>

struct SDL_Texture;

// Width in logical pixels at scale 1 of a UTF-8 text; style 0 small, otherwise large.
int text_width(const char *text, int style);

// Draws glyph text with its cells' top at y; align 0 left, 1 centre, 2 right of x.
// Returns text_width * scale truncated.
int draw_text(const char *text, int style, int align, uint32_t colour, float x, float y, float scale);
int draw_text_at(const char *text, int x, int y, int style, int align, uint32_t colour);

// The current language's text atlas texture, made on first use after a language change;
// null while it does not decode.
SDL_Texture *language_atlas_texture();

// Draws the current language's title image `height` high with its left edge at x (nothing
// is drawn for x below -999) and returns the width it takes.
int draw_title_image(int x, int y, int height);
