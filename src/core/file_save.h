// file_save.h -- the game's small text files in the data folder: reading them without ever
// blocking, replacing them so that they are never left half written, the lock the running
// copies of the game take turns on, and names safe in a line

#pragma once

#include <cstddef>

//
// Reading
//

constexpr size_t TEXT_FILE_LIMIT = (size_t)16 << 20;  // bytes; the game's files are a few KB

enum { FILE_READ = 0, FILE_MISSING = 1, FILE_UNREADABLE = 2 };

struct FileText {
    int status;        // FILE_READ: all of it; FILE_MISSING: there is none; FILE_UNREADABLE
    char *text;        // the whole lines read, NUL-terminated; null when none; free() it
    size_t length;     // bytes in text (a damaged file may hold NUL bytes)
    char reason[64];   // FILE_UNREADABLE: why, e.g. "Permission denied", "not a regular file"
};

// Reads the file at path when it is a regular file (a link to one is followed) of at most
// `cap` bytes. Never blocks: a FIFO, a device or a folder is opened without waiting and
// counts as unreadable. FILE_MISSING only when the path names nothing. Every other failure
// (no permission, an I/O error, a larger file, no memory) is FILE_UNREADABLE, and text then
// holds the whole lines read before the failure, if any. The caller frees text.
FileText read_file_carefully(const char *path, size_t cap);

// Copies the next line of text (length bytes) from *at into line as fgets would: up to and
// including the line feed, at most size - 1 bytes, NUL-terminated. Advances *at; false
// when nothing is left.
bool text_next_line(const char *text, size_t length, size_t *at, char *line, int size);

//
// Writing
//

// Writes text to path through a temporary file "path.XXXXXX" in the same folder, synced and
// renamed over the old file. The temporary file is flock()ed while it is written, so
// remove_stray_temp_files can tell it from the leftover of a killed save. Returns false,
// with the old file untouched and no temporary file left, on any failure.
bool write_file_atomically(const char *path, const char *text, size_t length);

// Removes the temporary files of path ("path." and six letters or digits, as
// write_file_atomically names them) that nobody is writing: leftovers of saves that were
// killed. Call it while holding the data lock. Anything else in the folder is left alone.
void remove_stray_temp_files(const char *path);

//
// The data lock
//

constexpr const char *DATA_LOCK_NAME = "laas";  // empty file in the data folder, kept there
constexpr int DATA_LOCK_WAIT_MS = 1000;

// Takes the advisory lock (flock) on the lock file in folder dir, creating the file, and
// waits at most DATA_LOCK_WAIT_MS for a copy of the game that holds it. Hold it from the
// re-reading of a file to the rename of its new version. Returns the lock's descriptor, or
// -1 when the lock could not be had (no lock file possible, or held too long elsewhere):
// the caller then saves without it, a game never hangs on a lock. Pass the result to
// data_lock_release whatever it is.
int data_lock_acquire(const char *dir);
void data_lock_release(int lock);  // -1 is ignored

//
// Names
//

// Copies name into out (at most size - 1 bytes), dropping control bytes (below 0x20, 0x7F)
// so no name can break a line of the game's text files. A name that does not fit is cut
// before the UTF-8 character that would not fit whole.
void clean_name(const char *name, char *out, int size);

// Cuts text to at most max_bytes bytes, before the UTF-8 character that would not fit whole.
void cut_at_character(char *text, int max_bytes);

// Prints the one line that says a data file cannot be read and that what is named by
// `unsaved` (e.g. "best times") will not be saved in this run.
void report_unreadable_file(const char *path, const char *reason, const char *unsaved);
