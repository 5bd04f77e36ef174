// test_draw.cpp -- rectangles, bands, sprites, glow dots, lines and the title pictures, read
// back from a software screen
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gfx/draw.h"
#include "tests/gfx_fixtures.h"

static const uint32_t BLACK = 0xff000000, RED = 0xff0000ff, GREEN = 0xff00ff00;

// Sprite sheet fixture: cell 0 red; walking cell 5 red on its left half, green on its right;
// the glow dot white at a constant alpha of 100. Cut short of the game's 2048 x 1152 just
// past the glow dot, to keep the fixture quick to encode.
static std::string sprite_sheet_png()
{
    Picture sheet(448, 832, 0x00000000);
    sheet.fill(0, 0, 384, 384, RED);
    sheet.fill(0, 384, 192, 384, RED);
    sheet.fill(192, 384, 192, 384, GREEN);
    sheet.fill(384, 768, 64, 64, 0x64ffffff);
    return encode_png(sheet);
}

// A screen whose start-up textures are fixtures of the game's own sizes.
struct DrawScreen {
    std::string sprites = sprite_sheet_png();
    std::string logo = encode_png(Picture(857, 360, 0xffff0000));
    std::string mascot = encode_png(Picture(242, 300, 0xff00ffff));
    AssetSwap s0{&asset_image[ASSET_IMAGE_SPRITES], sprites};
    AssetSwap s1{&asset_image[ASSET_IMAGE_TITLE_LOGO], logo};
    AssetSwap s2{&asset_image[ASSET_IMAGE_MASCOT], mascot};
    Screen screen;
};

static bool is_black(Screen &s, int x, int y) { return s.pixel(x, y) == BLACK; }

// Catches a fill that is not alpha-blended or reads the colour bytes in the wrong order.
TEST(FillRect, AlphaBlendsInPackedColourOrder)
{
    Screen s;
    s.clear(0xff404040);
    fill_rect(10, 10, 20, 20, 0x00ffffff);
    EXPECT_EQ(s.pixel(15, 15), 0xff404040u) << "alpha 0 changed the pixel";
    fill_rect(10, 10, 20, 20, 0xff3020a0);
    EXPECT_EQ(s.pixel(10, 10), 0xff3020a0u);
    EXPECT_EQ(s.pixel(29, 29), 0xff3020a0u);
    EXPECT_EQ(s.pixel(30, 30), 0xff404040u);
    fill_rect(100, 100, 10, 10, 0x80ffffff);
    EXPECT_NEAR(channel(s.pixel(105, 105), 0), 0x40 + (0xff - 0x40) * 128 / 255, 2);
    fill_rect(-50, 700, 100, 100, RED);  // past two screen edges
    EXPECT_EQ(s.pixel(0, 735), RED);
    EXPECT_EQ(s.pixel(49, 700), RED);
    EXPECT_EQ(s.pixel(50, 700), 0xff404040u);
    // Zero-width and zero-height fills (an empty progress bar) leave every pixel alone.
    fill_rect(200, 200, 40, 20, 0xff203040);
    fill_rect(200, 200, 0, 20, RED);
    EXPECT_EQ(s.pixel(200, 205), 0xff203040u);
    fill_rect(300, 200, 0, 20, RED);
    fill_rect(400, 200, 20, 0, RED);
    fill_rect(500, 200, -5, 20, RED);
    EXPECT_EQ(s.pixel(300, 205), 0xff404040u);
    EXPECT_EQ(s.pixel(405, 200), 0xff404040u);
    EXPECT_EQ(s.pixel(495, 205), 0xff404040u);
    EXPECT_EQ(s.pixel(500, 205), 0xff404040u);
}

// Catches band rows off by one or the gold lines drawn under the body instead of over it.
TEST(DrawBand, NavyBodyWithGoldEdges)
{
    Screen s;
    draw_band(696, 40);
    auto over_black = [](int c, int a) { return c * a / 255; };
    int navy[3] = {over_black(12, 215), over_black(22, 215), over_black(44, 215)};
    int gold[3], gold_c[3] = {230, 190, 110};
    for (int i = 0; i < 3; i++)
        gold[i] = (gold_c[i] * 220 + navy[i] * 35) / 255;
    struct Case {
        int row;
        const int *expect;
    } cases[] = {{696, gold}, {697, gold}, {698, navy}, {715, navy}, {733, navy}, {734, gold}, {735, gold}};
    for (int x : {0, 500, 999}) {
        EXPECT_EQ(s.pixel(x, 695), BLACK) << "row 695 at x " << x;
        for (const Case &c : cases)
            for (int i = 0; i < 3; i++)
                EXPECT_NEAR(channel(s.pixel(x, c.row), i), c.expect[i], 2) << "row " << c.row << " x " << x;
    }
}

// Catches a sprite square placed off its centre, a wrong source cell, or a mirror that flips
// the wrong frames.
TEST(DrawSprite, CentredSquareAndMirroring)
{
    DrawScreen d;
    Screen &s = d.screen;
    draw_sprite(0, 0, 255, 500, 300, 80);
    EXPECT_EQ(s.pixel(460, 260), RED);
    EXPECT_EQ(s.pixel(539, 339), RED);
    EXPECT_TRUE(is_black(s, 459, 300));
    EXPECT_TRUE(is_black(s, 540, 300));
    EXPECT_TRUE(is_black(s, 500, 259));
    EXPECT_TRUE(is_black(s, 500, 340));

    s.clear(BLACK);
    draw_sprite(5, 0, 255, 200, 200, 80);  // walking right: red back, green front
    draw_sprite(5, 1, 255, 400, 200, 80);  // walking left
    EXPECT_EQ(s.pixel(165, 200), RED);
    EXPECT_EQ(s.pixel(235, 200), GREEN);
    EXPECT_EQ(s.pixel(365, 200), GREEN);
    EXPECT_EQ(s.pixel(435, 200), RED);

    s.clear(BLACK);
    draw_sprite(0, 0, 0x180, 200, 200, 50);  // only the low 8 bits of the alpha count
    EXPECT_NEAR(channel(s.pixel(200, 200), 0), 128, 2);
}

// Catches a rotation turning the wrong way, about the wrong point, or mirroring.
TEST(DrawSprite, RotatedClockwiseAboutTheCentre)
{
    DrawScreen d;
    Screen &s = d.screen;
    draw_sprite_rotated(5, 255, 500, 300, 80, 90.0f);  // the red left half turns to the top
    EXPECT_EQ(s.pixel(500, 270), RED);
    EXPECT_EQ(s.pixel(500, 330), GREEN);
    EXPECT_TRUE(is_black(s, 500, 255));
    EXPECT_TRUE(is_black(s, 500, 345));
    s.clear(BLACK);
    draw_sprite_rotated(5, 255, 500, 300, 80, 0.0f);
    EXPECT_EQ(s.pixel(470, 300), RED);
    EXPECT_EQ(s.pixel(530, 300), GREEN);
}

// Every pixel of the screen, for comparing two drawings.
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

// Catches a sprite or glow dot drawn from the sheet's textures (its two upper rows, its
// mid-jump cell, its glow dot) that differs by a single pixel from the same cell copied out
// of the whole sheet as one texture: every pose, mirrored, turned, faded, scaled, and cut off
// at the screen's edges; the glow tinted and added up.
TEST(DrawSprite, SheetTexturesDrawAsTheWholeSheet)
{
    Screen s;
    const AssetBytes &a = asset_image[ASSET_IMAGE_SPRITES];
    SDL_Texture *whole = texture_from_image(a.data, a.size);
    ASSERT_NE(whole, nullptr);
    int w, h;
    SDL_QueryTexture(whole, nullptr, nullptr, &w, &h);
    ASSERT_EQ(w * 10000 + h, 20481152);
    struct Draw {
        float cx, cy, size, angle;
        int mirrored, alpha;
    } draws[] = {{500, 300, 110, 0, 0, 255}, {80, 618, 110, 0, 1, 255}, {30, 20, 230, 6, 0, 255},
                 {980, 700, 80, -12, 0, 160}, {400, 400, 384, 0, 1, 255}, {600, 500, 64, 33, 0, 90},
                 {300, 200, 64, 0, 0, 200}};
    for (int sprite = 0; sprite <= 10; sprite++) {
        SDL_Rect cell = {384 * (sprite % 5), 384 * (sprite / 5), 384, 384};
        for (const Draw &d : draws) {
            SDL_FRect to = {d.cx - 0.5f * d.size, d.cy - 0.5f * d.size, d.size, d.size};
            s.clear(0xff302010);
            SDL_SetTextureAlphaMod(whole, (Uint8)d.alpha);
            SDL_RenderCopyExF(s.renderer, whole, &cell, &to, d.angle, nullptr,
                              d.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            std::vector<uint32_t> expected = screen_words(s);
            s.clear(0xff302010);
            if (d.angle != 0)
                draw_sprite_rotated(sprite, d.alpha, d.cx, d.cy, d.size, d.angle);
            else
                draw_sprite(sprite, d.mirrored, d.alpha, d.cx, d.cy, d.size);
            if (d.angle != 0 && d.mirrored)
                continue;  // no primitive both turns and mirrors
            ASSERT_TRUE(screen_words(s) == expected) << "sprite " << sprite << " at " << d.cx << "," << d.cy;
        }
    }
    SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(whole, 255);
    SDL_Rect dot = {384, 768, 64, 64};
    for (const Draw &d : draws) {
        SDL_FRect to = {d.cx - 0.5f * d.size, d.cy - 0.5f * d.size, d.size, d.size};
        s.clear(0xff302010);
        for (int twice = 0; twice < 2; twice++) {
            SDL_SetTextureColorMod(whole, 255, 230, 140);
            SDL_SetTextureAlphaMod(whole, (Uint8)d.alpha);
            SDL_RenderCopyF(s.renderer, whole, &dot, &to);
        }
        std::vector<uint32_t> expected = screen_words(s);
        s.clear(0xff302010);
        for (int twice = 0; twice < 2; twice++)
            draw_glow((uint32_t)d.alpha << 24 | 0x8ce6ffu, d.cx, d.cy, d.size);
        ASSERT_TRUE(screen_words(s) == expected) << "glow at " << d.cx << "," << d.cy;
    }
    SDL_DestroyTexture(whole);
}

// Catches a turned sprite put on whole pixels otherwise than SDL's software renderer puts the
// same call with fractional coordinates (rounded instead of cut, cut downwards left of the
// screen, the size cut too, which moves a turned copy's centre): Vok breathing by fractions
// of a pixel, leaping at a growing size, cut off at the left and top, not turned at all.
TEST(DrawSprite, TurnedSpriteOnWholePixelsDrawsAsTheFractionalCall)
{
    Screen s;
    const AssetBytes &a = asset_image[ASSET_IMAGE_SPRITES];
    SDL_Texture *whole = texture_from_image(a.data, a.size);
    ASSERT_NE(whole, nullptr);
    struct Draw {
        int sprite;
        float cx, cy, size, angle;
    } draws[] = {{0, 936, 658.63f, 150, 0},      {1, 936, 657.5f, 150, 0},      {10, 612.7f, 411.1f, 187.3f, -4.5f},
                 {9, 30.4f, 20.7f, 230, 6},      {10, 40.6f, 80.45f, 229.9f, -11}, {0, 936, 658.01f, 150, 8.3f},
                 {3, 100, 305.2f, 230, 3.7f}};
    for (const Draw &d : draws) {
        SDL_Rect cell = {384 * (d.sprite % 5), 384 * (d.sprite / 5), 384, 384};
        SDL_FRect to = {d.cx - 0.5f * d.size, d.cy - 0.5f * d.size, d.size, d.size};
        s.clear(0xff302010);
        SDL_RenderCopyExF(s.renderer, whole, &cell, &to, d.angle, nullptr, SDL_FLIP_NONE);
        std::vector<uint32_t> expected = screen_words(s);
        s.clear(0xff302010);
        draw_sprite_rotated(d.sprite, 255, d.cx, d.cy, d.size, d.angle);
        EXPECT_TRUE(screen_words(s) == expected) << "sprite " << d.sprite << " at " << d.cx << "," << d.cy;
    }
    SDL_DestroyTexture(whole);
}

// Catches a glow that blends normally (so a second one does not brighten) or ignores its tint.
TEST(DrawGlow, AddsUpAndTakesTheTint)
{
    DrawScreen d;
    Screen &s = d.screen;
    draw_glow(0xffffffff, 100, 100, 64);
    uint32_t once = s.pixel(100, 100);
    draw_glow(0xffffffff, 100, 100, 64);
    uint32_t twice = s.pixel(100, 100);
    EXPECT_NEAR(channel(once, 0), 100, 2);
    EXPECT_NEAR(channel(twice, 0), 200, 3);
    EXPECT_TRUE(is_black(s, 100, 133));
    s.clear(0xff202020);
    draw_glow(0xff0000ff, 300, 300, 64);  // red tint
    uint32_t red = s.pixel(300, 300);
    EXPECT_GT(channel(red, 0), 0x20 + 90);
    EXPECT_EQ(channel(red, 1), 0x20);
    EXPECT_EQ(channel(red, 2), 0x20);
    draw_glow(0x00ffffff, 300, 300, 64);  // alpha 0 adds nothing
    EXPECT_EQ(s.pixel(300, 300), red);
}

// Catches a line of the wrong width, misplaced ends, or a zero-length line that draws or fails.
TEST(DrawLine, SolidBandOfTheWidth)
{
    Screen s;
    draw_line(RED, 300, 300, 300, 300, 12);
    for (int y = 0; y < 736; y++)
        for (int x = 0; x < 1000; x++)
            ASSERT_TRUE(is_black(s, x, y)) << x << "," << y;
    draw_line(RED, 100, 100, 200, 100, 10);
    EXPECT_EQ(s.pixel(150, 96), RED);
    EXPECT_EQ(s.pixel(150, 103), RED);
    EXPECT_TRUE(is_black(s, 150, 93));
    EXPECT_TRUE(is_black(s, 150, 106));
    EXPECT_TRUE(is_black(s, 97, 100)) << "ends are square, not extended";
    EXPECT_TRUE(is_black(s, 203, 100));
    draw_line(0xff00ff00, 600, 100, 600, 300, 4);  // vertical
    EXPECT_EQ(s.pixel(598, 200), GREEN);
    EXPECT_EQ(s.pixel(601, 200), GREEN);
    EXPECT_TRUE(is_black(s, 597, 200));
    EXPECT_TRUE(is_black(s, 602, 200));
    draw_line(0x80ffffff, 400, 400, 500, 500, 8);  // half transparent, diagonal
    EXPECT_NEAR(channel(s.pixel(450, 450), 1), 128, 2);
}

// Catches a scaled picture width computed in floats or not centred with truncation.
TEST(DrawPictures, ScaledToTheHeightAndCentred)
{
    DrawScreen d;
    Screen &s = d.screen;
    draw_title_logo(500, 12, 210);  // 857 x 360 at height 210: 499 wide from x 251
    EXPECT_FALSE(is_black(s, 251, 12));
    EXPECT_FALSE(is_black(s, 749, 221));
    EXPECT_TRUE(is_black(s, 250, 100));
    EXPECT_TRUE(is_black(s, 750, 100));
    EXPECT_TRUE(is_black(s, 500, 11));
    EXPECT_TRUE(is_black(s, 500, 222));
    s.clear(BLACK);
    draw_mascot_picture(300, 18, 168);  // 242 x 300 at height 168: 135 wide from x 233
    EXPECT_FALSE(is_black(s, 233, 18));
    EXPECT_FALSE(is_black(s, 367, 185));
    EXPECT_TRUE(is_black(s, 232, 100));
    EXPECT_TRUE(is_black(s, 368, 100));
    EXPECT_TRUE(is_black(s, 300, 186));
}

// Catches a primitive that crashes or draws something when its picture did not decode.
TEST(DrawPictures, MissingTexturesDrawNothing)
{
    std::string none;
    AssetSwap s0(&asset_image[ASSET_IMAGE_SPRITES], none), s1(&asset_image[ASSET_IMAGE_TITLE_LOGO], none),
        s2(&asset_image[ASSET_IMAGE_MASCOT], none);
    Screen s;
    draw_sprite(0, 1, 255, 500, 300, 200);
    draw_sprite_rotated(3, 255, 500, 300, 200, 45);
    draw_glow(0xffffffff, 500, 300, 200);
    draw_title_logo(500, 0, 400);
    draw_mascot_picture(500, 300, 400);
    for (int y = 0; y < 736; y += 7)
        for (int x = 0; x < 1000; x += 7)
            ASSERT_TRUE(is_black(s, x, y)) << x << "," << y;
}
