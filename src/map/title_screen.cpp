// title_screen.cpp -- the title screen with its photo slideshow

#include "map/title_screen.h"

void draw_title_screen() {}
