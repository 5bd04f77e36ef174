// loop.h -- the main loop: fixed ticks, input dispatch between the screens, name entry
//
// The loop owns which screen shows and what lies between the screens (the frame counter,
// the pause, the music switch, name entry). The headless run steps and draws the screens
// through the same operations. shell_local.h has the loop's state for the shell's own
// files and their tests.

#pragma once

#include <cstdint>

struct SDL_Window;
struct SDL_Renderer;

enum GameState { STATE_TITLE = 0, STATE_MAP = 1, STATE_PUZZLE = 2 };

int game_state();               // a GameState; STATE_TITLE at start-up
void set_game_state(int state);

// The window the toggles and the title work on, and whether it starts full screen. Call
// before run_main_loop.
void loop_set_window(SDL_Window *window, bool full_screen);

// Runs frames until a quit; frequency and counter from SDL's performance counter.
void run_main_loop(SDL_Window *window, SDL_Renderer *renderer, double frequency, uint64_t counter);

// One fixed tick of the showing screen: the mascot's walk on the map (the puzzle is made
// and shown when it arrives), or the puzzle's tick and completion check unless paused, the
// automatic player moving first when bot_moves is set. The title has no tick. The frame
// counter is left alone: the window loop counts its ticks itself, the headless run not at all.
void loop_tick(bool bot_moves);

// Back to the map from a puzzle: unpaused, the puzzle freed, the map's tune.
void return_to_map();

// Run after every puzzle tick: once per finished puzzle, asks the records for the list
// position of its time and opens name entry when it makes the list.
void check_completion();

// Opens name entry for list position 0..4 with the player name offered.
void start_name_entry(int position);

// Stores the typed name's record, returns to the map with the place's list shown and the
// new entry marked, and saves the settings.
void finish_name_entry();

// Draws the showing screen, with name entry and the pause band over a puzzle. The caller
// clears before and presents after.
void draw_screen();
