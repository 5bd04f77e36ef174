// file_save.h -- the game's two small text files: names safe in a line, and replacing a file
// so that it is never left half written

#pragma once

#include <cstddef>

// Writes text to path through a temporary file in the same folder, synced and renamed over
// the old file. Returns false, with the old file untouched, on any failure.
bool write_file_atomically(const char *path, const char *text, size_t length);

// Copies name into out (at most size - 1 bytes), dropping control bytes (below 0x20, 0x7F)
// so no name can break a line of the game's text files.
void clean_name(const char *name, char *out, int size);
