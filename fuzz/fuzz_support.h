// fuzz_support.h -- what the fuzz targets share: a scratch folder, a software screen and a
// reader that cuts the fuzzer's bytes into numbers and texts
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A path inside this process's scratch folder (made on first use, removed at exit).
std::string fuzz_scratch_path(const char *name);

// Replaces the file with exactly these bytes.
void fuzz_write_file(const std::string &path, const uint8_t *data, size_t size);

// A 1000 x 736 software screen with the game's textures made (init_images), so drawing
// code runs as in the game. Made on the first call; SDL's dummy video driver is used.
void fuzz_open_screen();

// Stops the target with a message on standard error when the condition fails; libFuzzer
// then saves the input that broke it.
#define FUZZ_CHECK(cond) ((cond) ? (void)0 : fuzz_fail(#cond, __FILE__, __LINE__))
[[noreturn]] void fuzz_fail(const char *what, const char *file, int line);

// Takes bytes from the front of the input; past the end every read gives 0 or "".
struct FuzzReader {
    const uint8_t *data;
    size_t size;

    uint8_t byte();
    int32_t int32();  // four bytes, little-endian
    // The bytes up to the next NUL (not included) or the end, as a NUL-terminated text.
    std::string text();
    std::string rest();  // everything left
};
