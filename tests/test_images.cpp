// test_images.cpp -- embedded pictures as textures, photo decoding and the decode-failure log
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "tests/gfx_fixtures.h"
#include "tests/test_support.h"

static const char LOG_PREFIX[] = "Kunne ikke læse indlejret billede: ";

static std::string corrupt_png()
{
    std::string png = encode_png(Picture(8, 8, 0xff336699));
    png.resize(png.size() / 2);  // the signature survives, the image data does not
    return png;
}

// Catches a place reduction that does not wrap negative or large place numbers into 0..99.
TEST(DecodePhoto, PlaceNumberWrapsIntoTheHundredPhotos)
{
    Picture photo(960, 640, 0xff204080);
    photo.fill(0, 0, 16, 16, 0xff0000ff);
    std::string png = encode_png(photo);
    struct Case {
        int place, photo;
    } cases[] = {{-1, 99}, {100, 0}, {0, 0}, {250, 50}, {-100, 0}, {-201, 99}, {99, 99}, {7, 7}};
    for (const Case &c : cases) {
        std::string empty;
        AssetBytes saved[100];
        memcpy(saved, asset_photo, sizeof saved);
        for (int i = 0; i < 100; i++)
            asset_photo[i] = AssetBytes{nullptr, 0};
        asset_photo[c.photo] = AssetBytes{(const unsigned char *)png.data(), (uint32_t)png.size()};
        unsigned char *pixels = decode_photo(c.place);
        memcpy(asset_photo, saved, sizeof saved);
        ASSERT_NE(pixels, nullptr) << "place " << c.place;
        EXPECT_EQ(memcmp(pixels, photo.rgba.data(), photo.rgba.size()), 0) << "place " << c.place;
        free(pixels);
    }
}

// Catches a size check that lets a wrongly sized photo through, or one that logs.
TEST(DecodePhoto, WrongSizeOrUndecodableGivesNoBufferAndNoLog)
{
    std::string narrow = encode_png(Picture(959, 640));
    std::string low = encode_png(Picture(960, 639));
    std::string broken = corrupt_png();
    LogCatcher log;
    for (const std::string *bytes : {&narrow, &low, &broken}) {
        AssetSwap swap(&asset_photo[3], *bytes);
        EXPECT_EQ(decode_photo(3), nullptr);
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];
}

// Catches a decoder built without baseline JPEG support or asking for fewer than 4 channels.
TEST(DecodePhoto, SubsampledJpegDecodesToOpaqueRgba)
{
    // Baseline, 2 x 2 chroma subsampling, one colour (180, 120, 60); made once with PIL.
    std::string jpeg = read_file(VOK_SOURCE_DIR "/tests/fixtures/photo_960x640.jpg");
    ASSERT_GT(jpeg.size(), 1000u);
    AssetSwap swap(&asset_photo[42], jpeg);
    unsigned char *pixels = decode_photo(42);
    ASSERT_NE(pixels, nullptr);
    const unsigned char *p = pixels + (320 * 960 + 480) * 4;
    EXPECT_NEAR(p[0], 0xb4, 3);
    EXPECT_NEAR(p[1], 0x78, 3);
    EXPECT_NEAR(p[2], 0x3c, 3);
    EXPECT_EQ(p[3], 255);
    free(pixels);
}

// Catches a corrupt start-up picture that logs more or less than once, leaves a texture
// behind, or disturbs the other start-up textures.
TEST(InitImages, CorruptTitleLogoLogsOnceAndDrawsNothing)
{
    std::string good = encode_png(Picture(4, 4, 0xffffffff));
    std::string broken = corrupt_png();
    AssetSwap s0(&asset_image[ASSET_IMAGE_SPRITES], good), s1(&asset_image[ASSET_IMAGE_TITLE_LOGO], broken),
        s2(&asset_image[ASSET_IMAGE_MASCOT], good), s3(&asset_image[ASSET_IMAGE_GLYPHS_SMALL], good),
        s4(&asset_image[ASSET_IMAGE_GLYPHS_LARGE], good);
    LogCatcher log;
    Screen screen;
    EXPECT_TRUE(log.lines.empty()) << "a start-up texture was made before it was needed";
    EXPECT_EQ(title_logo_texture(), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind(LOG_PREFIX, 0), 0u) << log.lines[0];
    EXPECT_GT(log.lines[0].size(), sizeof LOG_PREFIX - 1) << "the decoder's reason is missing";
    EXPECT_NE(sprite_sheet_texture(), nullptr);
    EXPECT_NE(mascot_picture_texture(), nullptr);
    EXPECT_NE(glyph_atlas_texture(0), nullptr);
    EXPECT_NE(glyph_atlas_texture(1), nullptr);
    EXPECT_NE(glyph_atlas_texture(0), glyph_atlas_texture(1));
    draw_title_logo(500, 12, 210);
    EXPECT_EQ(screen.pixel(500, 100), 0xff000000u);
    EXPECT_EQ(log.lines.size(), 1u);
}

// Catches the glow dot sharing the sprite sheet's texture or blend mode.
TEST(InitImages, GlowDotIsASeparateAdditiveTexture)
{
    std::string sheet = encode_png(Picture(8, 8, 0xffffffff));
    AssetSwap swap(&asset_image[ASSET_IMAGE_SPRITES], sheet);
    Screen screen;
    SDL_Texture *sprites = sprite_sheet_texture(), *glow = glow_texture();
    ASSERT_NE(sprites, nullptr);
    ASSERT_NE(glow, nullptr);
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(sprites, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    SDL_GetTextureBlendMode(glow, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_ADD);
    SDL_SetTextureColorMod(glow, 10, 20, 30);
    SDL_SetTextureAlphaMod(glow, 40);
    Uint8 r, g, b, a;
    SDL_GetTextureColorMod(sprites, &r, &g, &b);
    SDL_GetTextureAlphaMod(sprites, &a);
    EXPECT_EQ((r << 24) | (g << 16) | (b << 8) | a, 0xffffffffu);
}

// Catches a white texture that is not opaque white in every pixel.
TEST(InitImages, WhiteTextureIsOpaqueWhite)
{
    Screen screen;
    SDL_Texture *white = white_texture();
    ASSERT_NE(white, nullptr);
    expect_texture(white, 2, 2);
    SDL_Rect dst = {10, 10, 2, 2};  // 1:1, so each screen pixel is one texture pixel
    SDL_RenderCopy(screen.renderer, white, nullptr, &dst);
    for (int y = 10; y < 12; y++)
        for (int x = 10; x < 12; x++)
            EXPECT_EQ(screen.pixel(x, y), 0xffffffffu) << x << "," << y;
}

// Catches textures made in a byte order other than R, G, B, A, or without alpha blending.
TEST(TextureFromPixels, BytesAreRedGreenBlueAlpha)
{
    Screen screen;
    screen.clear(0xff000000);
    const unsigned char pixels[2 * 4] = {200, 100, 50, 255, 255, 255, 255, 0};
    SDL_Texture *t = texture_from_pixels(pixels, 2, 1);
    ASSERT_NE(t, nullptr);
    expect_texture(t, 2, 1);
    SDL_Rect dst = {0, 0, 2, 1};
    SDL_RenderCopy(screen.renderer, t, nullptr, &dst);
    EXPECT_EQ(screen.pixel(0, 0), 0xff3264c8u);
    EXPECT_EQ(screen.pixel(1, 0), 0xff000000u) << "a transparent pixel covered the screen";
    SDL_DestroyTexture(t);
}

// Catches a grey + alpha picture (the text atlases) not widened to grey in all three channels.
TEST(TextureFromImage, GreyAlphaPngBecomesGreyRgba)
{
    const unsigned char grey_alpha[2 * 2] = {90, 255, 90, 255};
    std::string png;
    stbi_write_png_to_func(fixture_append, &png, 2, 1, 2, grey_alpha, 4);
    Screen screen;
    SDL_Texture *t = texture_from_image((const unsigned char *)png.data(), (uint32_t)png.size());
    ASSERT_NE(t, nullptr);
    SDL_Rect dst = {5, 5, 2, 1};
    SDL_RenderCopy(screen.renderer, t, nullptr, &dst);
    EXPECT_EQ(screen.pixel(5, 5), 0xff5a5a5au);
    SDL_DestroyTexture(t);
}

// Catches a missing or corrupt picture that crashes or logs anything but one line per try.
TEST(TextureFromImage, EmptyOrCorruptBytesLogOneLineEach)
{
    Screen screen;
    std::string broken = corrupt_png();
    LogCatcher log;
    EXPECT_EQ(texture_from_image(nullptr, 0), nullptr);
    EXPECT_EQ(texture_from_image((const unsigned char *)broken.data(), (uint32_t)broken.size()), nullptr);
    ASSERT_EQ(log.lines.size(), 2u);
    for (const std::string &line : log.lines)
        EXPECT_EQ(line.rfind(LOG_PREFIX, 0), 0u) << line;
}

// Catches a map texture that is made again on every call, or never retried after a failure.
TEST(MapTexture, MadeOnFirstUseAndKept)
{
    Screen screen;
    std::string broken = corrupt_png();
    std::string map = encode_png(Picture(1000, 736, 0xff00ff00));
    {
        AssetSwap swap(&asset_image[ASSET_IMAGE_MAP], broken);
        EXPECT_EQ(map_texture(), nullptr);
    }
    AssetSwap swap(&asset_image[ASSET_IMAGE_MAP], map);
    SDL_Texture *first = map_texture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(map_texture(), first);
    int w, h;
    SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w * 1000 + h, 1000736);
}

// The colour of the picture's centre as a texture shows it, drawn 1:1 onto the screen.
static uint32_t texture_centre(Screen &screen, SDL_Texture *t, int w, int h)
{
    screen.clear(0xff000000);
    SDL_Rect to = {0, 0, w, h};
    SDL_RenderCopy(screen.renderer, t, nullptr, &to);
    return screen.pixel(w / 2, h / 2);
}

// Catches pictures decoded ahead on a worker that differ from those decoded where they are
// needed, and the decoder's failure reason lost on the worker (the reason is kept per thread),
// so that the log line of a broken prefetched picture has none or another's.
TEST(Prefetch, PicturesDecodedAheadAreTheSameAndFailuresKeepTheirReason)
{
    Picture photo(960, 640, 0xff204080);
    photo.fill(100, 200, 300, 100, 0xff10f0a0);
    std::string photo_png = encode_png(photo);
    AssetSwap swap(&asset_photo[3], photo_png);
    prefetch_photo(3);
    unsigned char *ahead = decode_photo(3);
    unsigned char *here = decode_photo(3);  // nothing prefetched any more: decoded here
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(memcmp(ahead, here, 960 * 640 * 4), 0);
    EXPECT_EQ(memcmp(ahead, photo.rgba.data(), 960 * 640 * 4), 0);
    free(ahead);
    free(here);

    Screen screen;
    std::string small = encode_png(Picture(40, 30, 0xff3366cc));
    prefetch_image((const unsigned char *)small.data(), (uint32_t)small.size());
    SDL_Texture *t = texture_from_image((const unsigned char *)small.data(), (uint32_t)small.size());
    ASSERT_NE(t, nullptr);
    expect_texture(t, 40, 30);
    EXPECT_EQ(texture_centre(screen, t, 40, 30), 0xff3366ccu);
    SDL_DestroyTexture(t);

    std::string broken = corrupt_png();
    LogCatcher log;
    prefetch_image((const unsigned char *)broken.data(), (uint32_t)broken.size());
    EXPECT_EQ(texture_from_image((const unsigned char *)broken.data(), (uint32_t)broken.size()), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    std::string reason = log.lines[0].substr(sizeof LOG_PREFIX - 1);
    EXPECT_EQ(log.lines[0].rfind(LOG_PREFIX, 0), 0u) << log.lines[0];
    EXPECT_FALSE(reason.empty()) << "the decoder's reason was lost on the worker";
    int w, h, n;
    EXPECT_EQ(stbi_load_from_memory((const unsigned char *)broken.data(), (int)broken.size(), &w, &h, &n, 4), nullptr);
    EXPECT_EQ(reason, stbi_failure_reason()) << "another reason than the decoder gives here";
}

// Catches decodes asked for ahead beyond the decode slots, or more photos than are kept
// waiting, that break later decodes or hand out another picture's pixels: each picture and
// photo still comes out as itself, taken ahead or decoded anew.
TEST(Prefetch, MoreThanTheSlotsHoldStillGiveEachItsOwnPicture)
{
    // Kept for the whole run: a photo let go may still be decoding when the test ends.
    static std::vector<std::string> photos, pictures;
    for (int i = 0; i < 12; i++)
        photos.push_back(encode_png(Picture(960, 640, 0xff000000u | (uint32_t)(i * 20) << 8)));
    for (int i = 0; i < 40; i++)
        pictures.push_back(encode_png(Picture(8, 8, 0xff000000u | (uint32_t)(i * 6))));
    AssetBytes saved[100];
    memcpy(saved, asset_photo, sizeof saved);
    for (int i = 0; i < 12; i++)
        asset_photo[i] = AssetBytes{(const unsigned char *)photos[i].data(), (uint32_t)photos[i].size()};
    for (int i = 0; i < 12; i++)
        prefetch_photo(i);
    for (const std::string &p : pictures)
        prefetch_image((const unsigned char *)p.data(), (uint32_t)p.size());
    Screen screen;
    for (int i = 11; i >= 0; i--) {
        unsigned char *photo = decode_photo(i);
        ASSERT_NE(photo, nullptr) << "photo " << i;
        EXPECT_EQ(photo[1], i * 20) << "photo " << i;
        EXPECT_EQ(photo[(size_t)(639 * 960 + 959) * 4 + 1], i * 20) << "photo " << i;
        free(photo);
    }
    memcpy(asset_photo, saved, sizeof saved);
    for (int i = 0; i < 40; i++) {
        SDL_Texture *t = texture_from_image((const unsigned char *)pictures[i].data(), (uint32_t)pictures[i].size());
        ASSERT_NE(t, nullptr) << "picture " << i;
        EXPECT_EQ(texture_centre(screen, t, 8, 8), 0xff000000u | (uint32_t)(i * 6)) << "picture " << i;
        SDL_DestroyTexture(t);
    }
}

