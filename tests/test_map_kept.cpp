// test_map_kept.cpp -- the map with puzzles under way: continuing one, "Start afresh", the
// dialog's buttons and the marker's badge, and nothing new for a sight without one
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/kept_puzzles.h"
#include "core/piece_counts.h"
#include "core/places.h"
#include "map/map.h"
#include "map/map_local.h"
#include "map/records.h"
#include "tests/gfx_fixtures.h"
#include "tests/test_support.h"

static const int PLACE = 5;  // its marker at (590, 293)

// A puzzle under way of place and piece count with `laid` pieces in place.
static KeptPuzzle kept_puzzle(int place, int piece_count, int laid)
{
    KeptPuzzle k;
    memset(&k, 0, sizeof k);
    k.place = place;
    k.piece_count = piece_count;
    k.clock = 600;
    for (int i = 0; i < piece_count; i++) {
        k.pieces[i] = KeptPiece{10.0f + (float)i, 520.0f, i, i < laid};
        k.z_order[i] = i;
    }
    k.placed_count = laid;
    return k;
}

struct MapKept : testing::Test {
    std::string dir = make_temp_dir();
    void SetUp() override
    {
        std::string results = dir + "/resultater.txt";
        load_records(results.c_str());
        kept_load((dir + "/" + KEPT_FILE_NAME).c_str());
        map = MapState();
    }
    void TearDown() override { kept_reset(); }
    void keep(int piece_count, int laid)
    {
        KeptPuzzle k = kept_puzzle(PLACE, piece_count, laid);
        kept_put(&k);
    }
    static ScreenRect button(int index) { return map_dialog_button_rect(index); }
    static void click(ScreenRect r) { map_pointer(POINTER_PRESS, r.x + r.width / 2, r.y + r.height / 2); }
};

// Catches a kept puzzle thrown away by a plain click on its count: the walk starts and the
// puzzle stays kept, to be continued on arrival.
TEST_F(MapKept, ClickingAKeptCountContinuesIt)
{
    keep(96, 37);
    map_pointer(POINTER_PRESS, 590, 293);
    ASSERT_EQ(map.dialog_place, PLACE);
    click(button(3));
    EXPECT_TRUE(map.walking);
    EXPECT_EQ(map.chosen_piece_count, 96);
    EXPECT_TRUE(kept_find(PLACE, 96));
}

// Catches "Start afresh" acting where there is nothing to start afresh, discarding more than
// the count clicked, or staying armed into the next dialog: the table walks through it.
TEST_F(MapKept, StartAfresh)
{
    ScreenRect afresh = map_dialog_afresh_rect();
    // Without a puzzle under way the button is not there: a press on its place does nothing.
    map_pointer(POINTER_PRESS, 590, 293);
    click(afresh);
    EXPECT_FALSE(map.afresh_armed);
    EXPECT_EQ(map.dialog_place, PLACE);
    map_escape(27);

    keep(24, 5);
    keep(96, 37);
    map_pointer(POINTER_PRESS, 590, 293);
    click(afresh);
    EXPECT_TRUE(map.afresh_armed);
    click(afresh);
    EXPECT_FALSE(map.afresh_armed) << "a second click disarms";
    click(afresh);
    map_escape(27);
    map_pointer(POINTER_PRESS, 590, 293);
    EXPECT_FALSE(map.afresh_armed) << "a dialog opened again starts unarmed";
    click(afresh);
    click(map_dialog_cancel_rect());
    EXPECT_EQ(map.dialog_place, -1);
    map_pointer(POINTER_PRESS, 590, 293);
    EXPECT_FALSE(map.afresh_armed) << "Cancel disarms";

    click(afresh);
    click(button(3));
    EXPECT_TRUE(map.walking);
    EXPECT_EQ(map.chosen_piece_count, 96);
    EXPECT_FALSE(kept_find(PLACE, 96)) << "the 96 under way is thrown away";
    EXPECT_TRUE(kept_find(PLACE, 24)) << "the other count stays";
    EXPECT_FALSE(map.afresh_armed);
    kept_flush();
    std::string text = read_file(dir + "/" + KEPT_FILE_NAME);
    EXPECT_NE(text.find("puslespil 5 24 "), std::string::npos) << text;
    EXPECT_EQ(text.find("puslespil 5 96 "), std::string::npos) << "the file follows at once";
}

// Catches an armed click on a count without a puzzle under way doing anything but start it.
TEST_F(MapKept, ArmedClickOnAFreshCountJustStartsIt)
{
    keep(24, 5);
    map_pointer(POINTER_PRESS, 590, 293);
    click(map_dialog_afresh_rect());
    click(button(0));
    EXPECT_TRUE(map.walking);
    EXPECT_EQ(map.chosen_piece_count, 12);
    EXPECT_TRUE(kept_find(PLACE, 24));
}

struct MapKeptDraw : MapKept {
    Screen screen;
    // Mean difference per channel between two pictures in a rectangle.
    static double difference(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b)
    {
        double sum = 0;
        for (size_t i = 0; i < a.size(); i++)
            for (int s = 0; s < 32; s += 8)
                sum += std::abs((int)((a[i] >> s) & 0xff) - (int)((b[i] >> s) & 0xff));
        return a.empty() ? 0 : sum / (double)(a.size() * 4);
    }
    std::vector<uint32_t> area(ScreenRect r)
    {
        std::vector<uint32_t> out;
        for (int y = r.y; y < r.y + r.height; y++)
            for (int x = r.x; x < r.x + r.width; x++)
                out.push_back(screen.pixel(x, y));
        return out;
    }
    std::vector<uint32_t> draw(ScreenRect r)
    {
        screen.clear(0xff000000);
        draw_map();
        return area(r);
    }
};

// Catches a dialog or marker that changes for a sight without a puzzle under way, or shows
// nothing for one with: the badge and the kept button differ, everything else is the same.
TEST_F(MapKeptDraw, OnlyWhatIsUnderWayLooksDifferent)
{
    const ScreenRect marker = {560, 263, 60, 60};  // around the marker at (590, 293)
    map_pointer(POINTER_MOTION, 100, 700);
    std::vector<uint32_t> plain_marker = draw(marker);
    map_pointer(POINTER_PRESS, 590, 293);
    map_pointer(POINTER_MOTION, 368, 520);
    std::vector<uint32_t> plain_buttons = draw(ScreenRect{166, 492, 676, 72});
    std::vector<uint32_t> plain_lower = draw(ScreenRect{144, 566, 712, 66});
    std::vector<uint32_t> plain_upper = draw(ScreenRect{144, 100, 712, 390});

    keep(96, 48);
    map_escape(27);
    map_pointer(POINTER_MOTION, 100, 700);
    EXPECT_GT(difference(draw(marker), plain_marker), 1.0) << "the marker has no badge";
    map_pointer(POINTER_PRESS, 590, 293);
    map_pointer(POINTER_MOTION, 368, 520);
    EXPECT_EQ(difference(draw(ScreenRect{144, 100, 712, 390}), plain_upper), 0) << "photo, list, question";
    for (int j = 0; j < PIECE_COUNT_CHOICES; j++) {
        ScreenRect b = button(j);
        b.x -= 2, b.y -= 2, b.width += 4, b.height += 4;
        std::vector<uint32_t> before;
        for (int y = 0; y < b.height; y++)
            for (int x = 0; x < b.width; x++)
                before.push_back(plain_buttons[(size_t)(b.y - 492 + y) * 676 + (b.x - 166 + x)]);
        double d = difference(draw(b), before);
        if (j == 3)
            EXPECT_GT(d, 2.0) << "the 96 button shows no puzzle under way";
        else
            EXPECT_EQ(d, 0) << "button " << j;
    }
    EXPECT_GT(difference(draw(ScreenRect{144, 566, 712, 66}), plain_lower), 1.0) << "no Start afresh";
    // The progress bar: half of its track gold for 48 of 96.
    draw(marker);
    ScreenRect b = button(3);
    int y = b.y + 5, left = b.x + 8, width = b.width - 16;
    EXPECT_EQ(screen.pixel(left + width / 4, y), 0xff5abee6u);
    EXPECT_EQ(screen.pixel(left + 3 * width / 4, y), 0xff3c3228u);
    // Armed, the question gives way to what a click does.
    click(map_dialog_afresh_rect());
    std::vector<uint32_t> armed = draw(ScreenRect{144, 410, 712, 40});
    std::vector<uint32_t> question(plain_upper.begin() + (size_t)(410 - 100) * 712,
                                   plain_upper.begin() + (size_t)(450 - 100) * 712);
    EXPECT_GT(difference(armed, question), 1.0);
}
