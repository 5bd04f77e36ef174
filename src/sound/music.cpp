// music.cpp -- the game's tunes and sound effects

#include "sound/music.h"

void play_tune(int) {}
void play_effect(int) {}
void set_volumes(int, int) {}
