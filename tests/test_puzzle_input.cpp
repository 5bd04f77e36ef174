// test_puzzle_input.cpp -- picking up, dropping, snapping, joining, milestones, completion, commands
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/test_puzzle_support.h"

// A 12-piece puzzle (4 x 3, cells 150 x 133.33 on screen, tolerance 33) with every piece
// parked far off and apart, so nothing fits by accident.
static void park_all()
{
    generate_test_puzzle(12, 8);
    for (int i = 0; i < 12; i++) {
        puzzle.pieces[i].x = 2000.0f + 400.0f * (float)i;
        puzzle.pieces[i].y = 3000.0f;
    }
    listen_to_sounds();
}

static void put(int piece, float dx, float dy)  // relative to its correct place
{
    puzzle.pieces[piece].x = correct_x(puzzle.pieces[piece].col) + dx;
    puzzle.pieces[piece].y = correct_y(puzzle.pieces[piece].row) + dy;
}

static void lay(int piece)
{
    put(piece, 0, 0);
    puzzle.pieces[piece].placed = 1;
    puzzle.placed_count = 0;
    for (int i = 0; i < puzzle.piece_count; i++)
        puzzle.placed_count += puzzle.pieces[i].placed;
}

static int centre_x(int piece) { return (int)(puzzle.pieces[piece].x + 0.5f * cell_width()); }
static int centre_y(int piece) { return (int)(puzzle.pieces[piece].y + 0.5f * cell_height()); }

// Brings the piece's group on top, presses on the piece's centre, moves by (dx, dy), releases.
static void drag(int piece, int dx, int dy)
{
    z_order_group_to_top(puzzle.pieces[piece].group);
    int x = centre_x(piece), y = centre_y(piece);
    puzzle_mouse(1, x, y);
    puzzle_mouse(0, x + dx, y + dy);
    puzzle_mouse(2, x + dx, y + dy);
}

static int z_position(int piece)
{
    for (int i = 0; i < puzzle.piece_count; i++)
        if (puzzle.z_order[i] == piece)
            return i;
    return -1;
}

// Catches placed pieces being picked up, edges-only not letting presses through inner pieces,
// and transparent margins of a piece catching the pointer.
TEST(PuzzleInput, WhatAPressPicksUp)
{
    struct Case {
        const char *what;
        int edges_only;
        int expect;  // piece whose group is picked up, -1 none
    } cases[] = {
        {"inner piece over an edge piece", 0, 5},
        {"edges only: through the inner piece to the edge piece", 1, 4},
    };
    for (const Case &c : cases) {
        park_all();
        puzzle.edges_only = c.edges_only;
        // inner piece 5 lies exactly over edge piece 4, on top of it
        puzzle.pieces[4].x = puzzle.pieces[5].x = 100;
        puzzle.pieces[4].y = puzzle.pieces[5].y = 300;
        z_order_group_to_top(4);
        z_order_group_to_top(5);
        puzzle_mouse(1, centre_x(5), centre_y(5));
        int expect_group = c.expect < 0 ? -1 : puzzle.pieces[c.expect].group;
        EXPECT_EQ(puzzle.drag_group, expect_group) << c.what;
        EXPECT_EQ(puzzle.z_order[11], c.expect) << c.what;
        EXPECT_EQ(sound_log().effect_count(0), 1) << c.what;
        puzzle_mouse(2, 0, 0);
    }

    park_all();
    lay(6);
    puzzle_mouse(1, centre_x(6), centre_y(6));
    EXPECT_EQ(puzzle.drag_group, -1) << "a placed piece";
    puzzle.edges_only = 1;
    puzzle.pieces[5].x = 100, puzzle.pieces[5].y = 300;
    puzzle_mouse(1, centre_x(5), centre_y(5));
    EXPECT_EQ(puzzle.drag_group, -1) << "an inner piece alone with edges only";
    puzzle.edges_only = 0;
    // the margin of piece 5's image beyond its straight-free corner is transparent
    puzzle_mouse(1, (int)(puzzle.pieces[5].x - 38), (int)(puzzle.pieces[5].y - 38));
    EXPECT_EQ(puzzle.drag_group, -1) << "a transparent corner";
    EXPECT_TRUE(sound_log().effects.empty());
    puzzle_free();
}

// Catches a drag that moves other groups or loses the pointer's offset.
TEST(PuzzleInput, DragMovesTheWholeGroup)
{
    park_all();
    puzzle.pieces[1].group = 0;
    put(0, 300, 200);
    put(1, 300, 200);
    float x1 = puzzle.pieces[1].x, y1 = puzzle.pieces[1].y, x2 = puzzle.pieces[2].x;
    int x = centre_x(0), y = centre_y(0);
    puzzle_mouse(1, x, y);
    puzzle_mouse(0, x + 10, y - 5);
    puzzle_mouse(0, x + 1000, y + 900);  // no limits
    EXPECT_FLOAT_EQ(puzzle.pieces[1].x, x1 + 1000);
    EXPECT_FLOAT_EQ(puzzle.pieces[1].y, y1 + 900);
    EXPECT_FLOAT_EQ(puzzle.pieces[2].x, x2);
    EXPECT_EQ(puzzle.pointer_x, x + 1000);
    puzzle_mouse(2, x + 1000, y + 900);
    EXPECT_EQ(puzzle.drag_group, -1);
    EXPECT_EQ(sound_log().effects, (std::vector<int>{0, 1}));
    puzzle_free();
}

// Catches the tolerance tested on one axis only, or with <= instead of <, for the snap and
// for a join.
TEST(PuzzleInput, ToleranceOnBothAxes)
{
    struct Case {
        float dx, dy;
        int snaps;
    } cases[] = {{10, 10, 1}, {32.5f, -32.5f, 1}, {33, 0, 0}, {0, -33, 0}, {10, 40, 0}, {40, 10, 0}, {0, 33.5f, 0}, {-60, 0, 0}};
    for (const Case &c : cases) {
        park_all();
        put(0, c.dx, c.dy);
        drag(0, 0, 0);
        EXPECT_EQ(puzzle.pieces[0].placed, c.snaps) << c.dx << "," << c.dy;
        EXPECT_EQ(sound_log().effect_count(2), c.snaps);

        park_all();
        put(0, 400, 300);  // far from its place
        put(1, 400 + c.dx, 300 + c.dy);
        drag(0, 0, 0);
        EXPECT_EQ(puzzle.pieces[1].group == puzzle.pieces[0].group, c.snaps == 1) << c.dx << "," << c.dy;
        EXPECT_EQ(sound_log().effect_count(3), c.snaps);
        EXPECT_EQ(sound_log().effect_count(1), 1 - c.snaps);
    }
    puzzle_free();
}

// Catches joining tried before snapping, a snapped group left above loose pieces or not at
// its exact place, and a joined group not pulled to the dropped one or not put on top.
TEST(PuzzleInput, SnapBeatsJoinAndTheZOrder)
{
    park_all();
    put(0, 5, -6);
    put(1, 5 - 3, -6 + 2);  // fits piece 0 as a neighbour too
    drag(0, 0, 0);
    EXPECT_EQ(puzzle.pieces[0].placed, 1);
    EXPECT_EQ(puzzle.pieces[0].x, correct_x(0));
    EXPECT_EQ(puzzle.pieces[0].y, correct_y(0));
    EXPECT_EQ(puzzle.pieces[1].group, 1);
    EXPECT_EQ(puzzle.pieces[1].placed, 0);
    EXPECT_EQ(z_position(0), 0);
    EXPECT_EQ(sound_log().effects, (std::vector<int>{0, 2}));
    EXPECT_EQ(puzzle.jump_timer, 22);
    EXPECT_EQ(puzzle_pieces_placed(), 1);

    // piece 1 now lies 8 pixels off its place next to the laid piece 0: it snaps too
    sound_log().clear();
    drag(1, 0, 0);
    EXPECT_EQ(puzzle.pieces[1].placed, 1);
    EXPECT_EQ(z_position(1), 0);
    EXPECT_EQ(z_position(0), 1);

    park_all();
    put(5, 400, 300);
    put(6, 400 + 20, 300 - 20);
    z_order_group_to_bottom(5);
    z_order_group_to_top(6);
    float x5 = puzzle.pieces[5].x;
    drag(5, 0, 0);
    EXPECT_EQ(puzzle.pieces[6].group, 5);
    EXPECT_FLOAT_EQ(puzzle.pieces[5].x, x5);  // the dropped group stays, the neighbour comes
    EXPECT_FLOAT_EQ(puzzle.pieces[6].x - puzzle.pieces[5].x, cell_width());
    EXPECT_FLOAT_EQ(puzzle.pieces[6].y, puzzle.pieces[5].y);
    EXPECT_GE(z_position(5), 10);
    EXPECT_GE(z_position(6), 10);
    EXPECT_EQ(puzzle.wiggle_timer, 16);
    puzzle_free();
}

// Catches a join that stops at the first neighbour, plays its sound per join, or keeps
// pulling pieces past four in one drop.
TEST(PuzzleInput, JoinsPerDrop)
{
    // piece 5 (col 1, row 1) with neighbours 6 (right), 4 (left), 9 (below), 1 (above); 2 lies
    // above 6. All sit in grid formation 400, 300 away from the board.
    struct Case {
        std::vector<int> around;
        int joined_first_drop;
        int joined_second_drop;
    } cases[] = {
        {{6, 4, 9}, 4, 4},
        {{6, 4, 9, 1, 2}, 5, 6},
    };
    for (const Case &c : cases) {
        park_all();
        put(5, 400, 300);
        for (int n : c.around)
            put(n, 400 + 5, 300 - 4);
        drag(5, 0, 0);
        int joined = 0;
        for (int i = 0; i < 12; i++)
            joined += puzzle.pieces[i].group == 5;
        EXPECT_EQ(joined, c.joined_first_drop);
        EXPECT_EQ(sound_log().effect_count(3), 1);
        for (int i = 0; i < 12; i++)
            if (puzzle.pieces[i].group == 5) {
                EXPECT_FLOAT_EQ(puzzle.pieces[i].x - puzzle.pieces[5].x, correct_x(puzzle.pieces[i].col) - correct_x(1));
                EXPECT_FLOAT_EQ(puzzle.pieces[i].y - puzzle.pieces[5].y, correct_y(puzzle.pieces[i].row) - correct_y(1));
            }
        drag(5, 0, 0);
        joined = 0;
        for (int i = 0; i < 12; i++)
            joined += puzzle.pieces[i].group == 5;
        EXPECT_EQ(joined, c.joined_second_drop);
    }
    puzzle_free();
}

// Catches milestones counted from the wrong totals, fired once per drop instead of once per
// quarter passed, or fired by the completing drop (the last piece, or a group that passes a
// quarter on its way to all 12); and a completion that keeps the timer running.
TEST(PuzzleInput, MilestonesAndCompletion)
{
    park_all();
    lay(0);
    lay(1);
    for (int i = 4; i <= 9; i++) {
        puzzle.pieces[i].group = 4;
        put(i, 7, 7);
    }
    drag(4, 0, 0);
    EXPECT_EQ(puzzle_pieces_placed(), 8);
    EXPECT_EQ(sound_log().effects, (std::vector<int>{0, 2, 4, 4}));
    EXPECT_EQ(live_confetti(), 80);
    EXPECT_EQ(puzzle.milestone_timer, 80);

    // the last drop: completion only, also when it is a group that passes three quarters
    struct LastDrop {
        const char *what;
        int laid;  // pieces 0 .. laid - 1 lie in place, the others are one group
    } last_drops[] = {
        {"the last piece", 11},
        {"a group of the last 4, from 8 laid", 8},
    };
    for (const LastDrop &c : last_drops) {
        park_all();
        for (int i = 0; i < c.laid; i++)
            lay(i);
        for (int i = c.laid; i < 12; i++) {
            puzzle.pieces[i].group = c.laid;
            put(i, -12, 3);
        }
        puzzle.timer = 4321;
        drag(c.laid, 0, 0);
        EXPECT_EQ(puzzle_is_finished(), 1) << c.what;
        EXPECT_EQ(puzzle_time(), 4321) << c.what;
        EXPECT_EQ(puzzle.timer, 0) << c.what;
        EXPECT_EQ(sound_log().effects, (std::vector<int>{0, 2, 9})) << c.what;
        EXPECT_EQ(sound_log().tunes, (std::vector<int>{-1})) << c.what;
        EXPECT_EQ(live_confetti(), 180) << c.what;  // six bursts of 30, no milestone's 40
        EXPECT_EQ(puzzle.milestone_timer, 0) << c.what;
        EXPECT_EQ(puzzle.drag_group, -1) << c.what;
    }

    // after completion presses only leave, from timer 61 on; keys do nothing
    struct Case {
        int timer, kind, result;
    } presses[] = {{60, 1, 0}, {61, 1, 2}, {500, 1, 2}, {500, 0, 0}, {500, 2, 0}};
    for (const Case &c : presses) {
        puzzle.timer = c.timer;
        EXPECT_EQ(puzzle_mouse(c.kind, 500, 300), c.result) << c.timer << " kind " << c.kind;
    }
    sound_log().clear();
    for (int key : {'b', 'k', 't', 'r'})
        EXPECT_EQ(puzzle_key(key), 0);
    EXPECT_EQ(puzzle.show_picture + puzzle.edges_only, 0);
    EXPECT_EQ(puzzle.hint_piece, -1);
    EXPECT_TRUE(sound_log().effects.empty());
    puzzle_free();
}

// Catches hints that ignore laid neighbours or the border preference, a hinted group not
// brought to the top, and picking it up not shortening the hint.
TEST(PuzzleInput, Hint)
{
    park_all();
    puzzle_command(3);
    EXPECT_TRUE(puzzle.pieces[puzzle.hint_piece].is_edge);  // nothing laid yet: a border piece
    EXPECT_EQ(puzzle.hint_timer, 150);
    EXPECT_EQ(puzzle.hint_pose_timer, 150);
    EXPECT_EQ(sound_log().effects, (std::vector<int>{4}));

    park_all();
    lay(1);
    lay(4);
    lay(6);  // piece 5 has three laid neighbours
    for (unsigned seed = 1; seed < 6; seed++) {
        srand(seed);
        puzzle_command(3);
        EXPECT_EQ(puzzle.hint_piece, 5);
        EXPECT_EQ(puzzle.z_order[11], 5);
    }
    // one random number per loose piece
    srand(9);
    puzzle_command(3);
    EXPECT_EQ(rand_calls_since(9), 9);

    struct Case {
        int timer_before, timer_after;
    } cases[] = {{150, 40}, {30, 30}};
    for (const Case &c : cases) {
        puzzle.hint_timer = c.timer_before;
        puzzle.pieces[5].x = 100, puzzle.pieces[5].y = 300;
        puzzle_mouse(1, centre_x(5), centre_y(5));
        EXPECT_EQ(puzzle.drag_group, 5);
        EXPECT_EQ(puzzle.hint_timer, c.timer_after);
        puzzle_mouse(2, centre_x(5), centre_y(5));
    }

    // nothing loose: no hint, no sound
    park_all();
    for (int i = 0; i < 12; i++)
        puzzle.pieces[i].placed = 1;
    puzzle_command(3);
    EXPECT_EQ(puzzle.hint_piece, -1);
    EXPECT_TRUE(sound_log().effects.empty());
    puzzle_free();
}

// Catches buttons answering outside their areas, keys mapped to the wrong commands, and a
// shuffle that moves laid pieces.
TEST(PuzzleInput, ButtonsKeysAndShuffle)
{
    struct Case {
        int x, y, result, picture, edges, effect;
    } cases[] = {
        {20, 690, 1, 0, 0, 6},   {165, 727, 1, 0, 0, 6}, {166, 700, 0, 0, 0, -1}, {176, 700, 0, 1, 0, 6},
        {321, 700, 0, 1, 0, 6},  {332, 690, 0, 0, 1, 6}, {477, 727, 0, 0, 1, 6},  {500, 728, 0, 0, 0, -1},
        {488, 689, 0, 0, 0, -1}, {790, 700, 0, 0, 0, -1}, {700, 700, 0, 0, 0, 5},
    };
    for (const Case &c : cases) {
        park_all();
        EXPECT_EQ(puzzle_mouse(1, c.x, c.y), c.result) << c.x << "," << c.y;
        EXPECT_EQ(puzzle.show_picture, c.picture) << c.x << "," << c.y;
        EXPECT_EQ(puzzle.edges_only, c.edges) << c.x << "," << c.y;
        EXPECT_EQ(sound_log().effects, c.effect < 0 ? std::vector<int>{} : std::vector<int>{c.effect})
            << c.x << "," << c.y;
    }

    park_all();
    struct Key {
        int key, picture, edges, effect;
    } keys[] = {{'b', 1, 0, 6}, {'k', 1, 1, 6}, {'k', 1, 0, 6}, {'x', 1, 0, -1}, {'m', 1, 0, -1}, {27, 1, 0, -1}};
    for (const Key &k : keys) {
        sound_log().clear();
        EXPECT_EQ(puzzle_key(k.key), 0);
        EXPECT_EQ(puzzle.show_picture, k.picture);
        EXPECT_EQ(puzzle.edges_only, k.edges);
        EXPECT_EQ(sound_log().effects, k.effect < 0 ? std::vector<int>{} : std::vector<int>{k.effect});
    }
    EXPECT_EQ(puzzle_command(5), 0);
    EXPECT_EQ(puzzle_command(-1), 0);

    // shuffle: laid pieces stay, loose groups keep their shape, effect 5
    park_all();
    lay(0);
    puzzle.pieces[3].group = 2;
    put(2, 400, 300);
    put(3, 400, 300);
    sound_log().clear();
    puzzle_key('r');
    EXPECT_EQ(puzzle.pieces[0].x, correct_x(0));
    EXPECT_FLOAT_EQ(puzzle.pieces[3].x - puzzle.pieces[2].x, cell_width());
    EXPECT_LT(puzzle.pieces[2].y, 700);
    for (int i = 1; i < 12; i++)
        EXPECT_LT(puzzle.pieces[i].x, 1000) << i;
    EXPECT_EQ(sound_log().effects, (std::vector<int>{5}));
    // 11 loose groups of which one is two pieces: 10 scatters of three numbers
    srand(4);
    puzzle_key('r');
    EXPECT_EQ(rand_calls_since(4), 30);
    puzzle_free();
}
