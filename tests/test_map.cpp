// test_map.cpp -- map screen input with the real place table: hover, dialog and the walk
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/places.h"
#include "map/map.h"
#include "map/map_local.h"
#include "map/records.h"
#include "tests/test_support.h"

static void records_from(const std::string &text)
{
    std::string path = make_temp_dir() + "/resultater.txt";
    write_file(path, text);
    load_records(path.c_str());
    map = MapState();
}

// Catches a hit radius off by one pixel and ties going to the higher place.
TEST(MapInput, MarkerHitTest)
{
    records_from("");
    map_pointer(1, 590, 293);
    EXPECT_EQ(map.dialog_place, 5);
    map = MapState();
    map_pointer(1, 590, 311);  // exactly 18 pixels below place 5, far from all others
    EXPECT_EQ(map.dialog_place, -1);
    EXPECT_EQ(map.hovered_place, -1);
    map_pointer(1, 598, 309);  // 17.9 pixels away
    EXPECT_EQ(map.dialog_place, 5);
    // Places 46 and 48 share y and lie 21.1 apart: at the exact midpoint the lower wins.
    ASSERT_EQ(PLACES[46].marker_y, PLACES[48].marker_y);
    float mid = (PLACES[46].marker_x + PLACES[48].marker_x) / 2;
    EXPECT_EQ(map_marker_at(mid, PLACES[46].marker_y), 46);
    EXPECT_EQ(map_marker_at(mid + 0.01f, PLACES[46].marker_y), 48);
}

// Catches the highlighted button consulting the 12-piece list or not taking the highest.
TEST(MapInput, HighlightedButtonOnOpening)
{
    struct Case {
        const char *records;
        int button;
    } cases[] = {
        {"", 0},
        {"rekord 5 12 0 100 A\n", 0},
        {"rekord 5 12 0 100 A\nrekord 5 48 0 100 A\n", 2},
        {"rekord 5 150 0 100 A\nrekord 5 96 0 100 A\n", 4},
    };
    for (const Case &c : cases) {
        records_from(c.records);
        map_pointer(1, 590, 293);
        EXPECT_EQ(map.highlighted_button, c.button) << c.records;
    }
}

// Catches the new-record row coming back after hovering away, and stray presses acting.
TEST(MapInput, DialogButtons)
{
    records_from("");
    map_show_new_record(7, 48, 2);
    EXPECT_EQ(map.dialog_place, 7);
    EXPECT_EQ(map.highlighted_button, 2);
    EXPECT_EQ(map.new_record_rank, 2);
    map_pointer(0, 600, 520);  // over button 3
    EXPECT_EQ(map.highlighted_button, 3);
    EXPECT_EQ(map.new_record_rank, -1);
    map_pointer(0, 500, 520);  // back over button 2
    EXPECT_EQ(map.highlighted_button, 2);
    EXPECT_EQ(map.new_record_rank, -1);
    map_pointer(1, 300, 300);  // inside the panel, outside the buttons
    map_pointer(1, 299, 520);  // the gap between buttons 0 and 1
    EXPECT_EQ(map.dialog_place, 7);
    EXPECT_EQ(map_escape(27), 1);
    EXPECT_EQ(map_escape(27), 0);
    map_show_new_record(7, 50, 0);
    EXPECT_EQ(map.highlighted_button, 0);
    map_pointer(1, 500, 600);  // Cancel
    EXPECT_EQ(map.dialog_place, -1);
    map_pointer(1, 590, 293);
    map_pointer(1, 837, 559);  // the last pixel of button 4
    EXPECT_TRUE(map.walking);
    EXPECT_EQ(chosen_place(), 5);
    EXPECT_EQ(chosen_piece_count(), 150);
    map_pointer(1, 100, 100);  // during the walk: only the pointer is stored
    EXPECT_EQ(map.pointer_x, 100);
    EXPECT_EQ(map.dialog_place, -1);
}

// Catches wrong step lengths, a late arrival or a division by a zero distance.
TEST(MapWalk, StepsAndArrival)
{
    records_from("");
    const Place &target = PLACES[5];
    map_set_mascot_position(target.marker_x - 600, target.marker_y + 2);
    map_start_walk(5, 24);
    int ticks = 0, arrived = 0;
    float last_x = map.mascot_x;
    while (!arrived && ticks < 200) {
        arrived = map_tick();
        ticks++;
        float step = map.mascot_x - last_x;
        if (!arrived) {
            float before = target.marker_x - last_x;
            EXPECT_NEAR(step, before > 300 ? 9.0f : 6.0f, 1e-3) << ticks;
        }
        last_x = map.mascot_x;
    }
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(ticks, 34 + 49);  // 34 long steps bring it within 300, then 49 of 6 pixels
    EXPECT_EQ(map.mascot_x, target.marker_x);
    EXPECT_EQ(map.mascot_y, target.marker_y + 2);
    EXPECT_FALSE(map.facing_left);
    // Standing on the target already: arrival on the first tick.
    map_start_walk(5, 24);
    EXPECT_EQ(map_tick(), 1);
    // Far away beyond 150 ticks: it jumps to the target on the 151st.
    map_set_mascot_position(target.marker_x + 5000, target.marker_y);
    map_start_walk(5, 24);
    int n = 0;
    while (!map_tick())
        n++;
    EXPECT_EQ(n + 1, 151);
    EXPECT_TRUE(map.facing_left);
}
