// records.h -- the best-time lists of every place and piece count, and the results file

#pragma once

constexpr int RECORD_ENTRIES = 5;   // entries per best-time list, best first
constexpr int RECORD_NAME_SIZE = 16;

struct RecordEntry {
    int time;                     // ticks; 0 = empty entry
    char name[RECORD_NAME_SIZE];  // at most 15 bytes, no control characters
};

// Remembers `path` as the results file, clears the table and reads the file. Returns
// FILE_READ, FILE_MISSING or FILE_UNREADABLE (core/file_save.h). When the file is there but
// cannot be read whole, the entries of the lines read are kept, the file is never written
// in this run, and reason (reason_size bytes, when given) says why.
int load_records(const char *path, char *reason = nullptr, int reason_size = 0);

// Saves the table, merged with the results file as it is on disk now (another copy of the
// game may have stored records in it): under the data lock, it re-reads the file, merges
// every list (merge_best_times), takes the merged lists as its own (so the map shows the
// other copy's records too) and rewrites the file through a temporary file and a rename.
// The mascot position written is this game's. Nothing while there is no path, or after the
// file was found unreadable (at loading or here; said once on standard error).
void save_records();

// Position 0..4 at which `time` would enter the list of place and piece count, or -1.
int record_position(int place, int pieces, int time);

// Stores the time under `name` ("Vok" when empty) and saves. Returns the entry's position
// in the list as saved, which a merge with another copy's records may have moved, or -1
// when nothing changed or the merged list has no room for it.
int insert_record(int place, int pieces, int time, const char *name);

// The five entries of a place (0..99) and piece-count index (0..4).
const RecordEntry *record_list(int place, int count_index);

// Merges one best-time list as the results file on disk holds it (disk, its entries where
// the file put them) with this game's own list (own) into out. The disk's entries keep
// their order; a disk entry that own holds too (the same time and the same name as it
// reads back; one disk entry stands for one own entry) counts once, with own's name as
// typed. Each other entry of own is then inserted in own's order as insert_record inserts,
// below the equal times, which were on disk first.
// What falls off the end of the five is lost. placed[i] receives own[i]'s position in out,
// or -1 when own[i] is empty or fell off. All four arrays hold RECORD_ENTRIES entries.
void merge_best_times(const RecordEntry *disk, const RecordEntry *own, RecordEntry *out, int *placed);
