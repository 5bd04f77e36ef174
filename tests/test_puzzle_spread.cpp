// test_puzzle_spread.cpp -- spreading the loose pieces out (S), the glide, and drops under the bars
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/test_puzzle_support.h"

namespace {

struct Position {
    float x, y;
    bool operator==(const Position &o) const { return x == o.x && y == o.y; }
};

std::vector<Position> positions()
{
    std::vector<Position> out;
    for (int i = 0; i < puzzle.piece_count; i++)
        out.push_back({puzzle.pieces[i].x, puzzle.pieces[i].y});
    return out;
}

std::vector<int> z_order()
{
    return std::vector<int>(puzzle.z_order, puzzle.z_order + puzzle.piece_count);
}

void ticks(int n)
{
    for (int i = 0; i < n; i++)
        puzzle_tick();
}

void lay(int piece)
{
    Piece *p = &puzzle.pieces[piece];
    p->x = correct_x(p->col);
    p->y = correct_y(p->row);
    p->placed = 1;
    z_order_group_to_bottom(p->group);
    puzzle.placed_count = 0;
    for (int i = 0; i < puzzle.piece_count; i++)
        puzzle.placed_count += puzzle.pieces[i].placed;
}

// Makes `right` part of the group of `left`, its right-hand neighbour, in place beside it.
void join(int left, int right)
{
    Piece *a = &puzzle.pieces[left], *b = &puzzle.pieces[right];
    b->group = a->group;
    b->x = a->x + cell_width();
    b->y = a->y;
}

// A puzzle in play: every seventh piece laid, and a few pairs joined where they were scattered.
void puzzle_in_play(int count, unsigned seed)
{
    generate_test_puzzle(count, seed, (int)seed);
    for (int i = 0; i < count; i += 7)
        lay(i);
    for (int i = 1; i + 1 < count; i += 11) {
        const Piece &a = puzzle.pieces[i], &b = puzzle.pieces[i + 1];
        if (!a.placed && !b.placed && a.col + 1 < puzzle.columns)
            join(i, i + 1);
    }
    listen_to_sounds();
}

int centre_x(int piece) { return (int)(puzzle.pieces[piece].x + 0.5f * cell_width()); }
int centre_y(int piece) { return (int)(puzzle.pieces[piece].y + 0.5f * cell_height()); }

// Which side of the board's frame (192, 96)-(808, 512) a cell lies on: 0 left, 1 right,
// 2 below; and how far out from the frame, across that side.
int side_of_board(const Piece &p) { return p.x + cell_width() <= 192 ? 0 : p.x >= 808 ? 1 : 2; }
float distance_from_board(const Piece &p)
{
    int side = side_of_board(p);
    return side == 0 ? 192 - (p.x + cell_width()) : side == 1 ? p.x - 808 : p.y - 512;
}

float overlap(float ax, float ay, float aw, float ah, float bx, float by, float bw, float bh)
{
    float w = std::fmin(ax + aw, bx + bw) - std::fmax(ax, bx), h = std::fmin(ay + ah, by + bh) - std::fmax(ay, by);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

// Catches a layout that leaves loose pieces covering one another, under a bar or on the
// board, moves laid pieces, pulls groups apart, or comes out differently the second time.
TEST(PuzzleSpread, LayoutAtEveryPieceCount)
{
    for (int count : {12, 24, 48, 96, 150}) {
        puzzle_in_play(count, 3);
        std::vector<Position> before = positions();
        puzzle_key('s');
        EXPECT_EQ(sound_log().effects, std::vector<int>{5}) << count;
        ticks(GLIDE_TICKS);
        float sw = cell_width(), sh = cell_height();
        for (int i = 0; i < count; i++) {
            const Piece &p = puzzle.pieces[i];
            if (p.placed) {
                EXPECT_TRUE(positions()[i] == before[i]) << count << " laid piece " << i << " moved";
                continue;
            }
            EXPECT_LE(covered_share(i, false), 0.25f) << count << " piece " << i << " (cells)";
            EXPECT_LE(covered_share(i, true), 0.25f) << count << " piece " << i << " (images)";
            EXPECT_GE(p.y, TOP_BAR_HEIGHT) << count << " piece " << i;
            EXPECT_LE(p.y + sh, BUTTON_ROW_TOP) << count << " piece " << i;
            EXPECT_GT(p.x, -0.125f * sw) << count << " piece " << i;
            EXPECT_LT(p.x + sw, 1000 + 0.125f * sw) << count << " piece " << i;
            EXPECT_EQ(overlap(p.x, p.y, sw, sh, 200, 104, 600, 400), 0) << count << " piece " << i << " on the board";
            for (int j = 0; j < count; j++)
                if (j != i && puzzle.pieces[j].group == p.group) {
                    const Piece &q = puzzle.pieces[j];
                    EXPECT_NEAR(q.x - p.x, (float)(q.col - p.col) * sw, 0.01) << count << " group of " << i;
                    EXPECT_NEAR(q.y - p.y, (float)(q.row - p.row) * sh, 0.01) << count << " group of " << i;
                }
        }
        std::vector<Position> once = positions();
        std::vector<int> z_once = z_order();
        puzzle_key('s');
        ticks(GLIDE_TICKS);
        EXPECT_TRUE(positions() == once) << count << ": S twice moved pieces";
        EXPECT_EQ(z_order(), z_once) << count;
    }
    puzzle_free();
}

// Catches the slots being handed out without regard to where pieces lie: a piece nudged out
// of its slot must be the only one that moves on the next S.
TEST(PuzzleSpread, ANudgedPieceGoesBackToItsSlot)
{
    puzzle_in_play(96, 5);
    puzzle_key('s');
    ticks(GLIDE_TICKS);
    std::vector<Position> spread = positions();
    int nudged = 3;  // a piece on its own
    ASSERT_EQ(puzzle.pieces[nudged].group, nudged);
    ASSERT_FALSE(puzzle.pieces[nudged].placed);
    puzzle.pieces[nudged].x += 12;
    puzzle.pieces[nudged].y -= 9;
    puzzle_key('s');
    ticks(GLIDE_TICKS);
    EXPECT_TRUE(positions() == spread);
    puzzle_free();
}

// Catches "edges only" not putting the edge pieces nearest the board: on each side of the
// board no inner piece may lie nearer than an edge piece; without the option some do.
TEST(PuzzleSpread, EdgePiecesNearestTheBoard)
{
    for (int edges_only : {1, 0}) {
        generate_test_puzzle(150, 9, 44);
        puzzle.edges_only = edges_only;
        puzzle_key('s');
        ticks(GLIDE_TICKS);
        int inverted = 0;
        for (int side = 0; side < 3; side++) {
            float farthest_edge = -1, nearest_inner = 1e9f;
            for (int i = 0; i < 150; i++) {
                const Piece &p = puzzle.pieces[i];
                if (side_of_board(p) != side)
                    continue;
                float d = distance_from_board(p);
                if (p.is_edge)
                    farthest_edge = std::fmax(farthest_edge, d);
                else
                    nearest_inner = std::fmin(nearest_inner, d);
            }
            inverted += farthest_edge > nearest_inner + 0.01f;
        }
        if (edges_only)
            EXPECT_EQ(inverted, 0);
        else
            EXPECT_GT(inverted, 0);
    }
    puzzle_free();
}

// Catches Vok's corner being filled while there is room elsewhere.
TEST(PuzzleSpread, VoksCornerLastWhenThereIsRoom)
{
    generate_test_puzzle(150, 2, 7);
    for (int i = 0; i < 100; i++)
        lay(i);
    puzzle_key('s');
    ticks(GLIDE_TICKS);
    for (int i = 100; i < 150; i++) {
        const Piece &p = puzzle.pieces[i];
        EXPECT_EQ(overlap(p.x, p.y, cell_width(), cell_height(), MASCOT_X - 75, MASCOT_Y - 150, 150, 150), 0) << i;
    }
    puzzle_free();
}

// Catches a group too big for any free spot being laid under a bar or over other pieces,
// and the least covering spot not being found: a 2 x 2 group of a 12-piece puzzle is
// 300 x 267 pixels, and in the corner left of and below the board it covers the least.
TEST(PuzzleSpread, GroupTooBigForTheRoomCoversLeast)
{
    generate_test_puzzle(12, 4, 3);
    join(0, 1);
    puzzle.pieces[4].group = 0;
    puzzle.pieces[4].x = puzzle.pieces[0].x;
    puzzle.pieces[4].y = puzzle.pieces[0].y + cell_height();
    join(4, 5);
    puzzle_key('s');
    ticks(GLIDE_TICKS);
    float sw = cell_width(), sh = cell_height();
    const Piece &g = puzzle.pieces[0];
    EXPECT_GE(g.y, TOP_BAR_HEIGHT);
    EXPECT_LE(g.y + 2 * sh, BUTTON_ROW_TOP);
    EXPECT_GE(g.x, 0);
    EXPECT_LE(g.x + 2 * sw, 1000);
    // the least: in a corner beside and below the board, over the frame by about 110 x 100
    // pixels with the margins the lattices keep (in a top corner it would be 110 x 230 at
    // the least, below the board 300 x 90)
    EXPECT_LT(overlap(g.x, g.y, 2 * sw, 2 * sh, 192, 96, 616, 416), 15000);
    EXPECT_GT(g.y + 2 * sh, 512);
    for (int i = 0; i < 12; i++) {
        if (puzzle.pieces[i].group == 0)
            continue;
        EXPECT_LE(covered_share(i, false), 0.0f) << i;
        const Piece &p = puzzle.pieces[i];
        EXPECT_EQ(overlap(p.x, p.y, sw, sh, g.x, g.y, 2 * sw, 2 * sh), 0) << i;
    }
    puzzle_free();
}

// Catches a spread that jumps instead of gliding, or a glide that is not eased in, does not
// end exactly on the layout, or goes on when the pieces are gone.
TEST(PuzzleSpread, GlideEasesToTheLayout)
{
    puzzle_in_play(48, 6);
    std::vector<Position> start = positions();
    static float x[MAX_PIECES], y[MAX_PIECES];
    static int z[MAX_PIECES];
    spread_layout(x, y, z);
    puzzle_key('s');
    EXPECT_TRUE(positions() == start) << "nothing moves before the first tick";
    int moving = 0;
    for (int t = 1; t <= GLIDE_TICKS; t++) {
        ticks(1);
        for (int i = 0; i < 48; i++) {
            float way = std::hypot(x[i] - start[i].x, y[i] - start[i].y);
            float gone = std::hypot(puzzle.pieces[i].x - start[i].x, puzzle.pieces[i].y - start[i].y);
            if (way < 1)
                continue;
            moving += t == 1;
            if (t == 1) {
                EXPECT_GT(gone, 0) << i;
                EXPECT_LT(gone, way / GLIDE_TICKS) << i << ": not eased in";
            } else if (t == GLIDE_TICKS - 1) {
                EXPECT_LT(gone, way - 0.01f) << i << ": arrived early";
            } else if (t == GLIDE_TICKS) {
                EXPECT_EQ(puzzle.pieces[i].x, x[i]) << i;
                EXPECT_EQ(puzzle.pieces[i].y, y[i]) << i;
            }
        }
    }
    EXPECT_GT(moving, 30);

    // a new puzzle does not carry the old one's glides
    puzzle_key('s');
    ticks(2);
    generate_test_puzzle(48, 6, 6);
    std::vector<Position> fresh = positions();
    ticks(GLIDE_TICKS);
    EXPECT_TRUE(positions() == fresh);
    puzzle_free();
}

// Catches glides fighting the player: a piece caught mid-glide stays in the hand, a joined
// neighbour keeps to its group, Shuffle and S-while-dragging leave no stray glides, and
// "edges only" toggled during a glide does not change where pieces go.
TEST(PuzzleSpread, WhatHappensDuringAGlide)
{
    static float x[MAX_PIECES], y[MAX_PIECES];
    static int z[MAX_PIECES];

    // caught mid-glide: stays where it was caught; the others arrive
    puzzle_in_play(48, 7);
    spread_layout(x, y, z);
    puzzle_key('s');
    ticks(5);
    int caught = 3;
    ASSERT_FALSE(puzzle.pieces[caught].placed);
    z_order_group_to_top(puzzle.pieces[caught].group);
    Position held = {puzzle.pieces[caught].x, puzzle.pieces[caught].y};
    puzzle_mouse(POINTER_PRESS, centre_x(caught), centre_y(caught));
    ASSERT_EQ(puzzle.drag_group, puzzle.pieces[caught].group);
    ticks(GLIDE_TICKS);
    EXPECT_TRUE((Position{puzzle.pieces[caught].x, puzzle.pieces[caught].y} == held));
    EXPECT_EQ(puzzle.pieces[10].x, x[10]);
    EXPECT_EQ(puzzle.pieces[10].y, y[10]);
    puzzle_mouse(POINTER_RELEASE, centre_x(caught), centre_y(caught));

    // S while holding a group: that group stays in the hand and on top
    puzzle_in_play(48, 7);
    z_order_group_to_top(puzzle.pieces[caught].group);
    puzzle_mouse(POINTER_PRESS, centre_x(caught), centre_y(caught));
    int cx = centre_x(caught), cy = centre_y(caught);
    held = {puzzle.pieces[caught].x, puzzle.pieces[caught].y};
    puzzle_key('s');
    ticks(GLIDE_TICKS);
    EXPECT_TRUE((Position{puzzle.pieces[caught].x, puzzle.pieces[caught].y} == held));
    EXPECT_EQ(puzzle.z_order[47], caught);
    puzzle_mouse(POINTER_MOTION, cx + 30, cy);
    EXPECT_FLOAT_EQ(puzzle.pieces[caught].x, held.x + 30);
    puzzle_mouse(POINTER_RELEASE, cx + 30, cy);

    // a drop that joins a gliding neighbour: the neighbour stops in its fitting place
    puzzle_in_play(48, 7);
    int left = 9, right = 10;  // row 1, columns 1 and 2
    ASSERT_FALSE(puzzle.pieces[left].placed || puzzle.pieces[right].placed);
    ASSERT_NE(puzzle.pieces[left].group, puzzle.pieces[right].group);
    puzzle_key('s');
    ticks(5);
    z_order_group_to_top(puzzle.pieces[left].group);
    int px = centre_x(left), py = centre_y(left);
    puzzle_mouse(POINTER_PRESS, px, py);
    float dx = puzzle.pieces[right].x - cell_width() - puzzle.pieces[left].x;
    float dy = puzzle.pieces[right].y - puzzle.pieces[left].y;
    puzzle_mouse(POINTER_MOTION, px + (int)lroundf(dx), py + (int)lroundf(dy));
    puzzle_mouse(POINTER_RELEASE, px + (int)lroundf(dx), py + (int)lroundf(dy));
    ASSERT_EQ(puzzle.pieces[right].group, puzzle.pieces[left].group);
    ticks(GLIDE_TICKS);
    EXPECT_FLOAT_EQ(puzzle.pieces[right].x - puzzle.pieces[left].x, cell_width());
    EXPECT_FLOAT_EQ(puzzle.pieces[right].y, puzzle.pieces[left].y);

    // Shuffle mid-glide: the shuffled places hold
    puzzle_in_play(48, 7);
    puzzle_key('s');
    ticks(5);
    puzzle_key('r');
    std::vector<Position> shuffled = positions();
    ticks(GLIDE_TICKS);
    EXPECT_TRUE(positions() == shuffled);

    // "edges only" toggled mid-glide: the pieces still go where S sent them
    puzzle_in_play(48, 7);
    spread_layout(x, y, z);
    puzzle_key('s');
    ticks(5);
    puzzle_key('k');
    ticks(GLIDE_TICKS);
    for (int i = 0; i < 48; i++) {
        EXPECT_EQ(puzzle.pieces[i].x, x[i]) << i;
        EXPECT_EQ(puzzle.pieces[i].y, y[i]) << i;
    }
    puzzle_free();
}

// Catches the last piece, caught mid-glide and laid, being moved after completion, and S
// doing anything once the puzzle is finished.
TEST(PuzzleSpread, CompletionDuringAGlide)
{
    generate_test_puzzle(12, 3, 2);
    for (int i = 1; i < 12; i++)
        lay(i);
    listen_to_sounds();
    puzzle_key('s');
    ticks(4);
    puzzle_mouse(POINTER_PRESS, centre_x(0), centre_y(0));
    int dx = (int)lroundf(correct_x(0) - puzzle.pieces[0].x), dy = (int)lroundf(correct_y(0) - puzzle.pieces[0].y);
    puzzle_mouse(POINTER_MOTION, centre_x(0) + dx, centre_y(0) + dy);
    puzzle_mouse(POINTER_RELEASE, centre_x(0) + dx, centre_y(0) + dy);
    ASSERT_EQ(puzzle_is_finished(), 1);
    ticks(GLIDE_TICKS);
    EXPECT_EQ(puzzle.pieces[0].x, correct_x(0));
    EXPECT_EQ(puzzle.pieces[0].y, correct_y(0));
    sound_log().clear();
    std::vector<Position> done = positions();
    puzzle_key('s');
    ticks(GLIDE_TICKS);
    EXPECT_TRUE(positions() == done);
    EXPECT_TRUE(sound_log().effects.empty());
    puzzle_free();
}

// Catches dropped groups left hidden under the top bar or the button row, groups pulled
// back that were mostly in view, and the sides of the window being treated as bars.
TEST(PuzzleSpread, DropUnderABarComesBackInside)
{
    generate_test_puzzle(48, 8, 5);  // cells 75 x 66.67
    float sh = cell_height();
    struct Case {
        const char *what;
        float x, y;        // where the cell is dropped
        float expect_y;    // where it comes to rest
    } cases[] = {
        {"60 % under the button row", 850, 688 - 0.4f * sh, 688 - sh},
        {"40 % under the button row", 850, 688 - 0.6f * sh, 688 - 0.6f * sh},
        {"below the window", 850, 800, 688 - sh},
        {"60 % under the top bar", 400, 56 - 0.6f * sh, 56},
        {"40 % under the top bar", 400, 56 - 0.4f * sh, 56 - 0.4f * sh},
        {"far above the window", 400, -500, 56},
        {"half out of the window's left side", -0.6f * cell_width(), 300, 300},
    };
    int piece = 20;
    for (const Case &c : cases) {
        for (int i = 0; i < 48; i++) {  // everything else far away
            puzzle.pieces[i].x = 3000 + 100 * (float)i;
            puzzle.pieces[i].y = 300;
        }
        puzzle.pieces[piece].x = 850;
        puzzle.pieces[piece].y = 300;
        listen_to_sounds();
        int px = centre_x(piece), py = centre_y(piece);
        puzzle_mouse(POINTER_PRESS, px, py);
        float dx = c.x - puzzle.pieces[piece].x, dy = c.y - puzzle.pieces[piece].y;
        puzzle_mouse(POINTER_MOTION, px + (int)dx, py + (int)dy);
        puzzle.pieces[piece].x = c.x;  // exactly, past the pointer's whole pixels
        puzzle.pieces[piece].y = c.y;
        puzzle_mouse(POINTER_RELEASE, px + (int)dx, py + (int)dy);
        EXPECT_EQ(sound_log().effects, (std::vector<int>{0, 1})) << c.what;
        EXPECT_EQ(puzzle.pieces[piece].y, c.y) << c.what << ": it glides, it does not jump";
        ticks(GLIDE_TICKS);
        EXPECT_NEAR(puzzle.pieces[piece].y, c.expect_y, 0.001) << c.what;
        EXPECT_EQ(puzzle.pieces[piece].x, c.x) << c.what;
    }

    // a group of two, one above the other, with the lower cell mostly under the buttons:
    // the whole group comes up until the lower cell is just inside
    int upper = 20, lower = 28;  // row 2 and row 3 of column 4
    puzzle.pieces[lower].group = puzzle.pieces[upper].group;
    puzzle.pieces[upper].x = puzzle.pieces[lower].x = 850;
    puzzle.pieces[upper].y = 300;
    puzzle.pieces[lower].y = 300 + sh;
    int px = centre_x(upper), py = centre_y(upper);
    puzzle_mouse(POINTER_PRESS, px, py);
    puzzle_mouse(POINTER_MOTION, px, py + 380);
    puzzle_mouse(POINTER_RELEASE, px, py + 380);
    ASSERT_GT(puzzle.pieces[lower].y + 0.5f * sh, 688);
    ticks(GLIDE_TICKS);
    EXPECT_NEAR(puzzle.pieces[lower].y + sh, 688, 0.001);
    EXPECT_NEAR(puzzle.pieces[lower].y - puzzle.pieces[upper].y, sh, 0.001);
    puzzle_free();
}
