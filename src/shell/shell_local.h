// shell_local.h -- the main loop's state as the shell's other files and the loop's tests
// read and set it
//
// Only src/shell/*.cpp (and their tests and benchmarks) include this; the screens never
// look at the loop's state.

#pragma once

union SDL_Event;

int frame_counter();  // ticks run; restarts when the map is left for the title
void set_frame_counter(int value);
int pause_flag();
void set_pause_flag(int value);
int music_switch();
bool loop_full_screen();

int name_entry_on();
const char *typed_name();
void set_typed_name(const char *name);  // at most 15 bytes kept, as clean_name makes them
int list_position();                    // 0..4 of the last finished puzzle's time, or -1

// Handles one input event as the showing screen does.
void loop_handle_event(const SDL_Event *event);

// Adds elapsed seconds to the tick accumulator (kept at most 0.25 s) and runs the ticks it
// holds, counting each in the frame counter; returns how many ran.
int loop_advance(double seconds);

// 1 once a quit was asked for; cleared at the start of every frame of run_main_loop.
int loop_quit_requested();

// How long the window loop sleeps (unless an event wakes it) with `accumulated` seconds
// towards the next tick and `since_frame` seconds since the last frame: until the next tick
// is due, or sooner when a frame is waiting and the display is ready for it, 0 when either
// is due already.
double loop_sleep_seconds(double accumulated, double since_frame, double period, bool frame_waiting);
