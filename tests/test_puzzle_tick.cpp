// test_puzzle_tick.cpp -- the timer, animation timers, confetti and the showers after completion
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ticks.h"
#include "tests/test_puzzle_support.h"

// Catches showers at the wrong ticks or past the end of the completion sequence.
TEST(PuzzleTick, ShowersAfterCompletion)
{
    generate_test_puzzle(12);
    puzzle.finished = 1;
    puzzle.timer = 0;
    std::vector<int> shower_ticks;
    for (int tick = 0; tick < 1000; tick++) {
        std::vector<int> was_free;
        for (int i = 0; i < CONFETTI_SLOTS; i++)
            was_free.push_back(puzzle.confetti[i].life <= 0);
        puzzle_tick();
        int born = 0;
        for (int i = 0; i < CONFETTI_SLOTS; i++)
            born += was_free[i] && puzzle.confetti[i].life > 0;
        if (born) {
            EXPECT_EQ(born, 3);
            shower_ticks.push_back(puzzle.timer);
        }
    }
    ASSERT_EQ(shower_ticks.size(), 102u);
    EXPECT_EQ(shower_ticks.front(), 7);
    EXPECT_EQ(shower_ticks.back(), 714);
    for (size_t i = 1; i < shower_ticks.size(); i++)
        EXPECT_EQ(shower_ticks[i] - shower_ticks[i - 1], 7);

    // none while playing
    generate_test_puzzle(12);
    for (int tick = 0; tick < 100; tick++)
        puzzle_tick();
    EXPECT_EQ(live_confetti(), 0);
    EXPECT_EQ(puzzle_time(), 100);
    puzzle_free();
}

// Catches a full store overwriting live particles or drawing numbers for confetti it drops.
TEST(PuzzleTick, FullStoreMakesWhatFits)
{
    generate_test_puzzle(12);
    for (int i = 0; i < 240; i++)
        puzzle.confetti[(i * 7) % CONFETTI_SLOTS].life = 100;  // 240 scattered live slots
    ASSERT_EQ(live_confetti(), 240);
    srand(3);
    puzzle_spawn_confetti(40, 936, 586, 7);
    EXPECT_EQ(rand_calls_since(3), 20 * 6);
    EXPECT_EQ(live_confetti(), 260);
    int kept = 0;
    for (const Confetti &c : puzzle.confetti)
        kept += c.life == 100;
    EXPECT_EQ(kept, 240);
    for (const Confetti &c : puzzle.confetti)
        if (c.life != 100) {
            EXPECT_EQ(c.x, 936);
            EXPECT_EQ(c.y, 586);
            EXPECT_GE(c.life, 160);
            EXPECT_LT(c.life, 280);
            EXPECT_LT(c.vy, 0);  // launched upwards
            EXPECT_GE(c.colour, 0);
            EXPECT_LT(c.colour, 5);
        }
    puzzle_spawn_confetti(5, 0, 0, 1);
    EXPECT_EQ(live_confetti(), 260);
    puzzle_free();
}

// Catches missing gravity limits, drag or flutter, and particles kept alive below the screen.
TEST(PuzzleTick, ParticleFallsAndIsFreed)
{
    generate_test_puzzle(12);
    puzzle_spawn_confetti(1, 500, 94, 7);
    Confetti &c = puzzle.confetti[0];
    c.life = 5000;  // long enough to reach the floor
    float top = c.y;
    bool fell_below = false;
    int ticks = 0;
    while (c.life > 0 && ticks < 2000) {
        float x = c.x, vx = c.vx, phase = c.phase, spin = c.spin;
        puzzle_tick();
        ticks++;
        if (c.life <= 0) {
            fell_below = c.y > 746;
            break;
        }
        EXPECT_LE(c.vy, 2.2f);
        EXPECT_FLOAT_EQ(c.vx, vx * 0.985f);
        EXPECT_FLOAT_EQ(c.x, x + c.vx + 0.6f * sinf(phase));
        EXPECT_FLOAT_EQ(c.phase, phase + spin);
        EXPECT_LE(c.y, 746);
        top = std::min(top, c.y);
    }
    EXPECT_TRUE(fell_below);
    EXPECT_LT(top, 94);  // it rose first
    EXPECT_FLOAT_EQ(c.vy, 2.2f);
    puzzle_free();
}

// Catches timers that run below zero or a hint that ends a tick early or late.
TEST(PuzzleTick, TimersAndHint)
{
    generate_test_puzzle(12);
    puzzle_command(3);
    ASSERT_GE(puzzle.hint_piece, 0);
    puzzle.jump_timer = 22;
    puzzle.milestone_timer = 80;
    puzzle.wiggle_timer = 16;
    for (int tick = 1; tick <= 151; tick++) {
        puzzle_tick();
        if (tick <= 150) {
            ASSERT_GE(puzzle.hint_piece, 0) << tick;
        }
    }
    EXPECT_EQ(puzzle.hint_piece, -1);
    EXPECT_EQ(puzzle.hint_timer, 0);
    EXPECT_EQ(puzzle.hint_pose_timer, 0);
    EXPECT_EQ(puzzle.jump_timer, 0);
    EXPECT_EQ(puzzle.milestone_timer, 0);
    EXPECT_EQ(puzzle.wiggle_timer, 0);

    for (int tick = 151; tick < 36000; tick++)
        puzzle_tick();
    char text[16];
    format_time(puzzle_time(), text, sizeof text);
    EXPECT_STREQ(text, "10:00");
    puzzle_free();
}
