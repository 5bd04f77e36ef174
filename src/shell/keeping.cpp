// keeping.cpp -- keeping the puzzle under way: when it is left, as it is played, and at the quit

#include "shell/keeping.h"

#include "core/kept_puzzles.h"
#include "puzzle/puzzle.h"

static struct {
    int kept_changes;  // puzzle_change_count when the puzzle was last kept or started
    int ticks;         // ticks of play since then
} keeping;

void keeping_start_puzzle(int place, int piece_count)
{
    if (const KeptPuzzle *k = kept_find(place, piece_count))
        puzzle_restore(k);
    else
        puzzle_generate(place, piece_count);
    keeping.kept_changes = puzzle_change_count();
    keeping.ticks = 0;
}

static void keep_now()
{
    if (!kept_saving() || puzzle_piece_count() == 0 || puzzle_is_finished())
        return;
    static KeptPuzzle k;  // 6 KB: not on the stack of every caller
    puzzle_keep(&k);
    kept_put(&k);
    kept_save();
    keeping.kept_changes = puzzle_change_count();
    keeping.ticks = 0;
}

void keeping_leave_puzzle() { keep_now(); }

void keeping_tick()
{
    if (!kept_saving())
        return;
    keeping.ticks++;
    if (keeping.ticks >= KEEP_EVERY_TICKS && puzzle_change_count() != keeping.kept_changes)
        keep_now();
}

void keeping_puzzle_finished()
{
    kept_remove(puzzle_place(), puzzle_piece_count());
    kept_save();
}
