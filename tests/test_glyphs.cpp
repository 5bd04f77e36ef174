// test_glyphs.cpp -- UTF-8 decoding, the glyph font's table and metrics, glyph drawing and
// the per-language atlas and title textures
#include <gtest/gtest.h>

#include <stb_image.h>

#include <string>
#include <vector>

#include "core/places.h"
#include "tests/gfx_fixtures.h"
#include "text/glyphs.h"
#include "text/language.h"
#include "text/text_local.h"
#include "text/text_tables.h"

static std::vector<uint32_t> decode_all(const char *text)
{
    std::vector<uint32_t> out;
    const unsigned char *s = (const unsigned char *)text;
    while (*s)
        out.push_back(utf8_decode(&s));
    return out;
}

// Catches a decoder that accepts cut or four-byte sequences, or needs continuation bytes.
TEST(Utf8, DecodingRule)
{
    struct Case {
        const char *bytes;
        std::vector<uint32_t> codes;
    } cases[] = {
        {"\xC3\x98", {0xD8}},                 // Ø, two bytes
        {"\xC3", {'?'}},                      // lead byte at the end of the text
        {"\x80", {'?'}},                      // lone continuation byte
        {"\xF0\x9F\x98\x80", {'?', '?', '?', '?'}},  // an emoji
        {"\xD0\x96", {0x416}},                // Ж
        {"\xC6\xB0", {0x1B0}},                // ư
        {"\xE4\xB8\xAD", {0x4E2D}},           // 中
        {"\xE2\x80\x93", {0x2013}},           // en dash
        {"\xE2\x80", {'?', '?'}},             // three-byte lead cut short
        {"\xC3" "A", {0xC1}},                 // the second byte need not be a continuation
        {"a\xFF" "b", {'a', '?', 'b'}},
        {"\n", {'\n'}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decode_all(c.bytes), c.codes) << c.bytes;
}

// Catches a glyph table that differs from the listed ranges or a search that misses entries.
TEST(GlyphFont, TableIsExactlyTheListedRanges)
{
    std::vector<int32_t> expected;
    const int32_t ranges[][2] = {{0x20, 0x7E},   {0xA1, 0x24F},    {0x384, 0x3CE},  {0x400, 0x45F},
                                 {0x490, 0x491}, {0x1EA0, 0x1EF9}, {0x2013, 0x2013}, {0x2019, 0x2019}};
    for (auto &r : ranges)
        for (int32_t c = r[0]; c <= r[1]; c++)
            expected.push_back(c);
    ASSERT_EQ(expected.size(), (size_t)GLYPH_COUNT);
    for (int i = 0; i < GLYPH_COUNT; i++) {
        ASSERT_EQ(GLYPH_CODES[i], expected[i]) << i;
        ASSERT_EQ(glyph_find((uint32_t)expected[i]), i) << i;
    }
    EXPECT_EQ(GLYPH_CODES[0], ' ');
    EXPECT_EQ(GLYPH_CODES[GLYPH_REPLACEMENT], '?');
    for (uint32_t missing : {0x5E9u, 0x4E2Du, 0x0u, 0x1Fu, 0x7Fu, 0xA0u, 0x250u, 0x383u, 0x3CFu, 0x2014u,
                             0xFFFFu, 0x1F600u})
        EXPECT_EQ(glyph_find(missing), GLYPH_REPLACEMENT) << std::hex << missing;
}

static int advance_of(int size, uint32_t code) { return glyph_metrics[size]->advance[glyph_find(code)]; }

// Catches metrics that break the font's figures: shared digit advance, space, question mark,
// the ranges, and cells packed in glyph order within the atlas.
TEST(GlyphFont, MetricFigures)
{
    const int digit[2] = {18, 29}, space[2] = {12, 17}, question[2] = {16, 25}, largest[2] = {34, 58};
    const int atlas_height[2] = {448, 1128};
    for (int size = 0; size < 2; size++) {
        const GlyphMetrics *m = glyph_metrics[size];
        for (uint32_t d = '0'; d <= '9'; d++)
            EXPECT_EQ(advance_of(size, d), digit[size]) << size << " " << (char)d;
        EXPECT_EQ(advance_of(size, ' '), space[size]);
        EXPECT_EQ(advance_of(size, '?'), question[size]);
        for (uint32_t unassigned : {0x38Bu, 0x38Du, 0x3A2u})
            EXPECT_EQ(advance_of(size, unassigned), question[size]);
        int x = 0, y = 0, cell = 2 * GLYPH_CELL_HEIGHT[size];
        for (int g = 0; g < GLYPH_COUNT; g++) {
            EXPECT_GE(m->advance[g], 6);
            EXPECT_LE(m->advance[g], largest[size]);
            int w = 2 * m->advance[g];
            if (x + w > 4096) {
                x = 0;
                y += cell;
            }
            ASSERT_EQ(m->x[g], x) << "size " << size << " glyph " << g;
            ASSERT_EQ(m->y[g], y) << "size " << size << " glyph " << g;
            x += w;
        }
        EXPECT_LE(y + cell, atlas_height[size]);
    }
}

// Catches glyph atlases of the wrong size, or unassigned Greek code points that do not show
// the question mark.
TEST(GlyphFont, AtlasesAndTheQuestionMarkImage)
{
    const int heights[2] = {448, 1128};
    for (int size = 0; size < 2; size++) {
        const AssetBytes &a = asset_image[size ? ASSET_IMAGE_GLYPHS_LARGE : ASSET_IMAGE_GLYPHS_SMALL];
        int w, h, n;
        unsigned char *pixels = stbi_load_from_memory(a.data, (int)a.size, &w, &h, &n, 4);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(w, 4096);
        EXPECT_EQ(h, heights[size]);
        EXPECT_EQ(n, 4);
        const GlyphMetrics *m = glyph_metrics[size];
        int q = GLYPH_REPLACEMENT, cell_w = 2 * m->advance[q], cell_h = 2 * GLYPH_CELL_HEIGHT[size];
        auto at = [&](int x, int y) { return pixels + ((size_t)y * w + x) * 4; };
        long ink = 0;
        for (int y = 0; y < cell_h; y++)
            for (int x = 0; x < cell_w; x++)
                ink += at(m->x[q] + x, m->y[q] + y)[3];
        EXPECT_GT(ink, 0);
        for (uint32_t code : {0x38Bu, 0x38Du, 0x3A2u}) {
            int g = glyph_find(code);
            ASSERT_NE(g, GLYPH_REPLACEMENT);
            for (int y = 0; y < cell_h; y++)
                ASSERT_EQ(memcmp(at(m->x[g], m->y[g] + y), at(m->x[q], m->y[q] + y), (size_t)cell_w * 4), 0)
                    << std::hex << code << " row " << y;
        }
        // the outline colour of the font
        bool outline = false;
        for (int i = 0; i < w * h && !outline; i++) {
            unsigned char *p = pixels + (size_t)i * 4;
            outline = p[3] == 255 && p[0] == 16 && p[1] == 10 && p[2] == 30;
        }
        EXPECT_TRUE(outline);
        stbi_image_free(pixels);
    }
}

// Catches widths that do not start at 5 or add advance - 5 per glyph.
TEST(GlyphFont, TextWidth)
{
    EXPECT_EQ(text_width("", 0), 5);
    EXPECT_EQ(text_width("", 1), 5);
    EXPECT_EQ(text_width(" ", 0), 12);
    EXPECT_EQ(text_width(" ", 1), 17);
    EXPECT_EQ(text_width("12:34", 0), 5 + 4 * 13 + advance_of(0, ':') - 5);
    EXPECT_EQ(text_width("\xC3\x98", 0), advance_of(0, 0xD8));             // one glyph
    EXPECT_EQ(text_width("\xF0\x9F\x98\x80", 0), 5 + 4 * (16 - 5));          // four question marks
    EXPECT_EQ(text_width("\xD7\xA9", 7), advance_of(1, '?'));               // shin: no glyph
    EXPECT_EQ(text_width(nullptr, 0), 5);
}

// A white glyph atlas makes every cell a solid rectangle, so positions show exactly.
struct WhiteGlyphs {
    std::string small = encode_png(Picture(4096, 448, 0xffffffff));
    std::string large = encode_png(Picture(4096, 1128, 0xffffffff));
    AssetSwap swap_small{&asset_image[ASSET_IMAGE_GLYPHS_SMALL], small};
    AssetSwap swap_large{&asset_image[ASSET_IMAGE_GLYPHS_LARGE], large};
};

static bool lit(Screen &screen, int x, int y) { return channel(screen.pixel(x, y), 0) > 128; }

// Catches alignment that ignores the width, or cells not ending exactly at a right edge.
TEST(DrawText, AlignmentAndColour)
{
    WhiteGlyphs glyphs;
    Screen screen;
    int w = text_width("00", 0);  // 31: two cells of 18 overlapping by 5
    ASSERT_EQ(w, 31);
    EXPECT_EQ(draw_text_at("00", 500, 100, 0, 2, 0xff0000ff), 31);
    EXPECT_TRUE(lit(screen, 469, 110));
    EXPECT_TRUE(lit(screen, 499, 110));
    EXPECT_FALSE(lit(screen, 468, 110));
    EXPECT_FALSE(lit(screen, 500, 110));
    uint32_t p = screen.pixel(480, 110);
    EXPECT_EQ(channel(p, 1), 0);  // tinted by the colour: red only
    EXPECT_EQ(channel(p, 2), 0);
    EXPECT_FALSE(lit(screen, 480, 99));   // the cell starts at y
    EXPECT_TRUE(lit(screen, 480, 127));   // and is 28 high
    EXPECT_FALSE(lit(screen, 480, 128));

    screen.clear(0xff000000);
    draw_text_at("00", 500, 200, 0, 1, 0xffffffff);  // starts at 500 - 15.5
    EXPECT_FALSE(lit(screen, 483, 210));
    EXPECT_TRUE(lit(screen, 486, 210));
    EXPECT_TRUE(lit(screen, 514, 210));
    EXPECT_FALSE(lit(screen, 517, 210));

    screen.clear(0xff000000);
    EXPECT_EQ(draw_text("0", 1, 0, 0xffffffff, 100.0f, 300.0f, 2.0f), 58);  // 29 x 2
    EXPECT_TRUE(lit(screen, 157, 390));
    EXPECT_FALSE(lit(screen, 159, 390));
    EXPECT_FALSE(lit(screen, 120, 395));  // 47 x 2 high
}

// Catches an atlas texture that is remade on every draw or kept after a language change.
TEST(LanguageTextures, AtlasMadeOncePerLanguage)
{
    std::string a = encode_png(Picture(40, 30, 0xffffffff)), b = encode_png(Picture(50, 20, 0xffffffff));
    AssetSwap swap_a(&asset_atlas[7], a), swap_b(&asset_atlas[8], b);
    Screen screen;
    set_language(7);
    SDL_Texture *first = language_atlas_texture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(language_atlas_texture(), first);
    int w, h;
    SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 40);
    set_language(8);
    SDL_Texture *second = language_atlas_texture();
    ASSERT_NE(second, nullptr);
    SDL_QueryTexture(second, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(language_atlas_texture(), second);
    set_language(LANGUAGE_ENGLISH);
}

// Catches a title width not in integer arithmetic, drawing for measuring calls, or a
// texture kept from an earlier renderer.
TEST(LanguageTextures, TitleImageWidthAndDrawing)
{
    Picture picture(799, 208, 0xff00ff00);
    std::string png = encode_png(picture);
    AssetSwap swap(&asset_title[9], png);
    {
        Screen screen;
        set_language(9);
        EXPECT_EQ(draw_title_image(-2000, 0, 92), 353);  // 799 x 92 / 208 = 353.4
        EXPECT_EQ(screen.pixel(10, 10), 0xff000000u);
        EXPECT_EQ(draw_title_image(-1000, 0, 38), 145);
        EXPECT_EQ(draw_title_image(10, 20, 92), 353);
        EXPECT_EQ(screen.pixel(12, 22), 0xff00ff00u);
        EXPECT_EQ(screen.pixel(360, 110), 0xff00ff00u);
        EXPECT_EQ(screen.pixel(365, 110), 0xff000000u);
        EXPECT_EQ(screen.pixel(100, 113), 0xff000000u);
    }
    Screen again;  // a new renderer: the title is made anew for it
    EXPECT_EQ(draw_title_image(0, 0, 208), 799);
    EXPECT_EQ(again.pixel(400, 100), 0xff00ff00u);
    set_language(LANGUAGE_ENGLISH);
}

// Everything the screen shows, as 0xAARRGGBB words.
static std::vector<uint32_t> screen_words(Screen &s)
{
    SDL_RenderFlush(s.renderer);
    std::vector<uint32_t> words;
    for (int y = 0; y < s.surface->h; y++) {
        const uint32_t *row = (const uint32_t *)((const unsigned char *)s.surface->pixels + (size_t)y * s.surface->pitch);
        words.insert(words.end(), row, row + s.surface->w);
    }
    return words;
}

// Glyph texts in both sizes at the scales the screens draw them (the map's label grows in,
// the puzzle's name shrinks), some cut off at the screen edges.
static void draw_glyph_sample(const std::vector<std::string> &texts)
{
    static const float scales[] = {1.0f, 0.83f, 0.5f, 1.45f};
    for (size_t i = 0; i < texts.size(); i++) {
        float x = (float)((i * 137) % 900) - 40, y = (float)((i * 53) % 700);
        draw_text(texts[i].c_str(), (int)(i % 2), ALIGN_LEFT, 0xffc0e0ff, x, y, scales[i % 4]);
    }
}

// Pixel rows of a style's glyph atlas texture as it is now, and of the whole atlas.
static int atlas_texture_rows(int style)
{
    int w, h = 0;
    SDL_QueryTexture(glyph_atlas_texture(style, 1), nullptr, nullptr, &w, &h);
    return h;
}

static int atlas_rows(int style)
{
    const AssetBytes &a = asset_image[style ? ASSET_IMAGE_GLYPHS_LARGE : ASSET_IMAGE_GLYPHS_SMALL];
    int w, h = 0, n;
    stbi_info_from_memory(a.data, (int)a.size, &w, &h, &n);
    return h;
}

// Catches glyph atlas textures cut to their Latin-1 rows that change a pixel of the game's
// glyph text (place names, numbers, times, Danish names), that are never cut (13 MB more for
// scripts the game hardly ever draws), or that do not grow whole when a name in another
// script needs a glyph below those rows.
TEST(GlyphFont, AtlasesCutToTheirUsualRowsDrawTheSame)
{
    std::vector<std::string> latin = {"0123456789", "12:34", "150", "*", "Åse Ørn", "Ærø"};
    for (int p = 0; p < PLACE_COUNT; p++)
        latin.push_back(PLACES[p].name);
    std::vector<std::string> other = {"Жук", "Δέλτα", "Nguyễn", "Łódź", "Ğ"};

    std::vector<uint32_t> whole_latin, whole_other;
    {
        Screen whole;
        glyph_atlas_texture(0);  // made whole before any text asks for its rows
        glyph_atlas_texture(1);
        draw_glyph_sample(latin);
        whole_latin = screen_words(whole);
        whole.clear(0xff000000);
        draw_glyph_sample(other);
        whole_other = screen_words(whole);
    }
    Screen cut;
    draw_glyph_sample(latin);
    EXPECT_TRUE(screen_words(cut) == whole_latin) << "Latin-1 text drawn from the cut atlases";
    for (int style = 0; style < 2; style++)
        EXPECT_LT(atlas_texture_rows(style), atlas_rows(style) / 2) << "style " << style << ": not cut";
    cut.clear(0xff000000);
    draw_glyph_sample(other);
    EXPECT_TRUE(screen_words(cut) == whole_other) << "text beyond Latin-1, drawn after the atlases grew";
    for (int style = 0; style < 2; style++)
        EXPECT_EQ(atlas_texture_rows(style), atlas_rows(style)) << "style " << style;
}
