// test_puzzle_bot.cpp -- the automatic player of the headless test run
#include <gtest/gtest.h>

#include <cmath>

#include "core/piece_counts.h"
#include "tests/test_puzzle_support.h"

static void lay_all_but(int loose)
{
    for (int i = 0; i < puzzle.piece_count; i++) {
        Piece &p = puzzle.pieces[i];
        if (i == loose)
            continue;
        p.placed = 1;
        p.x = correct_x(p.col);
        p.y = correct_y(p.row);
    }
    puzzle.placed_count = puzzle.piece_count - (loose >= 0);
    puzzle.bot = {};
}

// Catches the bot drawing random numbers (changing the recorded run) when there is nothing
// left to move, and acting after completion.
TEST(PuzzleBot, NothingToDo)
{
    generate_test_puzzle(24);
    lay_all_but(-1);
    srand(10);
    puzzle_bot_step();
    EXPECT_EQ(rand_calls_since(10), 0);
    EXPECT_EQ(puzzle.bot.dragging, 0);

    generate_test_puzzle(24);
    puzzle.finished = 1;
    srand(10);
    puzzle_bot_step();
    EXPECT_EQ(rand_calls_since(10), 0);
    puzzle_free();
}

// Catches a wrong stride or step count: from 500 pixels away a drag of six moves ends about
// 41 pixels short of the place, too far to snap with any tolerance.
TEST(PuzzleBot, LongDragEndsShort)
{
    for (int count : PIECE_COUNTS) {
        generate_test_puzzle(count, 2);
        int piece = count / 2;
        lay_all_but(piece);
        Piece &p = puzzle.pieces[piece];
        p.x = correct_x(p.col) + 500;  // 500 pixels to the right of its place
        p.y = correct_y(p.row);
        puzzle_bot_step();
        ASSERT_EQ(puzzle.bot.dragging, 1) << count;
        EXPECT_EQ(puzzle.bot.chosen, piece);
        int steps = 0;
        while (puzzle.bot.dragging && steps < 20) {
            puzzle_bot_step();
            steps++;
        }
        EXPECT_EQ(steps, 6) << count;
        EXPECT_NEAR(p.x - correct_x(p.col), 41.3, 6.0) << count;
        EXPECT_NEAR(p.y - correct_y(p.row), 0, 6.0) << count;
        EXPECT_EQ(p.placed, 0) << count;
        EXPECT_EQ(puzzle.drag_group, -1);
    }
    puzzle_free();
}

// Catches a bot that treats a button press as a pick-up.
TEST(PuzzleBot, PressOnTheButtonRow)
{
    generate_test_puzzle(12);
    lay_all_but(0);
    Piece &p = puzzle.pieces[0];
    p.x = 250 - 75;  // the cell's centre on the Picture button
    p.y = 700 - 66.67f;
    listen_to_sounds();
    puzzle_bot_step();
    EXPECT_EQ(puzzle.show_picture, 1);
    EXPECT_EQ(puzzle.bot.dragging, 0);
    EXPECT_EQ(puzzle.drag_group, -1);
    EXPECT_EQ(sound_log().effects, (std::vector<int>{6}));
    puzzle_free();
}

// Catches a bot that cannot finish a puzzle on its own.
TEST(PuzzleBot, SolvesAPuzzle)
{
    generate_test_puzzle(24, 5);
    int calls = 0;
    while (!puzzle_is_finished() && calls < 20000) {
        puzzle_bot_step();
        puzzle_tick();
        calls++;
    }
    EXPECT_EQ(puzzle_is_finished(), 1);
    EXPECT_EQ(puzzle_pieces_placed(), 24);
    puzzle_free();
}
