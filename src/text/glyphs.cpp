// glyphs.cpp -- the bitmap glyph font for numbers, times and names; atlas and title textures

#include "text/glyphs.h"

#include <SDL.h>

#include "assets/embedded.h"
#include "gfx/draw.h"
#include "gfx/images.h"
#include "text/language.h"
#include "text/text_local.h"
#include "text/text_tables.h"

// The current language's pictures. Each is made on first use after a language change; the
// image count of the graphics module tells when they belonged to an earlier renderer.
static struct {
    SDL_Texture *atlas;
    int atlas_language = -1;
    int atlas_generation = -1;
    SDL_Texture *title;
    int title_language = -1;
    int title_generation = -1;
    int title_width, title_height;  // pixels of the last title image read; 0 before any
} glyphs;

// ---- characters and glyphs ----

uint32_t utf8_decode(const unsigned char **text)
{
    const unsigned char *s = *text;
    if (s[0] < 0x80) {
        *text = s + 1;
        return s[0];
    }
    if ((s[0] & 0xE0) == 0xC0 && s[1]) {
        *text = s + 2;
        return ((uint32_t)(s[0] & 0x1F) << 6) | (s[1] & 0x3F);
    }
    if ((s[0] & 0xF0) == 0xE0 && s[1] && s[2]) {
        *text = s + 3;
        return ((uint32_t)(s[0] & 0x0F) << 12) | ((uint32_t)(s[1] & 0x3F) << 6) | (s[2] & 0x3F);
    }
    *text = s + 1;
    return '?';
}

int glyph_find(uint32_t code)
{
    int low = 0, high = GLYPH_COUNT - 1;
    while (low <= high) {
        int mid = (low + high) / 2;
        if ((uint32_t)GLYPH_CODES[mid] == code)
            return mid;
        if ((uint32_t)GLYPH_CODES[mid] > code)
            high = mid - 1;
        else
            low = mid + 1;
    }
    return GLYPH_REPLACEMENT;
}

int text_width(const char *text, int style)
{
    const GlyphMetrics *m = glyph_metrics[style ? 1 : 0];
    int width = 5;  // each cell reaches 2.5 pixels past its neighbours on both sides
    const unsigned char *s = (const unsigned char *)(text ? text : "");
    while (*s)
        width += m->advance[glyph_find(utf8_decode(&s))] - 5;
    return width;
}

// The atlas rows that Latin-1 (U+0020..U+00FF) takes: every text the game draws with glyphs
// keeps to it (numbers, times, the place names) but for a name typed in another script. The
// atlas texture is made this tall and grows whole the first time a glyph below is drawn.
static int glyph_usual_rows(int size)
{
    static int rows[2];
    if (!rows[size]) {
        const GlyphMetrics *m = glyph_metrics[size];
        for (int g = 0; g < GLYPH_COUNT && GLYPH_CODES[g] <= 0xFF; g++)
            if (m->y[g] + 2 * GLYPH_CELL_HEIGHT[size] > rows[size])
                rows[size] = m->y[g] + 2 * GLYPH_CELL_HEIGHT[size];
    }
    return rows[size];
}

// The atlas rows a text's glyphs reach down to, the usual rows at least.
static int glyph_rows_needed(const unsigned char *s, int size)
{
    const GlyphMetrics *m = glyph_metrics[size];
    int rows = glyph_usual_rows(size);
    while (*s) {
        int g = glyph_find(utf8_decode(&s));
        if (m->y[g] + 2 * GLYPH_CELL_HEIGHT[size] > rows)
            rows = m->y[g] + 2 * GLYPH_CELL_HEIGHT[size];
    }
    return rows;
}

void prefetch_glyphs(int style)
{
    int size = style ? 1 : 0;
    prefetch_glyph_atlas(size, glyph_usual_rows(size));
}

int draw_text(const char *text, int style, int align, uint32_t colour, float x, float y, float scale)
{
    int size = style ? 1 : 0;
    float width = text_width(text, style) * scale;
    if (align == ALIGN_RIGHT)
        x -= width;
    else if (align == ALIGN_CENTRE)
        x -= width / 2;
    SDL_Texture *atlas = text ? glyph_atlas_texture(size, glyph_rows_needed((const unsigned char *)text, size)) : nullptr;
    if (atlas && shared_renderer() && text) {
        const GlyphMetrics *m = glyph_metrics[size];
        int cell = GLYPH_CELL_HEIGHT[size];
        const unsigned char *s = (const unsigned char *)text;
        while (*s) {
            int g = glyph_find(utf8_decode(&s));
            SDL_Rect from = {m->x[g], m->y[g], 2 * m->advance[g], 2 * cell};
            SDL_FRect to = {x, y, m->advance[g] * scale, cell * scale};
            draw_texture(atlas, &from, to, colour);
            x += (m->advance[g] - 5) * scale;
        }
    }
    return (int)width;
}

int draw_text_at(const char *text, int x, int y, int style, int align, uint32_t colour)
{
    return draw_text(text, style, align, colour, (float)x, (float)y, 1.0f);
}

// ---- the current language's atlas and title image ----

SDL_Texture *language_atlas_texture()
{
    int language = current_language();
    if (glyphs.atlas_generation != image_generation()) {
        glyphs.atlas = nullptr;  // went with the renderer it was made for
        glyphs.atlas_language = -1;
    }
    if (glyphs.atlas && glyphs.atlas_language != language) {
        SDL_DestroyTexture(glyphs.atlas);
        glyphs.atlas = nullptr;
    }
    if (!glyphs.atlas) {
        // The title image of a new language is needed in the same frame; it decodes meanwhile.
        if (glyphs.title_language != language)
            prefetch_image(asset_title[language].data, asset_title[language].size);
        glyphs.atlas = texture_from_image(asset_atlas[language].data, asset_atlas[language].size);
        glyphs.atlas_language = language;
        glyphs.atlas_generation = image_generation();
    }
    return glyphs.atlas;
}

int draw_title_image(int x, int y, int height)
{
    int language = current_language();
    if (glyphs.title_generation != image_generation()) {
        glyphs.title = nullptr;
        glyphs.title_language = -1;
    }
    if (glyphs.title_language != language) {
        if (glyphs.atlas_language != language)  // needed in the same frame; decodes meanwhile
            prefetch_image(asset_atlas[language].data, asset_atlas[language].size);
        if (glyphs.title)
            SDL_DestroyTexture(glyphs.title);
        glyphs.title = texture_from_image(asset_title[language].data, asset_title[language].size);
        glyphs.title_language = language;
        glyphs.title_generation = image_generation();
        if (glyphs.title)
            SDL_QueryTexture(glyphs.title, nullptr, nullptr, &glyphs.title_width, &glyphs.title_height);
    }
    int width = glyphs.title_height ? height * glyphs.title_width / glyphs.title_height : 0;
    if (x >= -999 && glyphs.title) {
        draw_texture(glyphs.title, nullptr, SDL_FRect{(float)x, (float)y, (float)width, (float)height}, 0xffffffffu);
    }
    return width;
}

void prefetch_language_pictures()
{
    int language = current_language();
    if (glyphs.atlas_language != language || glyphs.atlas_generation != image_generation())
        prefetch_image(asset_atlas[language].data, asset_atlas[language].size);
    if (glyphs.title_language != language || glyphs.title_generation != image_generation())
        prefetch_image(asset_title[language].data, asset_title[language].size);
}
