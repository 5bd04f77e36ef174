// test_records.cpp -- best-time lists and the results file
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

#include <string>

#include "core/file_save.h"
#include "map/map.h"
#include "map/records.h"
#include "tests/test_support.h"

static std::string load_text(const std::string &text)
{
    std::string dir = make_temp_dir();
    std::string path = dir + "/resultater.txt";
    write_file(path, text);
    load_records(path.c_str());
    return path;
}

// Catches a tie that displaces the earlier record, and a full list accepting an equal time.
TEST(Records, RankingAndTies)
{
    load_text("");
    EXPECT_EQ(insert_record(3, 24, 600, "B"), 0);
    EXPECT_EQ(insert_record(3, 24, 500, "A"), 0);
    EXPECT_EQ(insert_record(3, 24, 500, "C"), 1);
    const RecordEntry *l = record_list(3, 1);
    EXPECT_EQ(l[0].time, 500);
    EXPECT_STREQ(l[0].name, "A");
    EXPECT_STREQ(l[1].name, "C");
    EXPECT_EQ(l[2].time, 600);
    EXPECT_EQ(insert_record(3, 24, 700, "D"), 3);
    EXPECT_EQ(insert_record(3, 24, 800, "E"), 4);
    EXPECT_EQ(record_position(3, 24, 800), -1);
    EXPECT_EQ(insert_record(3, 24, 800, "F"), -1);
    EXPECT_EQ(insert_record(3, 24, 799, "G"), 4);
    EXPECT_STREQ(l[4].name, "G");
    EXPECT_EQ(record_position(3, 12, 800), 0);  // other lists untouched
}

// Catches lines filed in the wrong place, accepted out of range, or sted beating rekord.
TEST(Records, ReadingLines)
{
    struct Case {
        const char *text;
        int place, index, position, time;
        const char *name;
    } cases[] = {
        {"rekord 5 12 0 900\n", 5, 0, 0, 900, "Vok"},
        {"rekord 5 36 2 900 Bo\n", 5, 0, 2, 900, "Bo"},
        {"rekord 5 150 1 900 Anne Marie\n", 5, 4, 1, 900, "Anne Marie"},
        {"rekord 100 12 0 900 X\n", -1, 0, 0, 0, ""},
        {"rekord 5 12 5 900 X\n", -1, 0, 0, 0, ""},
        {"sted -1 12 900\n", -1, 0, 0, 0, ""},
        {"sted 7 48 900\n", 7, 2, 0, 900, "Vok"},
        {"rekord 7 48 0 100 R\nsted 7 48 900\n", 7, 2, 0, 100, "R"},
        {"sted 7 48 900\nrekord 7 48 0 100 R\n", 7, 2, 0, 100, "R"},
        {"rekord 9 96 0 300    Lise\n", 9, 3, 0, 300, "Lise"},
        {"rekord 9 96 3 300 Lise\n", 9, 3, 3, 300, "Lise"},
        {"rekord 9 96 0 300 Lis\x01" "e\r\n", 9, 3, 0, 300, "Lise"},
        {"rekord 9 96 0 -300 X\n", -1, 0, 0, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        load_text(c.text);
        if (c.place < 0) {
            EXPECT_EQ(count_places_done(), 0);
            continue;
        }
        EXPECT_EQ(count_places_done(), c.position == 0 ? 1 : 0);  // done means a best entry
        const RecordEntry &e = record_list(c.place, c.index)[c.position];
        EXPECT_EQ(e.time, c.time);
        EXPECT_STREQ(e.name, c.name);
    }
    // A position that is no number keeps the mascot where it was.
    map_set_mascot_position(10, 20);
    load_text("vok nan 5\nvok 7 inf\nvok 1e30 -1e30\n");
    float x, y;
    map_mascot_position(&x, &y);
    EXPECT_EQ(x, 1e30f);
    EXPECT_EQ(y, -1e30f);
    load_text("vok nan 5\nvok 7 inf\n");
    map_mascot_position(&x, &y);
    EXPECT_EQ(x, 1e30f);
    // A lone position-3 entry leaves 0..2 empty, so the next time goes to the top.
    load_text("rekord 9 96 3 300 Lise\n");
    EXPECT_EQ(record_position(9, 96, 5000), 0);
}

// Catches a save that loses entries, writes empty ones, or loses the mascot position.
TEST(Records, SaveThenLoadRoundTrip)
{
    std::string path = load_text("rekord 0 12 0 100 A\nrekord 99 150 4 7000 Zoë Ø\nvok 300 400\n");
    float x, y;
    map_mascot_position(&x, &y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 400);
    insert_record(42, 48, 1234, "  Ny");
    insert_record(42, 48, 1300, "Line\nbreak");
    insert_record(42, 48, 1400, "");
    map_set_mascot_position(512.4f, 100.6f);
    save_records();
    std::string text = read_file(path);
    EXPECT_EQ(text,
              "rekord 0 12 0 100 A\n"
              "rekord 42 48 0 1234   Ny\n"
              "rekord 42 48 1 1300 Linebreak\n"
              "rekord 42 48 2 1400 Vok\n"
              "rekord 99 150 4 7000 Zoë Ø\n"
              "vok 512 101\n");
    load_records(path.c_str());
    EXPECT_STREQ(record_list(42, 2)[0].name, "Ny");  // leading blanks are skipped on reading
    EXPECT_EQ(record_list(42, 2)[3].time, 0);
    EXPECT_EQ(record_list(99, 4)[4].time, 7000);
    map_mascot_position(&x, &y);
    EXPECT_EQ(x, 512);
    EXPECT_EQ(y, 101);
}

// Catches a failed save that destroys the file already on disk.
TEST(Records, FailedSaveKeepsTheOldFile)
{
    std::string path = load_text("rekord 1 12 0 100 A\nvok 1 2\n");
    // A file-size limit makes every write beyond 10 bytes fail, even for root.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit old, tiny = {10, 10};
    getrlimit(RLIMIT_FSIZE, &old);
    tiny.rlim_max = old.rlim_max;
    setrlimit(RLIMIT_FSIZE, &tiny);
    insert_record(1, 12, 50, "B");
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(read_file(path), "rekord 1 12 0 100 A\nvok 1 2\n");
    EXPECT_EQ(record_list(1, 0)[0].time, 50);  // the table in memory has the new time
    std::string dir = path.substr(0, path.rfind('/'));
    // No temporary file may be left beside it (the lock file stays).
    EXPECT_EQ(system(("test $(ls -A " + dir + " | grep -vx " + DATA_LOCK_NAME + " | wc -l) -eq 1").c_str()), 0);
}
