// music.h -- the game's tunes and sound effects

#pragma once

// Starts tune n (a TuneNumber of core/sounds.h, 0..4) unless it is already playing; any
// other n (TUNE_NONE) stops the music.
void play_tune(int n);

// Starts effect n (an EffectNumber of core/sounds.h, 0..9) in a free or the least busy
// slot; other n are ignored.
void play_effect(int n);

// Music and effect volumes in percent (initially 80 and 100).
void set_volumes(int music_percent, int effects_percent);
