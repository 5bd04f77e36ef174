// test_map_draw.cpp -- the map and title screens read back pixel by pixel from a software screen
#include <gtest/gtest.h>

#include <string>

#include "core/places.h"
#include "map/map.h"
#include "map/map_local.h"
#include "map/records.h"
#include "map/title_screen.h"
#include "tests/gfx_fixtures.h"
#include "tests/test_support.h"
#include "text/glyphs.h"

namespace {

// A black map picture, so that whatever the screens draw shows against black.
std::string black_map() { return encode_png(Picture(1, 1, 0xff000000)); }

// A photo in three vertical strips: green left of x 160, red up to x 799, blue from x 800.
std::string strip_photo()
{
    Picture p(960, 640, 0xff0000ff);
    p.fill(0, 0, 160, 640, 0xff00ff00);
    p.fill(800, 0, 160, 640, 0xffff0000);
    return encode_png(p);
}

void records_from(const std::string &text)
{
    std::string path = make_temp_dir() + "/resultater.txt";
    write_file(path, text);
    load_records(path.c_str());
    map = MapState();
}

void expect_colour(uint32_t got, int r, int g, int b, int tolerance, const std::string &what)
{
    EXPECT_NEAR(channel(got, 0), r, tolerance) << what;
    EXPECT_NEAR(channel(got, 1), g, tolerance) << what;
    EXPECT_NEAR(channel(got, 2), b, tolerance) << what;
}

bool reddish(uint32_t c) { return channel(c, 0) > channel(c, 2) + 40; }
bool bluish(uint32_t c) { return channel(c, 2) > channel(c, 0) + 10; }

}  // namespace

// Catches a progress bar measured against the wrong total, rounded up, or not drawn in gold.
TEST(MapDraw, ProgressBar)
{
    std::string map_png = black_map();
    AssetSwap map_swap(&asset_image[ASSET_IMAGE_MAP], map_png);
    Screen screen;
    struct Case {
        int done, gold_width;
    } cases[] = {{0, 0}, {3, 6}, {99, 217}, {100, 220}};
    for (const Case &c : cases) {
        std::string text;
        for (int p = 0; p < c.done; p++)
            text += "rekord " + std::to_string(p) + " 12 0 100 A\n";
        records_from(text);
        screen.clear(0xff000000);
        draw_map();
        std::string what = std::to_string(c.done) + " places done";
        if (c.gold_width > 0)
            expect_colour(screen.pixel(755 + c.gold_width - 1, 38), 230, 190, 90, 1, what);
        if (c.gold_width < 220)
            expect_colour(screen.pixel(755 + c.gold_width, 38), 40, 50, 60, 1, what);
        expect_colour(screen.pixel(754, 38), 10 * 200 / 255, 18 * 200 / 255, 26 * 200 / 255, 2, what);
    }
}

// Catches a thumbnail sampled off the photo's central square, a missing gold ring around it,
// and the glow left out for a done place whose photo does not decode.
TEST(MapDraw, DoneMarkerThumbnail)
{
    std::string map_png = black_map(), photo = strip_photo();
    AssetSwap map_swap(&asset_image[ASSET_IMAGE_MAP], map_png);
    AssetSwap photo_swap(&asset_photo[5], photo);
    std::string junk = "no picture";
    AssetSwap no_photo(&asset_photo[21], junk);
    Screen screen;
    records_from("rekord 5 12 0 100 A\nrekord 21 12 0 100 A\n");
    draw_map();
    int x = 590, y = 293;  // place 5, not highlighted: radius 15
    expect_colour(screen.pixel(x, y), 255, 0, 0, 2, "the disc's centre");
    expect_colour(screen.pixel(x - 14, y), 255, 0, 0, 8, "the disc's inner edge");
    expect_colour(screen.pixel(x + 13, y), 255, 0, 0, 8, "the disc's other edge");
    expect_colour(screen.pixel(x - 17, y), 230, 0, 0, 8, "the gold-tinted ring");
    // Place 21 (58.8, 300) has no photo: no disc, but its glow still shows.
    uint32_t centre = screen.pixel(58, 300);
    EXPECT_GT(channel(centre, 0), 0);
    EXPECT_LT(channel(centre, 0), 250);
}

// Catches a name label pushed out of the screen at its left or right end.
TEST(MapDraw, NameLabelStaysOnScreen)
{
    std::string map_png = black_map();
    AssetSwap map_swap(&asset_image[ASSET_IMAGE_MAP], map_png);
    Screen screen;
    struct Case {
        int place, frame_left, frame_right;  // first and last column of the gold frame
    } cases[] = {
        {21, 4, 4 + text_width(PLACES[21].name, 0) + 23},   // far west: box from x 6
        {80, 996 - text_width(PLACES[80].name, 0) - 24, 995},  // far east: box to x 994
    };
    for (const Case &c : cases) {
        records_from("");
        map_pointer(0, (int)PLACES[c.place].marker_x, (int)PLACES[c.place].marker_y);
        ASSERT_EQ(map.hovered_place, c.place);
        screen.clear(0xff000000);
        draw_map();
        int top = (int)PLACES[c.place].marker_y - 50;
        std::string what = PLACES[c.place].name;
        expect_colour(screen.pixel(c.frame_left, top), 230 * 240 / 255, 190 * 240 / 255, 100 * 240 / 255, 2, what);
        expect_colour(screen.pixel(c.frame_right, top), 230 * 240 / 255, 190 * 240 / 255, 100 * 240 / 255, 2, what);
        expect_colour(screen.pixel(c.frame_left - 1, top), 0, 0, 0, 0, what);
        if (c.frame_right < 999)
            expect_colour(screen.pixel(c.frame_right + 1, top), 0, 0, 0, 0, what);
    }
}

// Catches the new-record row shown on another list, and buttons or Cancel not lit on hover.
TEST(MapDraw, DialogHighlights)
{
    std::string map_png = black_map();
    AssetSwap map_swap(&asset_image[ASSET_IMAGE_MAP], map_png);
    Screen screen;
    records_from("rekord 7 48 0 900 Ida\nrekord 7 48 1 950 Bo\n");
    map_show_new_record(7, 48, 1);
    map.pointer_x = 200, map.pointer_y = 520;  // over button 0 (12 pieces)
    draw_map();
    EXPECT_TRUE(reddish(screen.pixel(540, 244))) << "the new record's row";
    EXPECT_FALSE(reddish(screen.pixel(540, 210))) << "the row above it";
    EXPECT_TRUE(reddish(screen.pixel(172, 498))) << "hovered button 0";
    EXPECT_TRUE(bluish(screen.pixel(308, 498))) << "plain button 1";
    EXPECT_TRUE(reddish(screen.pixel(444, 498))) << "highlighted button 2";
    expect_colour(screen.pixel(412, 582), 30, 44, 60, 3, "Cancel, not hovered");

    map.new_record_button = 3;  // the record belongs to another list: no row is marked
    map.pointer_x = 420, map.pointer_y = 600;
    screen.clear(0xff000000);
    draw_map();
    EXPECT_FALSE(reddish(screen.pixel(540, 244))) << "row on another list";
    EXPECT_TRUE(bluish(screen.pixel(172, 498))) << "button 0 no longer hovered";
    expect_colour(screen.pixel(412, 582), 60, 80, 100, 3, "Cancel, hovered");
}

// Catches a slideshow on the wrong photo, a fade at the wrong strength or time, and a
// missed wrap from the last place to the first.
TEST(TitleDraw, SlideshowFade)
{
    std::string red = encode_png(Picture(960, 640, 0xff0000ff));
    std::string blue = encode_png(Picture(960, 640, 0xffff0000));
    std::string green = encode_png(Picture(960, 640, 0xff00ff00));
    AssetSwap s0(&asset_photo[0], red), s1(&asset_photo[1], blue), s99(&asset_photo[99], green);
    Screen screen;
    records_from("");
    struct Case {
        int frame, r, g, b;
    } cases[] = {
        {0, 255, 0, 0},
        {360, 255, 0, 0},
        {361, 251, 0, 4},
        {400, 85, 0, 170},
        {41999, 250, 5, 0},
        {42000, 255, 0, 0},
    };
    for (const Case &c : cases) {
        screen.clear(0xff000000);
        draw_title_screen(c.frame);
        expect_colour(screen.pixel(10, 250), c.r, c.g, c.b, 2, "frame " + std::to_string(c.frame));
    }
}
