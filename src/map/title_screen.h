// title_screen.h -- the title screen with its photo slideshow

#pragma once

// Draws the whole title screen for tick `frame` of its animation (0 when the title was
// entered; the slideshow starts with place 0 and message 9 hidden). Keeps no state.
void draw_title_screen(int frame);

// Starts decoding, on the workers, what the title screen draws at tick `frame`: the sprite
// sheet, the small glyphs, the title logo (Danish) or the mascot picture (any other
// language), the language's atlas and title image and the slideshow's photo.
void title_screen_prefetch(int frame);
