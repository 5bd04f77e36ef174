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

static struct {
    RecordEntry table[PLACE_COUNT][PIECE_COUNT_CHOICES][RECORD_ENTRIES];
    char path[1024];  // results file in use; empty: nothing is saved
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

static void records_read_line(const char *line)
{
    int place, pieces, position, time;
    char name[16] = "";
    int n = sscanf(line, "rekord %d %d %d %d %15[^\n]", &place, &pieces, &position, &time, name);
    if (n >= 4 && (unsigned)place < (unsigned)PLACE_COUNT && (unsigned)position < (unsigned)RECORD_ENTRIES) {
        // A negative time can only come from a damaged file; it would sort above every real time.
        if (time >= 0)
            entry_set(&records.table[place][piece_count_index(pieces)][position], time, name);
    } else if (sscanf(line, "sted %d %d %d", &place, &pieces, &time) == 3 && (unsigned)place < (unsigned)PLACE_COUNT) {
        RecordEntry *best = &records.table[place][piece_count_index(pieces)][0];
        if (best->time == 0 && time > 0)
            entry_set(best, time, DEFAULT_NAME);
    }
    float x, y;
    // "nan" or "inf" would hide the mascot and make its next walk meaningless.
    if (sscanf(line, "vok %f %f", &x, &y) == 2 && std::isfinite(x) && std::isfinite(y))
        map_set_mascot_position(x, y);
}

void load_records(const char *path)
{
    snprintf(records.path, sizeof records.path, "%s", path ? path : "");
    memset(records.table, 0, sizeof records.table);
    FILE *f = fopen(records.path, "r");
    if (!f)
        return;
    char line[160];
    while (fgets(line, sizeof line, f))
        records_read_line(line);
    fclose(f);
}

void save_records()
{
    if (!records.path[0])
        return;
    size_t capacity = (size_t)PLACE_COUNT * PIECE_COUNT_CHOICES * RECORD_ENTRIES * 64 + 128;
    char *text = (char *)malloc(capacity);
    if (!text)  // no memory for the text: the file on disk stays as it was
        return;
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
    write_file_atomically(records.path, text, n);
    free(text);
}

int record_position(int place, int pieces, int time)
{
    const RecordEntry *list = records.table[place][piece_count_index(pieces)];
    for (int k = 0; k < RECORD_ENTRIES - 1; k++)
        if (list[k].time == 0 || time < list[k].time)
            return k;
    const RecordEntry *last = &list[RECORD_ENTRIES - 1];
    if (last->time != 0 && time >= last->time)
        return -1;
    return RECORD_ENTRIES - 1;
}

int insert_record(int place, int pieces, int time, const char *name)
{
    int k = record_position(place, pieces, time);
    if (k < 0)
        return -1;
    RecordEntry *list = records.table[place][piece_count_index(pieces)];
    memmove(&list[k + 1], &list[k], sizeof *list * (size_t)(RECORD_ENTRIES - 1 - k));
    entry_set(&list[k], time, name);
    save_records();
    return k;
}
