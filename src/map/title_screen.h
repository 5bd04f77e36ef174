// title_screen.h -- the title screen with its photo slideshow

#pragma once

// Draws the whole title screen for tick `frame` of its animation (0 when the title was
// entered; the slideshow starts with place 0 and message 9 hidden). Keeps no state.
void draw_title_screen(int frame);
