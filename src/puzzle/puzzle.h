// puzzle.h -- one jigsaw puzzle at a time: generation, input, tick, drawing and the bot

#pragma once

struct KeptPuzzle;

// Releases any previous puzzle and cuts a new one from the photo of `place` (0..99);
// any piece count other than the five choices makes 12 pieces. Starts a puzzle tune.
void puzzle_generate(int place, int piece_count);

// Releases any previous puzzle and cuts the kept one again: the same outlines from its tabs'
// numbers (nothing is drawn from the random sequence for them) and the same photo, so the
// pieces come out as they were; then lays every piece, group and the drawing order as kept
// and sets the clock and the two switches. Starts a puzzle tune, chosen as for a new one.
// k must be valid (as the kept puzzles' reader accepts them).
void puzzle_restore(const KeptPuzzle *k);

// The puzzle as it lies now, to be kept: a gliding piece as where it comes to rest, a
// placed piece at (0, 0). Only while an unfinished puzzle is played.
void puzzle_keep(KeptPuzzle *out);

// Counts the changes worth keeping: every drop of a dragged group, Shuffle, spreading out,
// a hint's reordering and the two switches. Never a pointer motion.
int puzzle_change_count();

// Releases the pieces' textures and masks; harmless without a puzzle.
void puzzle_free();

int puzzle_is_finished();    // 1 once the last piece is in place
int puzzle_time();           // the final time when finished, else the running timer (ticks)
int puzzle_place();
int puzzle_piece_count();
int puzzle_pieces_placed();
// What the completion panel says below the time: a NameState, set by the loop.
enum NameState { NAME_STATE_NONE = 0, NAME_STATE_TYPING = 2 };
void puzzle_set_name_state(int state);

// Moves every piece of the group to a random spot around the board.
void puzzle_scatter_group(int group);

// kind a PointerKind, x and y in logical pixels. Returns 1 for the Map button, 2 for the
// click that leaves a finished puzzle, else 0.
int puzzle_mouse(int kind, int x, int y);

// A key code (letters as lower-case codes: b, k, r, t, and s to spread the pieces out).
// Always 0.
int puzzle_key(int key);

// The button row, left to right, and the keys that do the same.
enum PuzzleCommand {
    COMMAND_MAP = 0,      // Escape
    COMMAND_PICTURE = 1,  // b: the photo faintly under the pieces
    COMMAND_EDGES = 2,    // k: only the edge pieces
    COMMAND_HINT = 3,     // t
    COMMAND_SHUFFLE = 4,  // r
};
constexpr int PUZZLE_COMMAND_COUNT = 5;

// Carries out a PuzzleCommand: 1 for COMMAND_MAP (the caller leaves the puzzle), else 0;
// any other number does nothing.
int puzzle_command(int command);

void puzzle_tick();  // one fixed 1/60 s step of timer, animations and confetti
void puzzle_spawn_confetti(int count, float x, float y, float speed);
void puzzle_draw();
void puzzle_bot_step();  // one move of the automatic player (headless test run)
