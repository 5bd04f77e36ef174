// headless.h -- the scripted test run, the sound test and the picture modes

#pragma once

struct StartOptions;

// Each returns the exit status (0).
int run_test_mode(const StartOptions *options);
int run_sound_test(const char *path);
int run_picture_modes(const StartOptions *options);

// printf-style path in a new malloc'd string, sized to fit whole; the caller frees it.
char *path_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
