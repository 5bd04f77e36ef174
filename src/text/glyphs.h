// glyphs.h -- the bitmap glyph font for numbers, times and names; atlas and title textures

#pragma once

#include <cstdint>

struct SDL_Texture;

// The style and alignment every text drawing takes, glyph text and messages alike. They
// are passed as ints: any style other than STYLE_NORMAL draws large, and any alignment
// other than the centre and the right is the left.
enum TextStyle {
    STYLE_NORMAL = 0,  // the small glyphs, 18-pixel message lines
    STYLE_LARGE = 1,
};
enum TextAlign {
    ALIGN_LEFT = 0,    // x is the left edge
    ALIGN_CENTRE = 1,  // x is the centre
    ALIGN_RIGHT = 2,   // x is the right edge
};

// Width in logical pixels at scale 1 of a UTF-8 text in a TextStyle.
int text_width(const char *text, int style);

// Draws glyph text with its cells' top at y, aligned (TextAlign) on x.
// Returns text_width * scale truncated.
int draw_text(const char *text, int style, int align, uint32_t colour, float x, float y, float scale);
int draw_text_at(const char *text, int x, int y, int style, int align, uint32_t colour);

// Starts decoding the glyph atlas of a TextStyle on the workers, so that the first glyph text
// needs not decode it itself.
void prefetch_glyphs(int style);

// The current language's text atlas texture, made on first use after a language change;
// null while it does not decode.
SDL_Texture *language_atlas_texture();

// Draws the current language's title image `height` high with its left edge at x (nothing
// is drawn for x below -999) and returns the width it takes.
int draw_title_image(int x, int y, int height);

// Starts decoding the current language's text atlas and title image on the workers (those
// not made yet), so that the first frame after the start needs not decode them itself.
void prefetch_language_pictures();
