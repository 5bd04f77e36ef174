// records.h -- the best-time lists of every place and piece count, and the results file

#pragma once

constexpr int RECORD_ENTRIES = 5;   // entries per best-time list, best first
constexpr int RECORD_NAME_SIZE = 16;

struct RecordEntry {
    int time;                     // ticks; 0 = empty entry
    char name[RECORD_NAME_SIZE];  // at most 15 bytes, no control characters
};

// Remembers `path` as the results file, clears the table and reads the file when it opens.
void load_records(const char *path);

// Rewrites the results file (through a temporary file and a rename); nothing while no path.
void save_records();

// Position 0..4 at which `time` would enter the list of place and piece count, or -1.
int record_position(int place, int pieces, int time);

// Stores the time under `name` ("Vok" when empty) and saves; the position, or -1.
int insert_record(int place, int pieces, int time, const char *name);

// The five entries of a place (0..99) and piece-count index (0..4).
const RecordEntry *record_list(int place, int count_index);
