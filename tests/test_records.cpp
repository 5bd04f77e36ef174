// test_records.cpp -- best-time lists and the results file
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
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
        {"rekord 9 96 0 300 ABCDEFGHIJKLMNÅ\n", 9, 3, 0, 300, "ABCDEFGHIJKLMN"},  // Å would be cut in half
        {"rekord 9 96 0 300 Lis\x01" "eABCDEFGHIJK\n", 9, 3, 0, 300, "LiseABCDEFGHIJ"},  // cut, then cleaned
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

// One list written as "500 A, 600 B, _": entries in order, "_" an empty one; names may hold
// blanks (a leading blank is kept) and end at the comma.
static void parse_list(const char *text, RecordEntry *list)
{
    memset(list, 0, sizeof(RecordEntry) * RECORD_ENTRIES);
    std::string s = text;
    int k = 0;
    for (size_t at = 0; at < s.size() && k < RECORD_ENTRIES; k++) {
        size_t end = s.find(',', at);
        std::string item = s.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? s.size() : end + 2;
        if (item == "_")
            continue;
        size_t blank = item.find(' ');
        list[k].time = atoi(item.c_str());
        snprintf(list[k].name, RECORD_NAME_SIZE, "%s", item.c_str() + blank + 1);
    }
}

static std::string list_text(const RecordEntry *list)
{
    std::string s;
    int last = RECORD_ENTRIES - 1;
    while (last >= 0 && list[last].time == 0)
        last--;
    for (int k = 0; k <= last; k++) {
        if (k)
            s += ", ";
        s += list[k].time ? std::to_string(list[k].time) + " " + list[k].name : "_";
    }
    return s;
}

// Catches a merge that loses either copy's records, counts a record both copies hold twice,
// lets a tie displace the record that was on disk first, or reports the wrong position for
// an entry of this game (the map marks the new row by it).
TEST(Records, MergeRule)
{
    struct Case {
        const char *what, *disk, *own, *merged;
        int placed[RECORD_ENTRIES];
    } cases[] = {
        {"no other copy: unchanged", "100 A, 200 B", "100 A, 200 B", "100 A, 200 B", {0, 1, -1, -1, -1}},
        {"the file is new", "", "300 A", "300 A", {0, -1, -1, -1, -1}},
        {"only the other copy's", "300 X", "", "300 X", {-1, -1, -1, -1, -1}},
        {"both copies' new records", "100 A, 150 X", "100 A, 200 N", "100 A, 150 X, 200 N", {0, 2, -1, -1, -1}},
        {"a faster one on disk moves ours down", "90 X, 100 A", "100 A, 120 N", "90 X, 100 A, 120 N",
         {1, 2, -1, -1, -1}},
        {"a tie: the one on disk first", "500 X", "500 N", "500 X, 500 N", {1, -1, -1, -1, -1}},
        {"a tie within own order", "500 X", "500 N, 500 M", "500 X, 500 N, 500 M", {1, 2, -1, -1, -1}},
        {"held by both: once", "500 A, 600 B", "500 A, 600 B, 700 N", "500 A, 600 B, 700 N", {0, 1, 2, -1, -1}},
        {"same time, other name: both", "500 A", "500 B", "500 A, 500 B", {1, -1, -1, -1, -1}},
        {"same name, other time: both", "500 A", "501 A", "500 A, 501 A", {1, -1, -1, -1, -1}},
        {"one disk entry stands for one of ours", "500 A", "500 A, 500 A", "500 A, 500 A", {0, 1, -1, -1, -1}},
        {"twice on disk, once ours", "500 A, 500 A", "500 A", "500 A, 500 A", {0, -1, -1, -1, -1}},
        {"as typed and as read back", "1234 Ny, 1300 Vok", "1234   Ny, 1300  ", "1234   Ny, 1300  ",
         {0, 1, -1, -1, -1}},
        {"full: ours enters at the end", "100 V, 200 W, 300 X, 400 Y, 500 Z", "450 N",
         "100 V, 200 W, 300 X, 400 Y, 450 N", {4, -1, -1, -1, -1}},
        {"full: ours falls off", "100 V, 200 W, 300 X, 400 Y, 500 Z", "500 N", "100 V, 200 W, 300 X, 400 Y, 500 Z",
         {-1, -1, -1, -1, -1}},
        {"pushed out on disk stays out", "10 V, 20 W, 30 X, 40 Y, 50 Z", "10 V, 20 W, 30 X, 40 Y, 60 A",
         "10 V, 20 W, 30 X, 40 Y, 50 Z", {0, 1, 2, 3, -1}},
        {"five each, the best five", "10 V, 30 W, 50 X, 70 Y, 90 Z", "20 A, 40 B, 60 C, 80 D, 95 E",
         "10 V, 20 A, 30 W, 40 B, 50 X", {1, 3, -1, -1, -1}},
        {"a gap as the file put it", "_, _, _, 300 L", "5000 N, _, _, _, 300 L", "5000 N, _, _, _, 300 L",
         {0, -1, -1, -1, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RecordEntry disk[RECORD_ENTRIES], own[RECORD_ENTRIES], out[RECORD_ENTRIES];
        int placed[RECORD_ENTRIES];
        parse_list(c.disk, disk);
        parse_list(c.own, own);
        merge_best_times(disk, own, out, placed);
        EXPECT_EQ(list_text(out), c.merged);
        for (int i = 0; i < RECORD_ENTRIES; i++)
            EXPECT_EQ(placed[i], c.placed[i]) << "own entry " << i;
    }
}

// Catches a save that writes this game's old table over a record another copy stored since,
// keeps the other copy's mascot position, or leaves the map without the other record.
TEST(Records, SaveMergesWhatAnotherCopyStored)
{
    std::string path = load_text("rekord 3 12 0 500 A\nvok 300 400\n");
    // Meanwhile another copy stores a faster time of the same list and one elsewhere.
    write_file(path, "rekord 3 12 0 400 X\nrekord 3 12 1 500 A\nrekord 8 96 0 7000 Y\nvok 5 5\n");
    EXPECT_EQ(record_position(3, 12, 450), 0);  // this game has not seen X yet
    EXPECT_EQ(insert_record(3, 12, 450, "N"), 1) << "the position in the list as saved";
    EXPECT_EQ(read_file(path),
              "rekord 3 12 0 400 X\nrekord 3 12 1 450 N\nrekord 3 12 2 500 A\nrekord 8 96 0 7000 Y\nvok 300 400\n");
    float x, y;
    map_mascot_position(&x, &y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(record_list(8, 3)[0].time, 7000);
    EXPECT_STREQ(record_list(3, 0)[0].name, "X");
}

// A copy of the game in a child process, with its own table, driven one step at a time over
// a pipe: 'L' loads the results file, 'I' inserts its record, 'Q' saves as the game does when
// it quits; the end of the pipe ends it.
struct GameCopy {
    pid_t pid;
    int to, from;
};

static GameCopy copy_start(const std::string &path, int time, const char *name)
{
    int down[2], up[2];
    if (pipe(down) != 0 || pipe(up) != 0)
        return {-1, -1, -1};
    pid_t pid = fork();
    if (pid == 0) {
        // Only its own ends of its own pipes: an end of file from the test then ends it even
        // when the test stops half-way.
        for (int fd = 3; fd < 1024; fd++)
            if (fd != down[0] && fd != up[1])
                close(fd);
        char step;
        while (read(down[0], &step, 1) == 1) {
            if (step == 'L')
                load_records(path.c_str());
            else if (step == 'I')
                insert_record(3, 12, time, name);
            else if (step == 'Q')
                save_records();
            if (write(up[1], &step, 1) != 1)
                _exit(1);
        }
        _exit(0);
    }
    close(down[0]);
    close(up[1]);
    return {pid, down[1], up[0]};
}

static bool copy_step(const GameCopy &c, char step)
{
    char done;
    return write(c.to, &step, 1) == 1 && read(c.from, &done, 1) == 1 && done == step;
}

static void copy_end(const GameCopy &c)
{
    close(c.to);
    close(c.from);
    waitpid(c.pid, nullptr, 0);
}

// Catches a copy of the game that erases what another copy stored: two copies on one data
// folder, started, storing a record each and quitting in every order. The file must end
// with both copies' records and the old ones.
TEST(Records, TwoCopiesKeepBothCopiesRecords)
{
    struct Case {
        const char *steps;  // "AL" copy A loads, "BI" copy B inserts, "AQ" copy A quits, ...
        const char *list;   // place 3's 12-piece list at the end
    } cases[] = {
        {"AL BL AI BQ AQ", "650 Old, 700 Ann"},
        {"AL BL AI BQ", "650 Old, 700 Ann"},
        {"AL BL AI BI AQ BQ", "600 Bo, 650 Old, 700 Ann"},
        {"AL BL AI BI BQ AQ", "600 Bo, 650 Old, 700 Ann"},
        {"AL BL BI AI AQ BQ", "600 Bo, 650 Old, 700 Ann"},
        {"BL AL BI AI BQ AQ", "600 Bo, 650 Old, 700 Ann"},
        {"AL AI BL BI AQ BQ", "600 Bo, 650 Old, 700 Ann"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.steps);
        std::string path = make_temp_dir() + "/resultater.txt";
        write_file(path, "rekord 3 12 0 650 Old\nrekord 9 12 0 100 Gl\nvok 1 2\n");
        GameCopy a = copy_start(path, 700, "Ann"), b = copy_start(path, 600, "Bo");
        ASSERT_GT(a.pid, 0);
        ASSERT_GT(b.pid, 0);
        for (const char *s = c.steps; s[0] && s[1]; s += s[2] ? 3 : 2)
            ASSERT_TRUE(copy_step(s[0] == 'A' ? a : b, s[1])) << s;
        copy_end(a);
        copy_end(b);
        load_records(path.c_str());
        EXPECT_EQ(list_text(record_list(3, 0)), c.list);
        EXPECT_EQ(list_text(record_list(9, 0)), "100 Gl");
    }
}
