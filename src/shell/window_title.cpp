// window_title.cpp -- the scrolling window title in the current language

#include "shell/window_title.h"

#include <SDL.h>

#include "text/language.h"

void build_marquee() {}
void update_window_title(SDL_Window *window, int) { set_window_title(window, message_text(0), nullptr); }
void set_window_title(SDL_Window *window, const char *title, const char *) { SDL_SetWindowTitle(window, title); }
