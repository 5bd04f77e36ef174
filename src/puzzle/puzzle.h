// puzzle.h -- one jigsaw puzzle at a time: generation, input, tick, drawing and the bot

#pragma once

// Releases any previous puzzle and cuts a new one from the photo of `place` (0..99);
// any piece count other than the five choices makes 12 pieces. Starts a puzzle tune.
void puzzle_generate(int place, int piece_count);

// Releases the pieces' textures and masks; harmless without a puzzle.
void puzzle_free();

int puzzle_is_finished();    // 1 once the last piece is in place
int puzzle_time();           // the final time when finished, else the running timer (ticks)
int puzzle_place();
int puzzle_piece_count();
int puzzle_pieces_placed();
void puzzle_set_name_state(int state);  // 0 no list entry, 2 a name is being typed

// Moves every piece of the group to a random spot around the board.
void puzzle_scatter_group(int group);

// kind 0 motion, 1 left press, 2 left release, in logical pixels. Returns 1 for the Map
// button, 2 for the click that leaves a finished puzzle, else 0.
int puzzle_mouse(int kind, int x, int y);

// A key code (letters as lower-case codes: b, k, r, t). Always 0.
int puzzle_key(int key);

// The button row: 0 Map (returns 1), 1 picture, 2 edges, 3 hint, 4 shuffle; else 0.
int puzzle_command(int command);

void puzzle_tick();  // one fixed 1/60 s step of timer, animations and confetti
void puzzle_spawn_confetti(int count, float x, float y, float speed);
void puzzle_draw();
void puzzle_bot_step();  // one move of the automatic player (headless test run)
