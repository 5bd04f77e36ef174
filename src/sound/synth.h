// synth.h -- the software synthesizer and mixer behind all music and sound effects

#pragma once

#include <cstdint>

constexpr int AUDIO_RATE = 48000;  // samples per second, mono

// Opens the default playback device (48000 Hz, signed 16-bit, mono, 1024-sample buffers)
// and starts playback. A failure leaves the game silent, unreported.
void audio_open();

// 0 while no device is open; the music calls lock it while changing the player state.
uint32_t audio_device();

// Writes the next `count` samples; nothing for count below 1.
void audio_render(int16_t *samples, int count);
