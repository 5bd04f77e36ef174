// test_puzzle_model.cpp -- grid geometry, generation, random order, scatter, getters, time format
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "assets/embedded.h"
#include "core/piece_counts.h"
#include "core/ticks.h"
#include "tests/test_puzzle_support.h"

// Catches a wrong grid, margin or image size for any piece-count choice, and counts outside
// the table not falling back to 12 pieces.
TEST(PuzzleModel, GeometryTable)
{
    struct Case {
        int asked, count, columns, rows;
        float pw, ph;
        int margin, image_w, image_h;
        float sw, sh;
    } cases[] = {
        {12, 12, 4, 3, 240, 213.333f, 64, 375, 349, 150, 133.333f},
        {24, 24, 6, 4, 160, 160, 48, 263, 263, 100, 100},
        {48, 48, 8, 6, 120, 106.667f, 32, 191, 178, 75, 66.667f},
        {96, 96, 12, 8, 80, 80, 24, 135, 135, 50, 50},
        {150, 150, 15, 10, 64, 64, 19, 109, 109, 40, 40},
        {7, 12, 4, 3, 240, 213.333f, 64, 375, 349, 150, 133.333f},
        {0, 12, 4, 3, 240, 213.333f, 64, 375, 349, 150, 133.333f},
    };
    for (const Case &c : cases) {
        generate_test_puzzle(c.asked);
        EXPECT_EQ(puzzle_piece_count(), c.count) << c.asked;
        EXPECT_EQ(puzzle.columns, c.columns) << c.asked;
        EXPECT_EQ(puzzle.rows, c.rows) << c.asked;
        EXPECT_NEAR(puzzle.pw, c.pw, 0.001) << c.asked;
        EXPECT_NEAR(puzzle.ph, c.ph, 0.001) << c.asked;
        EXPECT_EQ(image_margin(), c.margin) << c.asked;
        EXPECT_NEAR(cell_width(), c.sw, 0.001) << c.asked;
        EXPECT_NEAR(cell_height(), c.sh, 0.001) << c.asked;
        for (int i = 0; i < c.count; i++) {
            const Piece &p = puzzle.pieces[i];
            ASSERT_EQ(p.image_width, c.image_w) << c.asked;
            ASSERT_EQ(p.image_height, c.image_h) << c.asked;
            ASSERT_EQ(p.image_dx, -(c.margin + 3));
            ASSERT_EQ(p.image_dy, -(c.margin + 3));
            ASSERT_NE(p.mask, nullptr);
            ASSERT_EQ(p.col, i % c.columns);
            ASSERT_EQ(p.row, i / c.columns);
            ASSERT_EQ(p.is_edge, p.col == 0 || p.row == 0 || p.col == c.columns - 1 || p.row == c.rows - 1);
        }
    }
    puzzle_free();
}

// Catches random numbers drawn in another number or order than the recorded runs rely on:
// three per tabbed edge, count - 1 for the shuffle, three per piece for the scatter, one tune.
TEST(PuzzleModel, RandomNumbersDrawnByGeneration)
{
    for (int count : PIECE_COUNTS) {
        generate_test_puzzle(count, 42);
        int cols = puzzle.columns, rows = puzzle.rows;
        int tabbed = (rows - 1) * cols + (cols - 1) * rows;
        EXPECT_EQ(rand_calls_since(42), 3 * tabbed + (count - 1) + 3 * count + 1) << count;
    }
    puzzle_free();
}

// Catches a broken z-order shuffle, groups or play state left over from the last puzzle, and
// pieces scattered outside the three strips around the board.
TEST(PuzzleModel, FreshPuzzleIsShuffledAndScattered)
{
    for (int count : PIECE_COUNTS) {
        for (unsigned seed = 1; seed <= 6; seed++) {
            generate_test_puzzle(count, seed);
            std::vector<int> seen(count, 0);
            for (int i = 0; i < count; i++) {
                ASSERT_GE(puzzle.z_order[i], 0);
                ASSERT_LT(puzzle.z_order[i], count);
                seen[puzzle.z_order[i]]++;
            }
            for (int i = 0; i < count; i++)
                ASSERT_EQ(seen[i], 1) << count;
            float sw = cell_width(), sh = cell_height();
            for (int i = 0; i < count; i++) {
                const Piece &p = puzzle.pieces[i];
                EXPECT_EQ(p.group, i);
                EXPECT_EQ(p.placed, 0);
                bool left = p.x >= 6 && p.x < 200 - 0.7f * sw && p.y >= 62 && p.y < 684 - sh;
                bool right = p.x >= 806 - 0.3f * sw && p.x < 994 - sw && p.y >= 62 && p.y < 684 - sh;
                bool below = p.x >= 6 && p.x < 994 - sw && p.y >= 512 && p.y < 686 - sh;
                EXPECT_TRUE(left || right || below) << count << " piece " << i << " at " << p.x << ", " << p.y;
            }
            EXPECT_EQ(puzzle_pieces_placed(), 0);
            EXPECT_EQ(puzzle_is_finished(), 0);
            EXPECT_EQ(puzzle.drag_group, -1);
            EXPECT_EQ(puzzle.hint_piece, -1);
        }
    }
    // A scrambled order, not the identity, for the larger puzzles.
    generate_test_puzzle(150, 3);
    int fixed = 0;
    for (int i = 0; i < 150; i++)
        fixed += puzzle.z_order[i] == i;
    EXPECT_LT(fixed, 20);
    puzzle_free();
}

// Catches play state surviving into the next puzzle.
TEST(PuzzleModel, GenerationResetsPlayState)
{
    generate_test_puzzle(12);
    puzzle.finished = 1;
    puzzle.final_time = 500;
    puzzle.timer = 99;
    puzzle.placed_count = 5;
    puzzle.show_picture = puzzle.edges_only = 1;
    puzzle.hint_piece = 3;
    puzzle.hint_timer = 20;
    puzzle.jump_timer = puzzle.milestone_timer = puzzle.wiggle_timer = 7;
    puzzle.drag_group = 4;
    puzzle.name_state = 2;
    puzzle.confetti[17].life = 50;
    generate_test_puzzle(24);
    EXPECT_EQ(puzzle.finished, 0);
    EXPECT_EQ(puzzle.final_time, 0);
    EXPECT_EQ(puzzle.timer, 0);
    EXPECT_EQ(puzzle.placed_count, 0);
    EXPECT_EQ(puzzle.show_picture + puzzle.edges_only, 0);
    EXPECT_EQ(puzzle.hint_piece, -1);
    EXPECT_EQ(puzzle.hint_timer, 0);
    EXPECT_EQ(puzzle.jump_timer + puzzle.milestone_timer + puzzle.wiggle_timer, 0);
    EXPECT_EQ(puzzle.drag_group, -1);
    EXPECT_EQ(puzzle.name_state, 0);
    EXPECT_EQ(live_confetti(), 0);
    puzzle_free();
}

// Catches generation depending on anything but the generator state (the recorded test run
// must replay the same puzzle).
TEST(PuzzleModel, SameSeedSamePuzzle)
{
    struct Snapshot {
        std::vector<float> outline, position;
        std::vector<int> z;
        std::vector<unsigned char> masks;
    };
    auto take = [] {
        Snapshot s;
        for (int r = 0; r <= puzzle.rows; r++)
            for (int c = 0; c < puzzle.columns; c++)
                for (int i = 0; i < puzzle.horizontal[r][c].count; i++)
                    s.outline.push_back(puzzle.horizontal[r][c].points[i].x),
                        s.outline.push_back(puzzle.horizontal[r][c].points[i].y);
        for (int r = 0; r < puzzle.rows; r++)
            for (int c = 0; c <= puzzle.columns; c++)
                for (int i = 0; i < puzzle.vertical[r][c].count; i++)
                    s.outline.push_back(puzzle.vertical[r][c].points[i].x),
                        s.outline.push_back(puzzle.vertical[r][c].points[i].y);
        for (int i = 0; i < puzzle.piece_count; i++) {
            const Piece &p = puzzle.pieces[i];
            s.position.push_back(p.x), s.position.push_back(p.y);
            s.z.push_back(puzzle.z_order[i]);
            s.masks.insert(s.masks.end(), p.mask, p.mask + p.image_width * p.image_height);
        }
        return s;
    };
    generate_test_puzzle(48, 1234);
    Snapshot a = take();
    generate_test_puzzle(48, 1234);
    Snapshot b = take();
    generate_test_puzzle(48, 1235);
    Snapshot c = take();
    EXPECT_EQ(a.outline, b.outline);
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(a.masks, b.masks);
    EXPECT_NE(a.outline, c.outline);
    EXPECT_NE(a.position, c.position);
    puzzle_free();
}

// Catches minutes capped at 59, seconds not wrapping, and overrunning a short buffer.
TEST(PuzzleModel, FormatTime)
{
    struct Case {
        int ticks;
        const char *text;
    } cases[] = {{0, "0:00"},     {59, "0:00"},     {60, "0:01"},      {3599, "0:59"},
                 {3600, "1:00"},  {36000, "10:00"}, {216000, "60:00"}, {217259, "60:20"}};
    for (const Case &c : cases) {
        char buffer[16];
        format_time(c.ticks, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.text) << c.ticks;
    }
    char small[4] = {'x', 'x', 'x', 'x'};
    format_time(36000, small, 3);
    EXPECT_STREQ(small, "10");
    EXPECT_EQ(small[3], 'x');
}

// Catches a scatter that moves pieces of a group by different offsets, moves other groups,
// or sends the group's first member outside the strips.
TEST(PuzzleModel, ScatteredGroupKeepsItsShape)
{
    generate_test_puzzle(24, 9);
    int members[] = {7, 8, 13, 14};  // a 2 x 2 block
    for (int m : members) {
        puzzle.pieces[m].group = 7;
        puzzle.pieces[m].x = correct_x(puzzle.pieces[m].col) + 300;
        puzzle.pieces[m].y = correct_y(puzzle.pieces[m].row) - 50;
    }
    std::vector<float> before;
    for (int i = 0; i < 24; i++)
        before.push_back(puzzle.pieces[i].x), before.push_back(puzzle.pieces[i].y);
    for (int round = 0; round < 20; round++) {
        puzzle_scatter_group(7);
        const Piece &first = puzzle.pieces[7];
        for (int m : members) {
            EXPECT_FLOAT_EQ(puzzle.pieces[m].x - first.x, correct_x(puzzle.pieces[m].col) - correct_x(first.col));
            EXPECT_FLOAT_EQ(puzzle.pieces[m].y - first.y, correct_y(puzzle.pieces[m].row) - correct_y(first.row));
        }
        EXPECT_GE(first.x, 6);
        EXPECT_LT(first.x, 994 - cell_width());
        EXPECT_GE(first.y, 62);
        EXPECT_LT(first.y, 686 - cell_height());
    }
    for (int i = 0; i < 24; i++) {
        if (puzzle.pieces[i].group == 7)
            continue;
        EXPECT_EQ(puzzle.pieces[i].x, before[2 * i]);
        EXPECT_EQ(puzzle.pieces[i].y, before[2 * i + 1]);
    }
    // A group with no members draws its three numbers and moves nothing.
    std::vector<float> now;
    for (int i = 0; i < 24; i++)
        now.push_back(puzzle.pieces[i].x), now.push_back(puzzle.pieces[i].y);
    srand(77);
    puzzle_scatter_group(8);
    EXPECT_EQ(rand_calls_since(77), 3);
    for (int i = 0; i < 24; i++)
        EXPECT_EQ(puzzle.pieces[i].x, now[2 * i]);
    puzzle_free();
}

// Catches double frees and stale references after releasing a puzzle.
TEST(PuzzleModel, FreeTwiceAndBeforeGeneration)
{
    puzzle_free();
    EXPECT_EQ(puzzle_piece_count(), 0);
    generate_test_puzzle(96);
    EXPECT_EQ(puzzle_piece_count(), 96);
    puzzle_free();
    puzzle_free();
    EXPECT_EQ(puzzle_piece_count(), 0);
    for (int i = 0; i < 96; i++) {
        EXPECT_EQ(puzzle.pieces[i].mask, nullptr);
        EXPECT_EQ(puzzle.pieces[i].texture, nullptr);
    }
    EXPECT_EQ(puzzle.atlas, nullptr);
    EXPECT_EQ(puzzle.picture, nullptr);
}

// Catches the getters reading the running timer after completion, and the missing-photo
// path crashing instead of giving a playable black puzzle.
TEST(PuzzleModel, GettersAndMissingPhoto)
{
    AssetBytes saved = asset_photo[50];
    static const unsigned char junk[] = {1, 2, 3};
    asset_photo[50] = {junk, sizeof junk};  // place 250 is photo 50, which does not decode now
    srand(1);
    puzzle_generate(250, 12);
    asset_photo[50] = saved;
    EXPECT_EQ(puzzle_place(), 250);
    EXPECT_EQ(puzzle_piece_count(), 12);
    ASSERT_NE(puzzle.pieces[5].mask, nullptr);
    const Piece &p = puzzle.pieces[5];
    EXPECT_EQ(p.mask[(p.image_height / 2) * p.image_width + p.image_width / 2], 255);
    puzzle.timer = 1234;
    EXPECT_EQ(puzzle_time(), 1234);
    puzzle.finished = 1;
    puzzle.final_time = 999;
    EXPECT_EQ(puzzle_is_finished(), 1);
    EXPECT_EQ(puzzle_time(), 999);
    puzzle_set_name_state(2);
    EXPECT_EQ(puzzle.name_state, 2);
    puzzle_free();
}
