// window_title.h -- the scrolling window title in the current language

#pragma once

struct SDL_Window;

// Rebuilds the marquee text for the current language; the next update sets the title.
void build_marquee();

// Sets or scrolls the title; force sets it whatever the time since the last change.
void update_window_title(SDL_Window *window, int force);

// Title and icon title (null: the title), also as UTF-8 properties under X11.
void set_window_title(SDL_Window *window, const char *title, const char *icon_title);
