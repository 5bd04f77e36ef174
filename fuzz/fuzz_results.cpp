// fuzz_results.cpp -- the results file reader: any bytes as "resultater.txt", then a save
// and a second load, which must give back every best time the first load kept
#include <cmath>
#include <cstring>

#include "core/piece_counts.h"
#include "core/places.h"
#include "fuzz/fuzz_support.h"
#include "map/map.h"
#include "map/records.h"

static RecordEntry kept[PLACE_COUNT][PIECE_COUNT_CHOICES][RECORD_ENTRIES];

static void check_entry(const RecordEntry &e)
{
    FUZZ_CHECK(memchr(e.name, 0, RECORD_NAME_SIZE) != nullptr);
    for (const unsigned char *c = (const unsigned char *)e.name; *c; c++)
        FUZZ_CHECK(*c >= 0x20 && *c != 0x7F);
    FUZZ_CHECK(e.time >= 0);
    if (e.time != 0)
        FUZZ_CHECK(e.name[0] != 0);
}

// The name as it reads back: the reader skips the blanks before a name, and a name of
// blanks only reads as the default name.
static const char *name_after_reload(const char *name)
{
    while (*name == ' ')
        name++;
    return *name ? name : "Vok";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static std::string path = fuzz_scratch_path("resultater.txt");
    fuzz_write_file(path, data, size);
    map_set_mascot_position(547, 262);
    load_records(path.c_str());
    for (int p = 0; p < PLACE_COUNT; p++)
        for (int c = 0; c < PIECE_COUNT_CHOICES; c++) {
            memcpy(kept[p][c], record_list(p, c), sizeof kept[p][c]);
            for (int k = 0; k < RECORD_ENTRIES; k++)
                check_entry(kept[p][c][k]);
        }
    float x, y;
    map_mascot_position(&x, &y);

    save_records();
    map_set_mascot_position(0, 0);
    load_records(path.c_str());
    for (int p = 0; p < PLACE_COUNT; p++)
        for (int c = 0; c < PIECE_COUNT_CHOICES; c++)
            for (int k = 0; k < RECORD_ENTRIES; k++) {
                const RecordEntry &before = kept[p][c][k], &after = record_list(p, c)[k];
                FUZZ_CHECK(after.time == before.time);
                if (before.time != 0)
                    FUZZ_CHECK(!strcmp(after.name, name_after_reload(before.name)));
            }
    float x2, y2;
    map_mascot_position(&x2, &y2);
    // The position is saved in whole pixels.
    if (std::isfinite(x) && std::isfinite(y)) {
        FUZZ_CHECK(x2 == std::nearbyint(x));
        FUZZ_CHECK(y2 == std::nearbyint(y));
    }
    return 0;
}
