// loop.h -- the main loop: fixed ticks, input dispatch between the screens, name entry

#pragma once

#include <cstdint>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

enum { STATE_TITLE = 0, STATE_MAP = 1, STATE_PUZZLE = 2 };

constexpr int NAME_ENTRY_MAX = 11;  // bytes that can be typed

int game_state();
void set_game_state(int state);
int frame_counter();             // ticks run; restarts when the map is left for the title
void set_frame_counter(int value);
int pause_flag();
void set_pause_flag(int value);
int music_switch();
int name_entry_on();
const char *typed_name();
void set_typed_name(const char *name);  // at most 15 bytes kept
int list_position();

// The window the toggles and the title work on, and whether it starts full screen.
void loop_set_window(SDL_Window *window, bool full_screen);
bool loop_full_screen();

// Handles one input event as the current screen does.
void loop_handle_event(const SDL_Event *event);

// Adds elapsed seconds to the tick accumulator (kept at most 0.25 s) and runs the ticks it
// holds; returns how many ran.
int loop_advance(double seconds);

// 1 once a quit was asked for.
int loop_quit_requested();

// Runs frames until a quit; frequency and counter from SDL's performance counter.
void run_main_loop(SDL_Window *window, SDL_Renderer *renderer, double frequency, uint64_t counter);

void return_to_map();
void check_completion();
// Opens name entry for list position 0..4 with the player name offered.
void start_name_entry(int position);
void finish_name_entry();
void draw_screen();
