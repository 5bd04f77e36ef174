// title_screen.h -- the title screen with its photo slideshow

#pragma once

void draw_title_screen();
