// keeping.h -- keeping the puzzle under way: when it is left, as it is played, and at the quit
//
// Only the interactive game keeps puzzles (the store has a file only there); in the headless
// runs all of this does nothing beyond starting new puzzles.

#pragma once

constexpr int KEEP_EVERY_TICKS = 300;  // at most one save of a puzzle in play every 5 s

// Starts the puzzle of place and piece count where the mascot arrived: the kept one when
// there is one (it goes on as it was left), else a new one.
void keeping_start_puzzle(int place, int piece_count);

// Keeps the puzzle on screen, unless it is finished, and asks for a save. Call while the
// puzzle is still there: before it is freed on the way to the map, and at the quit.
void keeping_leave_puzzle();

// Once per tick of a puzzle in play: keeps it when it changed since it was last kept and
// KEEP_EVERY_TICKS have passed since.
void keeping_tick();

// The puzzle on screen was just finished: the copy kept of it goes, and the file with it
// when it was the last.
void keeping_puzzle_finished();
