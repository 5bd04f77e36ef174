// test_photo_cache.cpp -- the three-slot photo cache and its 60 x 40 thumbnails
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/photo_cache.h"
#include "tests/gfx_fixtures.h"

// Gives every photo the same fixture; afterwards `break_all` makes every photo undecodable, so
// a lookup that still finds a texture was a hit and one that finds none decoded again.
static const std::string &grey_photo_png()
{
    static const std::string png = encode_png(Picture(960, 640, 0xff808080));
    return png;
}

struct PhotoFixtures {
    const std::string &good = grey_photo_png();
    std::string broken = good.substr(0, 100);
    AssetBytes saved[100];
    PhotoFixtures()
    {
        memcpy(saved, asset_photo, sizeof saved);
        set_all(good);
    }
    ~PhotoFixtures() { memcpy(asset_photo, saved, sizeof saved); }
    void set_all(const std::string &bytes)
    {
        for (int i = 0; i < 100; i++)
            asset_photo[i] = AssetBytes{(const unsigned char *)bytes.data(), (uint32_t)bytes.size()};
    }
    void break_all() { set_all(broken); }
};

// Catches a victim rule that is not least-recently-used with ties to the lower slot.
TEST(PhotoCache, LeastRecentlyUsedSlotIsReplaced)
{
    struct Case {
        std::vector<int> places, slots;
    } cases[] = {
        {{5, 6, 7, 8}, {0, 1, 2, 0}},
        {{5, 6, 7, 5, 8}, {0, 1, 2, 0, 1}},
        {{5, 5, 6, 7, 8, 9, 10}, {0, 0, 1, 2, 0, 1, 2}},
        {{5, 6, 5, 6, 7, 8, 9}, {0, 1, 0, 1, 2, 0, 1}},
    };
    for (const Case &c : cases) {
        PhotoFixtures photos;
        Screen screen;  // a fresh renderer starts an empty cache
        for (size_t i = 0; i < c.places.size(); i++)
            EXPECT_EQ(photo_cache_lookup(c.places[i]), c.slots[i]) << "lookup " << i << " of place " << c.places[i];
    }
}

// Catches a cache that decodes again on a hit or drops a recently used place.
TEST(PhotoCache, HitsNeverDecodeAgain)
{
    PhotoFixtures photos;
    Screen screen;
    for (int place : {5, 6, 7, 8})
        photo_cache_lookup(place);
    photos.break_all();
    EXPECT_NE(photo_texture(6), nullptr);  // 6, 7 and 8 stayed
    EXPECT_NE(photo_texture(7), nullptr);
    EXPECT_NE(photo_thumbnail(8), nullptr);
    EXPECT_EQ(photo_texture(5), nullptr) << "place 5 was replaced and now cannot decode";
}

// Catches a place number not reduced before the search, so 105 and -95 miss place 5.
TEST(PhotoCache, PlaceNumbersWrapBeforeTheSearch)
{
    PhotoFixtures photos;
    Screen screen;
    int slot = photo_cache_lookup(105);
    photos.break_all();
    EXPECT_EQ(photo_cache_lookup(5), slot);
    EXPECT_EQ(photo_cache_lookup(-95), slot);
    EXPECT_NE(photo_texture(-95), nullptr);
    EXPECT_NE(photo_thumbnail(205), nullptr);
}

// Catches a photo that cannot be decoded leaving stale textures, reading missing pixels, or
// being decoded again on every frame.
TEST(PhotoCache, UndecodablePhotoHoldsItsSlotWithoutTextures)
{
    PhotoFixtures photos;
    std::string narrow = encode_png(Picture(959, 640));
    Screen screen;
    for (int place : {5, 6, 7})
        photo_cache_lookup(place);
    asset_photo[8] = AssetBytes{(const unsigned char *)photos.broken.data(), (uint32_t)photos.broken.size()};
    asset_photo[9] = AssetBytes{(const unsigned char *)narrow.data(), (uint32_t)narrow.size()};
    EXPECT_EQ(photo_cache_lookup(8), 0);
    EXPECT_EQ(photo_texture(8), nullptr);
    EXPECT_EQ(photo_thumbnail(8), nullptr);
    EXPECT_EQ(photo_cache_lookup(9), 1);
    EXPECT_EQ(photo_texture(9), nullptr);
    EXPECT_EQ(photo_thumbnail(9), nullptr);
    photos.set_all(photos.good);
    EXPECT_EQ(photo_cache_lookup(8), 0);
    EXPECT_EQ(photo_texture(8), nullptr) << "decoded again while still cached";
    EXPECT_NE(photo_texture(7), nullptr);
}

// Catches thumbnail blocks of the wrong size or place, rounding instead of truncation, or the
// photo's transparency leaking into the thumbnail.
TEST(PhotoCache, ThumbnailIsOpaqueBlockAverage)
{
    Picture photo(960, 640);
    uint32_t expect[40][60];
    for (int ty = 0; ty < 40; ty++)
        for (int tx = 0; tx < 60; tx++) {
            uint32_t c = (uint32_t)(tx * 4) | (uint32_t)(ty * 6) << 8 | (uint32_t)((tx + ty) * 2) << 16;
            uint32_t alpha = (tx + ty) % 3 == 0 ? 0 : (tx + ty) % 3 == 1 ? 0x40 : 0xff;
            photo.fill(tx * 16, ty * 16, 16, 16, c | alpha << 24);
            expect[ty][tx] = c | 0xff000000;
        }
    for (int y = 0; y < 16; y += 2) {  // block (0, 0): alternate rows of 0 and 255 in every channel
        photo.fill(0, y, 16, 1, 0xff000000);
        photo.fill(0, y + 1, 16, 1, 0xffffffff);
    }
    expect[0][0] = 0xff7f7f7f;
    for (int y = 0; y < 16; y++)  // block (1, 0): a single red 255 among 256 pixels, the rest 0
        for (int x = 16; x < 32; x++)
            photo.at(x, y)[0] = (x == 16 && y == 0) ? 255 : 0;
    expect[0][1] &= 0xffffff00;  // 255 / 256 truncates to 0
    photo.at(32, 0)[1] = 255;    // block (2, 0): the same for green
    std::string png = encode_png(photo);
    PhotoFixtures photos;
    AssetSwap swap(&asset_photo[17], png);
    Screen screen;
    screen.clear(0xffff00ff);  // any transparency would show this magenta through
    SDL_Texture *thumb = photo_thumbnail(17);
    ASSERT_NE(thumb, nullptr);
    expect_texture(thumb, 60, 40);
    SDL_Rect dst = {0, 0, 60, 40};  // 1:1, so no filtering
    SDL_RenderCopy(screen.renderer, thumb, nullptr, &dst);
    int wrong = 0;
    for (int ty = 0; ty < 40; ty++)
        for (int tx = 0; tx < 60; tx++)
            if (screen.pixel(tx, ty) != expect[ty][tx] && wrong++ < 5)
                ADD_FAILURE() << "thumbnail " << tx << "," << ty << ": " << std::hex << screen.pixel(tx, ty)
                              << " expected " << expect[ty][tx];
    EXPECT_EQ(wrong, 0);
    SDL_Texture *full = photo_texture(17);
    ASSERT_NE(full, nullptr);
    expect_texture(full, 960, 640);
}

// Catches letting the photos go that also drops thumbnails, places or turns, keeps the photo
// it should drop or drops the one it should keep, or a photo let go that is not made again
// (from a fresh decode) when it is next shown.
TEST(PhotoCache, PhotosLetGoAreMadeAgainWhenShown)
{
    PhotoFixtures photos;
    Screen screen;
    for (int place : {5, 6, 7})
        photo_cache_lookup(place);
    photo_cache_release_photos(106);  // keeps place 6
    photos.break_all();
    EXPECT_NE(photo_texture(6), nullptr) << "the kept photo";
    for (int place : {5, 7}) {
        EXPECT_NE(photo_thumbnail(place), nullptr) << place;
        EXPECT_EQ(photo_cache_lookup(place), place == 5 ? 0 : 2) << "the place left its slot";
    }
    EXPECT_EQ(photo_texture(5), nullptr) << "photo 5 was not let go, or not decoded again";
    photos.set_all(photos.good);
    EXPECT_NE(photo_texture(7), nullptr) << "photo 7 not made again";
    EXPECT_EQ(photo_cache_lookup(8), 1) << "the least recently used slot, as if nothing was let go";
}

// Catches a pinned place whose slot a miss still takes (the puzzle would draw a destroyed
// texture), a pin kept after it is lifted, and photos made from the given pixels that differ
// from a decode or that decode anyway.
TEST(PhotoCache, PinnedSlotIsNeverTakenAndGivenPixelsAreUsed)
{
    PhotoFixtures photos;
    Screen screen;
    Picture green(960, 640, 0xff00ff00);
    photo_cache_pin(5);
    photos.break_all();  // only the given pixels can make photo 5
    SDL_Texture *five = photo_texture_from_pixels(5, green.rgba.data());
    ASSERT_NE(five, nullptr);
    EXPECT_NE(photo_thumbnail(5), nullptr);
    photos.set_all(photos.good);
    for (int place = 6; place < 16; place++)
        EXPECT_NE(photo_cache_lookup(place), 0) << "place " << place << " took the pinned slot";
    EXPECT_EQ(photo_texture(5), five);
    SDL_Rect to = {0, 0, 960, 640};
    SDL_RenderCopy(screen.renderer, five, nullptr, &to);
    EXPECT_EQ(screen.pixel(480, 320), 0xff00ff00u);
    photo_cache_pin(-1);
    for (int place : {20, 21, 22})
        photo_cache_lookup(place);
    photos.break_all();
    EXPECT_EQ(photo_texture(5), nullptr) << "the unpinned slot was never taken";
}
