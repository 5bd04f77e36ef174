// records.cpp -- the best-time lists of every place and piece count, and the results file

#include "map/records.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/file_save.h"
#include "core/piece_counts.h"
#include "core/places.h"
#include "map/map.h"

static const char *const DEFAULT_NAME = "Vok";

typedef RecordEntry RecordTable[PLACE_COUNT][PIECE_COUNT_CHOICES][RECORD_ENTRIES];

static struct {
    RecordTable table;
    RecordTable disk;  // the results file as it is at a save, to merge with
    char path[1024];   // results file in use; empty: nothing is saved
    bool unreadable;   // the file is there but could not be read: never write it this run
} records;

const RecordEntry *record_list(int place, int count_index)
{
    return records.table[place][count_index];
}

static void entry_set(RecordEntry *e, int time, const char *name)
{
    e->time = time;
    clean_name(name && name[0] ? name : DEFAULT_NAME, e->name, RECORD_NAME_SIZE);
    if (!e->name[0])
        snprintf(e->name, RECORD_NAME_SIZE, "%s", DEFAULT_NAME);
}

//
// Reading
//

// One line of the results file into table; the mascot line only when `mascot` is set.
static void records_read_line(const char *line, RecordTable &table, bool mascot)
{
    int place, pieces, position, time;
    // The rest of the line, cut to 15 bytes, but never inside a character.
    char name[160] = "";
    int n = sscanf(line, "rekord %d %d %d %d %159[^\n]", &place, &pieces, &position, &time, name);
    cut_at_character(name, RECORD_NAME_SIZE - 1);
    if (n >= 4 && (unsigned)place < (unsigned)PLACE_COUNT && (unsigned)position < (unsigned)RECORD_ENTRIES) {
        // A negative time can only come from a damaged file; it would sort above every real time.
        if (time >= 0)
            entry_set(&table[place][piece_count_index(pieces)][position], time, name);
    } else if (sscanf(line, "sted %d %d %d", &place, &pieces, &time) == 3 && (unsigned)place < (unsigned)PLACE_COUNT) {
        RecordEntry *best = &table[place][piece_count_index(pieces)][0];
        if (best->time == 0 && time > 0)
            entry_set(best, time, DEFAULT_NAME);
    }
    float x, y;
    // "nan" or "inf" would hide the mascot and make its next walk meaningless.
    if (mascot && sscanf(line, "vok %f %f", &x, &y) == 2 && std::isfinite(x) && std::isfinite(y))
        map_set_mascot_position(x, y);
}

static void records_read_text(const FileText *f, RecordTable &table, bool mascot)
{
    memset(table, 0, sizeof table);
    char line[160];
    size_t at = 0;
    while (text_next_line(f->text, f->length, &at, line, sizeof line))
        records_read_line(line, table, mascot);
}

int load_records(const char *path, char *reason, int reason_size)
{
    snprintf(records.path, sizeof records.path, "%s", path ? path : "");
    memset(records.table, 0, sizeof records.table);
    records.unreadable = false;
    if (!records.path[0])
        return FILE_MISSING;
    FileText f = read_file_carefully(records.path, TEXT_FILE_LIMIT);
    records_read_text(&f, records.table, true);
    if (f.status == FILE_UNREADABLE) {
        records.unreadable = true;
        if (reason && reason_size > 0)
            snprintf(reason, (size_t)reason_size, "%s", f.reason);
    }
    free(f.text);
    return f.status;
}

//
// Ranking and merging
//

static int list_position(const RecordEntry *list, int time)
{
    for (int k = 0; k < RECORD_ENTRIES - 1; k++)
        if (list[k].time == 0 || time < list[k].time)
            return k;
    const RecordEntry *last = &list[RECORD_ENTRIES - 1];
    if (last->time != 0 && time >= last->time)
        return -1;
    return RECORD_ENTRIES - 1;
}

int record_position(int place, int pieces, int time)
{
    return list_position(records.table[place][piece_count_index(pieces)], time);
}

// The name as the reader gives it back from the file: blanks before it are skipped, and
// a name of blanks only reads as the default name.
static const char *name_as_read(const char *name)
{
    while (*name == ' ')
        name++;
    return *name ? name : DEFAULT_NAME;
}

void merge_best_times(const RecordEntry *disk, const RecordEntry *own, RecordEntry *out, int *placed)
{
    memcpy(out, disk, sizeof *out * RECORD_ENTRIES);
    // Where each entry of out came from: 0..4 the disk entry, 5..9 own entry + 5, -1 none.
    int from[RECORD_ENTRIES];
    int match[RECORD_ENTRIES];  // the disk entry that stands for own[i], or -1
    bool taken[RECORD_ENTRIES] = {};
    for (int k = 0; k < RECORD_ENTRIES; k++)
        from[k] = disk[k].time != 0 ? k : -1;
    for (int i = 0; i < RECORD_ENTRIES; i++) {
        match[i] = -1;
        for (int k = 0; k < RECORD_ENTRIES && own[i].time != 0 && match[i] < 0; k++)
            if (!taken[k] && disk[k].time == own[i].time &&
                !strcmp(name_as_read(disk[k].name), name_as_read(own[i].name))) {
                taken[k] = true;
                match[i] = k;
                out[k] = own[i];  // the name as typed, leading blanks and all
            }
    }
    for (int i = 0; i < RECORD_ENTRIES; i++) {
        if (own[i].time == 0 || match[i] >= 0)
            continue;
        int k = list_position(out, own[i].time);
        if (k < 0)
            continue;
        memmove(&out[k + 1], &out[k], sizeof *out * (size_t)(RECORD_ENTRIES - 1 - k));
        memmove(&from[k + 1], &from[k], sizeof *from * (size_t)(RECORD_ENTRIES - 1 - k));
        out[k] = own[i];
        from[k] = RECORD_ENTRIES + i;
    }
    for (int i = 0; i < RECORD_ENTRIES; i++) {
        placed[i] = -1;
        for (int k = 0; k < RECORD_ENTRIES; k++)
            if (own[i].time != 0 && (from[k] == RECORD_ENTRIES + i || (match[i] >= 0 && from[k] == match[i])))
                placed[i] = k;
    }
}

//
// Saving
//

static bool records_write()
{
    size_t capacity = (size_t)PLACE_COUNT * PIECE_COUNT_CHOICES * RECORD_ENTRIES * 64 + 128;
    char *text = (char *)malloc(capacity);
    if (!text)  // no memory for the text: the file on disk stays as it was
        return false;
    size_t n = 0;
    for (int p = 0; p < PLACE_COUNT; p++)
        for (int c = 0; c < PIECE_COUNT_CHOICES; c++)
            for (int k = 0; k < RECORD_ENTRIES; k++) {
                const RecordEntry *e = &records.table[p][c][k];
                if (e->time != 0)
                    n += (size_t)snprintf(text + n, capacity - n, "rekord %d %d %d %d %s\n", p, PIECE_COUNTS[c], k,
                                          e->time, e->name);
            }
    float x, y;
    map_mascot_position(&x, &y);
    n += (size_t)snprintf(text + n, capacity - n, "vok %.0f %.0f\n", x, y);
    bool ok = write_file_atomically(records.path, text, n);
    free(text);
    return ok;
}

// Saves as save_records does. Returns where the entry at (place, index, position) stands
// after the merge: its new position, or -1 when it fell off (place -1: no entry followed).
static int records_save(int place, int index, int position)
{
    if (!records.path[0] || records.unreadable)
        return position;
    char dir[1024];
    const char *slash = strrchr(records.path, '/');
    if (!slash)
        snprintf(dir, sizeof dir, ".");
    else
        snprintf(dir, sizeof dir, "%.*s", slash == records.path ? 1 : (int)(slash - records.path), records.path);
    int lock = data_lock_acquire(dir);
    // Only while the lock is held is no other copy inside its save of this file.
    if (lock >= 0)
        remove_stray_temp_files(records.path);
    FileText f = read_file_carefully(records.path, TEXT_FILE_LIMIT);
    if (f.status == FILE_UNREADABLE) {
        records.unreadable = true;
        report_unreadable_file(records.path, f.reason, "best times");
        free(f.text);
        data_lock_release(lock);
        return position;
    }
    records_read_text(&f, records.disk, false);
    free(f.text);
    for (int p = 0; p < PLACE_COUNT; p++)
        for (int c = 0; c < PIECE_COUNT_CHOICES; c++) {
            RecordEntry merged[RECORD_ENTRIES];
            int placed[RECORD_ENTRIES];
            merge_best_times(records.disk[p][c], records.table[p][c], merged, placed);
            memcpy(records.table[p][c], merged, sizeof merged);
            if (p == place && c == index)
                position = placed[position];
        }
    records_write();
    data_lock_release(lock);
    return position;
}

void save_records()
{
    records_save(-1, 0, 0);
}

int insert_record(int place, int pieces, int time, const char *name)
{
    int k = record_position(place, pieces, time);
    if (k < 0)
        return -1;
    int index = piece_count_index(pieces);
    RecordEntry *list = records.table[place][index];
    memmove(&list[k + 1], &list[k], sizeof *list * (size_t)(RECORD_ENTRIES - 1 - k));
    entry_set(&list[k], time, name);
    return records_save(place, index, k);
}
