// file_save.h -- replacing a small text file so that it is never left half written

#pragma once

#include <cstddef>

// Writes text to path through a temporary file in the same folder, synced and renamed over
// the old file. Returns false, with the old file untouched, on any failure.
bool write_file_atomically(const char *path, const char *text, size_t length);
