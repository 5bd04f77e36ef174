// window_title.h -- the scrolling window title in the current language

#pragma once

#include <cstdint>

struct SDL_Window;

// Rebuilds the marquee text for the current language; the next update sets the title.
void build_marquee();

// Sets or scrolls the title; force sets it whatever the time since the last change.
// Does nothing while the window is full screen.
void update_window_title(SDL_Window *window, int force);

// Title and icon title (null: the title), also as UTF-8 properties under X11.
void set_window_title(SDL_Window *window, const char *title, const char *icon_title);

// The full marquee text last built (empty before build_marquee).
const char *marquee_text();

// Estimated title-bar width in pixels of a UTF-8 text, from its byte patterns alone.
int marquee_width(const char *text);

// Test seams: the millisecond clock and the window width the title follows.
// Null restores SDL_GetTicks and SDL_GetWindowSize.
void window_title_set_sources(uint32_t (*clock)(), int (*window_width)(SDL_Window *));
