// test_memory.cpp -- the game's memory over many puzzles: nothing kept from one to the next
#include <gtest/gtest.h>

#include <malloc.h>

#include "puzzle/puzzle.h"
#include "tests/gfx_fixtures.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps its own count; glibc's figures stay at zero under it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
static size_t heap_in_use() { return __sanitizer_get_current_allocated_bytes(); }
#else
static size_t heap_in_use() { return mallinfo2().uordblks; }
#endif

// Catches a piece image, mask, texture or decoded photo that outlives its puzzle: the heap in
// use after the 20th puzzle in a row is what it was after the 2nd. Two places and piece counts
// take turns, so the photo cache is full from the 2nd puzzle on.
TEST(Memory, TwentyPuzzlesInARow)
{
    Screen screen;
    size_t after_two = 0;
    for (int i = 0; i < 20; i++) {
        puzzle_generate(i % 2 ? 57 : 3, i % 2 ? 96 : 150);
        for (int t = 0; t < 30; t++)
            puzzle_tick();
        puzzle_draw();
        SDL_RenderFlush(screen.renderer);
        if (i == 1)
            after_two = heap_in_use();
    }
    size_t after_twenty = heap_in_use();
    printf("heap in use after 2 puzzles %zu bytes, after 20 %zu bytes\n", after_two, after_twenty);
    EXPECT_LE(after_twenty, after_two + 64 * 1024);
    puzzle_free();
}
