// test_file_save.cpp -- saving the results file when things go wrong: a full disk, a file size
// limit, an unwritable or vanished data folder, and a process killed in the middle of a save.
// After every fault the file on disk must be the old one or the new one, whole, and the game
// must still start and read it.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "core/file_save.h"
#include "map/records.h"
#include "tests/test_support.h"

// A results file as an older game wrote it: a short "sted" line among the records, so a
// save by this game (which writes only "rekord" lines) always changes the bytes.
static const char *OLD_FILE = "sted 3 12 500\nrekord 3 24 0 900 Ib\nrekord 40 150 2 61234 Åse Marie\nvok 100 200\n";
// The same records as this game saves them.
static const char *NEW_FILE = "rekord 3 12 0 500 Vok\nrekord 3 24 0 900 Ib\nrekord 40 150 2 61234 Åse Marie\nvok 100 200\n";

static std::string data_dir(const std::string &home) { return home + "/.local/share/vok-mirdal-varnheim"; }

// A HOME with the data folder and the old results file in it.
static std::string home_with_old_file()
{
    std::string home = make_temp_dir();
    std::string dir = data_dir(home);
    mkdir((home + "/.local").c_str(), 0755);
    mkdir((home + "/.local/share").c_str(), 0755);
    mkdir(dir.c_str(), 0755);
    write_file(dir + "/resultater.txt", OLD_FILE);
    return home;
}

// Files a save leaves behind besides the results file and the lock file (temporary files of
// cut-off saves).
static int stray_files(const std::string &dir)
{
    int n = 0;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d))
            if (e->d_name[0] != '.' && strcmp(e->d_name, "resultater.txt") && strcmp(e->d_name, "fyld") &&
                strcmp(e->d_name, DATA_LOCK_NAME))
                n++;
        closedir(d);
    }
    return n;
}

static int quit_game(const std::string &home, GameStart start = GameStart())
{
    start.env.push_back("HOME=" + home);
    return run_game_and_quit(start);
}

// Catches the test set-up itself: a game that starts and quits normally rewrites the file
// in its own form (so the fault cases below really attempted a save).
TEST(FileSave, NormalQuitRewritesTheFile)
{
    std::string home = home_with_old_file();
    EXPECT_EQ(quit_game(home), 0);
    EXPECT_EQ(read_file(data_dir(home) + "/resultater.txt"), NEW_FILE);
    EXPECT_EQ(stray_files(data_dir(home)), 0);
}

// Catches a save that truncates the file before it knows the new text fits on the disk.
// The disk is a tiny tmpfs in a private mount namespace (needs root or CAP_SYS_ADMIN).
TEST(FileSave, FullDiskKeepsTheOldFile)
{
    std::string home = home_with_old_file();
    std::string dir = data_dir(home);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=16k,mode=0755") != 0)
            _exit(77);
        std::string path = dir + "/resultater.txt";
        write_file(path, OLD_FILE);
        if (read_file(path) != OLD_FILE)
            _exit(10);
        // Fill the disk up to the last byte.
        FILE *fill = fopen((dir + "/fyld").c_str(), "wb");
        char block[512] = {};
        while (fill && fwrite(block, 1, sizeof block, fill) == sizeof block && fflush(fill) == 0) {
        }
        while (fill && fwrite(block, 1, 1, fill) == 1 && fflush(fill) == 0) {
        }
        if (fill)
            fclose(fill);
        // In the game's own process: the record is kept in memory, the file stays whole.
        load_records(path.c_str());
        if (insert_record(5, 12, 100, "Ny") != 0 || record_list(5, 0)[0].time != 100)
            _exit(11);
        if (read_file(path) != OLD_FILE || stray_files(dir) != 0)
            _exit(12);
        // The whole game: it starts, its save at the end fails, the file stays whole.
        if (quit_game(home) != 0)
            _exit(13);
        if (read_file(path) != OLD_FILE || stray_files(dir) != 0)
            _exit(14);
        // With room again the next game saves normally.
        unlink((dir + "/fyld").c_str());
        if (quit_game(home) != 0 || read_file(path) != NEW_FILE)
            _exit(15);
        _exit(0);
    }
    int status;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no private tmpfs here (needs root)";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 set-up, 11 record lost in memory, 12 file changed by the save, "
                                         "13 game failed, 14 file changed by the game, 15 later save failed";
}

// Catches the same on any machine: a file size limit makes every write past it fail
// (Records.FailedSaveKeepsTheOldFile does this inside the game's own process).
TEST(FileSave, FileSizeLimitKeepsTheOldFile)
{
    std::string home = home_with_old_file();
    std::string path = data_dir(home) + "/resultater.txt";
    GameStart limited;
    limited.file_size_limit = 40;
    EXPECT_EQ(quit_game(home, limited), 0);
    EXPECT_EQ(read_file(path), OLD_FILE);
    EXPECT_EQ(stray_files(data_dir(home)), 0);

}

// Catches a crash or a lost file when the data folder cannot be written (the game runs as
// an ordinary user here: root ignores the folder's mode).
TEST(FileSave, UnwritableDataDirectoryKeepsTheOldFile)
{
    std::string home = home_with_old_file();
    std::string dir = data_dir(home);
    chmod(home.c_str(), 0755);
    chmod(dir.c_str(), 0555);
    GameStart start;
    start.as_nobody = true;
    EXPECT_EQ(quit_game(home, start), 0);
    EXPECT_EQ(read_file(dir + "/resultater.txt"), OLD_FILE);
    EXPECT_EQ(stray_files(dir), 0);
    chmod(dir.c_str(), 0755);
}

// Catches a crash, or a folder or file made anew, when the data folder vanishes while the
// game runs; the records stay in memory.
TEST(FileSave, VanishedDataDirectory)
{
    std::string home = home_with_old_file();
    std::string dir = data_dir(home);
    GameStart start;
    start.before_quit = [&] {
        unlink((dir + "/resultater.txt").c_str());
        rmdir(dir.c_str());
    };
    EXPECT_EQ(quit_game(home, start), 0);
    struct stat st;
    EXPECT_NE(stat(dir.c_str(), &st), 0) << "the data folder must not come back at the save";

    std::string home2 = home_with_old_file();
    std::string dir2 = data_dir(home2);
    load_records((dir2 + "/resultater.txt").c_str());
    unlink((dir2 + "/resultater.txt").c_str());
    rmdir(dir2.c_str());
    EXPECT_EQ(insert_record(5, 12, 100, "Ny"), 0);
    EXPECT_EQ(record_list(5, 0)[0].time, 100);
    EXPECT_STREQ(record_list(3, 1)[0].name, "Ib");
    EXPECT_NE(stat(dir2.c_str(), &st), 0);
}

// The number of "rekord" lines, or -1 when the text is not a whole results file: every line
// ended, exactly one mascot line, and it is the last line.
static int whole_file_records(const std::string &text)
{
    if (text.empty() || text.back() != '\n')
        return -1;
    int records = 0;
    size_t vok = std::string::npos;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        if (line.rfind("rekord ", 0) == 0)
            records++;
        else if (line.rfind("vok ", 0) == 0 && vok == std::string::npos)
            vok = at;
        else
            return -1;
        at = end + 1;
    }
    return vok != std::string::npos && text.compare(vok, std::string::npos, "vok 100 200\n") == 0 ? records : -1;
}

// Catches a save that can be cut short: a process saving over and over is killed at random
// moments, many times; after every kill the file is whole, holds all 25 records, and is never
// older than the one seen after the previous kill.
TEST(FileSave, KilledDuringSaveLeavesAWholeFile)
{
    const char *count = getenv("VOK_SAVE_KILLS");
    int kills = count ? atoi(count) : 300;
    std::string home = make_temp_dir();
    std::string dir = data_dir(home);
    mkdir((home + "/.local").c_str(), 0755);
    mkdir((home + "/.local/share").c_str(), 0755);
    mkdir(dir.c_str(), 0755);
    std::string path = dir + "/resultater.txt";
    // 25 records: a full list of place 7 and 20 others; every insert below pushes one out.
    std::string text;
    for (int k = 0; k < 5; k++)
        text += "rekord 7 12 " + std::to_string(k) + " " + std::to_string(2000000 + k) + " Første\n";
    for (int p = 50; p < 70; p++)
        text += "rekord " + std::to_string(p) + " 48 0 " + std::to_string(9000 + p) + " Ib\n";
    write_file(path, text + "vok 100 200\n");

    std::mt19937 random(12345);
    int best = 2000000, mid_save = 0;
    for (int i = 0; i < kills; i++) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            load_records(path.c_str());
            for (int t = record_list(7, 0)[0].time - 1; t > 0; t--)
                insert_record(7, 12, t, "Ny");
            _exit(0);
        }
        usleep(std::uniform_int_distribution<int>(200, 20000)(random));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);

        std::string now = read_file(path);
        ASSERT_EQ(whole_file_records(now), 25) << "after kill " << i << ":\n" << now;
        load_records(path.c_str());
        int t = record_list(7, 0)[0].time;
        ASSERT_LE(t, best) << "after kill " << i << " the file went back to an older one";
        best = t;
        // Temporary files of saves cut off by the kill: proof the kill hit a save.
        int stray = stray_files(dir);
        mid_save += stray;
        if (stray) {
            ASSERT_EQ(system(("rm -f '" + dir + "'/resultater.txt.*").c_str()), 0);
        }
    }
    printf("%d kills, %d of them in the middle of a save, best time now %d\n", kills, mid_save, best);

    // The game starts on what is left, keeps every record, and saves it whole.
    EXPECT_EQ(quit_game(home), 0);
    std::string after = read_file(path);
    EXPECT_EQ(whole_file_records(after), 25) << after;
    load_records(path.c_str());
    EXPECT_EQ(record_list(7, 0)[0].time, best);
}

// Catches the same for the game's own save at the end: the game is killed at random moments
// after it was asked to quit. The file is then the old one or the new one, nothing else.
TEST(FileSave, GameKilledWhileQuittingLeavesOldOrNewFile)
{
    std::mt19937 random(777);
    std::string home = home_with_old_file();
    std::string dir = data_dir(home);
    // The save is the last thing the game does before it shuts SDL down: aim the kills at the
    // last 40 ms before the exit of a normal quit.
    double quit_ms = 1e9;
    for (int i = 0; i < 3; i++) {
        double ms;
        GameStart timed;
        timed.quit_ms = &ms;
        ASSERT_EQ(quit_game(home, timed), 0);
        quit_ms = std::min(quit_ms, ms);
    }
    const char *count = getenv("VOK_GAME_KILLS");
    int kills = count ? atoi(count) : 12;
    int old_kept = 0, new_written = 0, mid_save = 0;
    for (int i = 0; i < kills; i++) {
        write_file(dir + "/resultater.txt", OLD_FILE);
        GameStart start;
        start.kill_after_quit_us =
            (int)(std::uniform_real_distribution<double>(std::max(0.0, quit_ms - 40), quit_ms)(random) * 1000);
        quit_game(home, start);
        std::string now = read_file(dir + "/resultater.txt");
        ASSERT_TRUE(now == OLD_FILE || now == NEW_FILE) << "run " << i << ":\n" << now;
        (now == OLD_FILE ? old_kept : new_written)++;
        mid_save += stray_files(dir);
        ASSERT_EQ(system(("rm -f '" + dir + "'/resultater.txt.*").c_str()), 0);
    }
    printf("old file kept %d times, new file written %d times, %d kills in the middle of the save\n", old_kept,
           new_written, mid_save);
    EXPECT_EQ(quit_game(home), 0);
    EXPECT_EQ(read_file(dir + "/resultater.txt"), NEW_FILE);
}

//
// Files the game cannot read, another copy of the game, the lock, stray temporary files
//

static std::string cannot_read(const std::string &path, const char *reason, const char *unsaved)
{
    return "vok-mirdal: cannot read " + path + " (" + reason + "); " + unsaved + " will not be saved this run\n";
}

static const char *BEST_TIMES = "best times";
static const char *SETTINGS = "the language and the player name";

// Catches a results file that exists but cannot be read being taken for a missing one and
// replaced with the empty table at the quit (100 records lost). The game runs as an
// ordinary user in a data folder it may write, so only the care of the game keeps the files.
TEST(FileSave, UnreadableFilesAreNeverWritten)
{
    std::string home = home_with_old_file();
    std::string dir = data_dir(home);
    std::string results = dir + "/resultater.txt", settings = dir + "/indstillinger.txt";
    std::string hundred;
    for (int p = 0; p < 20; p++)
        for (int k = 0; k < 5; k++)
            hundred += "rekord " + std::to_string(p) + " 12 " + std::to_string(k) + " " +
                       std::to_string(1000 + 100 * p + k) + " Ib\n";
    hundred += "vok 100 200\n";
    write_file(results, hundred);
    write_file(settings, "sprog de\nnavn Ida\n");
    chmod(results.c_str(), 0);
    chmod(settings.c_str(), 0);
    chmod(home.c_str(), 0755);
    chmod(dir.c_str(), 0777);
    std::string err;
    GameStart start;
    start.as_nobody = true;
    start.err = &err;
    EXPECT_EQ(quit_game(home, start), 0);
    chmod(results.c_str(), 0644);
    chmod(settings.c_str(), 0644);
    EXPECT_EQ(read_file(results), hundred);
    EXPECT_EQ(read_file(settings), "sprog de\nnavn Ida\n");
    EXPECT_EQ(stray_files(dir), 1) << "the settings file";
    EXPECT_EQ(err, cannot_read(results, "Permission denied", BEST_TIMES) +
                       cannot_read(settings, "Permission denied", SETTINGS));
}

// Catches a start that blocks in open() on a FIFO or reads a link to the zero device for
// ever (no window ever appears), and a huge file read whole. The game must come up, say
// once what it cannot read, and leave the thing in the file's place as it was; the other
// file is saved as usual. The map picture mode reads a results file the same way.
TEST(FileSave, OnlyRegularFilesAreRead)
{
    std::string big;
    while (big.size() <= TEXT_FILE_LIMIT)
        big += "rekord 5 12 0 900 Ib\nnavn Ida\n";
    struct Case {
        const char *what;
        const char *reason;
    } cases[] = {{"FIFO", "not a regular file"}, {"zero", "not a regular file"}, {"big", "larger than 16 MB"}};
    for (const char *file : {"resultater.txt", "indstillinger.txt"})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(file) + ": " + c.what);
            std::string home = home_with_old_file();
            std::string dir = data_dir(home);
            std::string path = dir + "/" + file;
            unlink(path.c_str());
            std::string what = c.what;
            if (what == "FIFO")
                ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
            else if (what == "zero")
                ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
            else
                write_file(path, big);
            std::string err;
            double up_ms = -1;
            GameStart start;
            start.up_limit_ms = 20000;
            start.up_ms = &up_ms;
            start.err = &err;
            EXPECT_EQ(quit_game(home, start), 0) << "-2: the game did not come up within 20 s";
            printf("%s as %s: the game was up after %.0f ms\n", file, c.what, up_ms);
            struct stat st;
            ASSERT_EQ(lstat(path.c_str(), &st), 0);
            if (what == "FIFO")
                EXPECT_TRUE(S_ISFIFO(st.st_mode));
            else if (what == "zero")
                EXPECT_TRUE(S_ISLNK(st.st_mode));
            else
                EXPECT_TRUE(read_file(path) == big);
            bool results = !strcmp(file, "resultater.txt");
            EXPECT_EQ(err, cannot_read(path, c.reason, results ? BEST_TIMES : SETTINGS));
            if (!results) {
                EXPECT_EQ(read_file(dir + "/resultater.txt"), NEW_FILE);
            }
            if (what == "big")
                unlink(path.c_str());  // 16 MB not to be left in /tmp
            if (results && what != "big") {
                std::string picture = home + "/kort.bmp";
                RunResult drawn = run_game("--kortbillede " + picture, "MIRDAL_RESULTATER=" + path + " timeout 20");
                EXPECT_EQ(drawn.status, 0) << "124: the picture mode did not finish within 20 s";
                EXPECT_FALSE(read_file(picture + ".valg.bmp").empty());
                EXPECT_EQ(drawn.err, "");
            }
        }
}

// Catches a quit that writes the game's old table over a record another copy of the game
// stored while this one ran. The other copy's file also lacks two of this game's records (an
// older game overwrote them): they come back. The mascot stands where this game left it.
TEST(FileSave, QuitKeepsWhatAnotherCopyStored)
{
    std::string home = home_with_old_file();
    std::string path = data_dir(home) + "/resultater.txt";
    GameStart start;
    start.before_quit = [&] {
        const char *other = "rekord 3 12 0 400 Anden\nrekord 3 12 1 500 Vok\nrekord 77 48 0 3000 Anden\nvok 9 9\n";
        ASSERT_TRUE(write_file_atomically(path.c_str(), other, strlen(other)));
    };
    EXPECT_EQ(quit_game(home, start), 0);
    // Åse Marie's time, at position 2 of an otherwise empty list in the old file, comes back
    // ranked into the list on disk, at the top.
    EXPECT_EQ(read_file(path), "rekord 3 12 0 400 Anden\nrekord 3 12 1 500 Vok\nrekord 3 24 0 900 Ib\n"
                               "rekord 40 150 0 61234 Åse Marie\nrekord 77 48 0 3000 Anden\nvok 100 200\n");
}

// Catches a save that hangs on a lock another copy of the game never gives up, and a save
// that does not wait while another copy is inside its save (the record that copy writes
// then is lost, or this one's).
TEST(FileSave, DataLock)
{
    std::string dir = make_temp_dir();
    std::string path = dir + "/resultater.txt";
    write_file(path, "rekord 1 12 0 100 A\nvok 1 2\n");
    load_records(path.c_str());
    int held = data_lock_acquire(dir.c_str());
    ASSERT_GE(held, 0);
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(insert_record(1, 12, 50, "B"), 0);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    printf("a save while another copy holds the lock: %.0f ms\n", ms);
    EXPECT_EQ(read_file(path), "rekord 1 12 0 50 B\nrekord 1 12 1 100 A\nvok 1 2\n") << "saved without the lock";

    int position = -2;
    std::thread saver([&] { position = insert_record(1, 12, 60, "C"); });
    usleep(100 * 1000);  // the saver waits for the lock, or (if it did not) has saved by now
    const char *other = "rekord 1 12 0 40 X\nrekord 1 12 1 50 B\nrekord 1 12 2 100 A\nvok 7 7\n";
    ASSERT_TRUE(write_file_atomically(path.c_str(), other, strlen(other)));
    data_lock_release(held);
    saver.join();
    EXPECT_EQ(position, 2);
    EXPECT_EQ(read_file(path), "rekord 1 12 0 40 X\nrekord 1 12 1 50 B\nrekord 1 12 2 60 C\nrekord 1 12 3 100 A\n"
                               "vok 1 2\n");
}

// Catches a clean-up that removes more than the leftovers of killed saves: a temporary file
// a save is writing right now, another file's, or anything not named as the game names them.
TEST(FileSave, StrayTemporaryFiles)
{
    std::string dir = make_temp_dir();
    std::string path = dir + "/resultater.txt";
    std::string elsewhere = make_temp_dir() + "/mål";
    write_file(elsewhere, "x");
    struct Case {
        const char *name;
        char kind;     // 'f' a file, 'w' a file a save is writing (locked), 'l' a link, 'd' a folder
        bool removed;
    } cases[] = {
        {"resultater.txt.Ab12Cd", 'f', true},     {"resultater.txt.zzzzzz", 'f', true},
        {"resultater.txt.Xy34Zw", 'w', false},    {"resultater.txt.bak", 'f', false},
        {"resultater.txt.Ab12C", 'f', false},     {"resultater.txt.Ab12Cd7", 'f', false},
        {"resultater.txt.Ab-2Cd", 'f', false},    {"resultater.txt~", 'f', false},
        {"resultater.txtAb12Cd", 'f', false},     {"andet.txt.Ab12Cd", 'f', false},
        {"indstillinger.txt.Ab12Cd", 'f', false}, {"resultater.txt.Lnk123", 'l', false},
        {"resultater.txt.Dir123", 'd', false},
    };
    int writing = -1;
    for (const Case &c : cases) {
        std::string p = dir + "/" + c.name;
        if (c.kind == 'l')
            ASSERT_EQ(symlink(elsewhere.c_str(), p.c_str()), 0);
        else if (c.kind == 'd')
            ASSERT_EQ(mkdir(p.c_str(), 0755), 0);
        else
            write_file(p, "halv");
        if (c.kind == 'w') {
            writing = open(p.c_str(), O_RDWR);
            ASSERT_EQ(flock(writing, LOCK_EX | LOCK_NB), 0);
        }
    }
    remove_stray_temp_files(path.c_str());
    for (const Case &c : cases) {
        struct stat st;
        EXPECT_EQ(lstat((dir + "/" + c.name).c_str(), &st) != 0, c.removed) << c.name;
    }
    EXPECT_EQ(read_file(elsewhere), "x");
    close(writing);

    // The results save removes them only with the lock held.
    write_file(path, "vok 1 2\n");
    load_records(path.c_str());
    write_file(path + ".Dead01", "halv");
    int held = data_lock_acquire(dir.c_str());
    save_records();
    EXPECT_EQ(read_file(path + ".Dead01"), "halv") << "removed without the lock";
    data_lock_release(held);
    save_records();
    EXPECT_EQ(read_file(path + ".Dead01"), "");
    EXPECT_EQ(read_file(path + ".Xy34Zw"), "") << "its save is over now";
}

// Catches a name cut inside a UTF-8 character (drawn as a "?"), and a cut where none is
// needed.
TEST(FileSave, NamesCutAtACharacter)
{
    struct Case {
        const char *name, *kept;
    } cases[] = {
        {"Ida", "Ida"},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO"},
        {"ABCDEFGHIJKLMNÅ", "ABCDEFGHIJKLMN"},          // Å would take bytes 15 and 16
        {"ABCDEFGHIJKLMÅ", "ABCDEFGHIJKLMÅ"},           // exactly 15 bytes
        {"ABCDEFGHIJKLM€", "ABCDEFGHIJKLM"},            // € is three bytes
        {"ABCDEFGHIJKL€x", "ABCDEFGHIJKL€"},
        {"ABCDEFGHIJKL\xF0\x9F\x98\x80", "ABCDEFGHIJKL"},  // a four-byte character
        {"ÅÅÅÅÅÅÅÅ", "ÅÅÅÅÅÅÅ"},
        {"ABCDEFGHIJKLMN\xC3\x01\x85", "ABCDEFGHIJKLMN"},  // a control byte inside it
        {"A\x01" "B\x7f" "C", "ABC"},
        {"\xff\xc3(", "\xff\xc3("},                      // broken UTF-8 is kept when it fits
        {"ABCDEFGHIJKLMNO\x80\x80", "ABCDEFGHIJKLMNO"},
    };
    for (const Case &c : cases) {
        char out[16];
        clean_name(c.name, out, sizeof out);
        EXPECT_STREQ(out, c.kept) << c.name;
    }
}

// The temporary file of path that holds some bytes already, or "".
static std::string temp_file_being_written(const std::string &path)
{
    std::string dir = path.substr(0, path.rfind('/')), name = path.substr(path.rfind('/') + 1) + ".";
    std::string found;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d)) {
            struct stat st;
            std::string p = dir + "/" + e->d_name;
            if (!strncmp(e->d_name, name.c_str(), name.size()) && stat(p.c_str(), &st) == 0 && st.st_size > 0)
                found = p;
        }
        closedir(d);
    }
    return found;
}

// Catches a save whose temporary file the clean-up of another copy of the game can take
// away while it is written (that save then fails). A save of 64 MB is stopped while its
// temporary file fills; the clean-up must leave it, and the save must end well.
TEST(FileSave, CleanUpLeavesASaveGoingOn)
{
    std::string path = make_temp_dir() + "/resultater.txt";
    std::string text(64 << 20, 'x');
    bool caught = false;
    for (int attempt = 0; attempt < 20 && !caught; attempt++) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            _exit(write_file_atomically(path.c_str(), text.data(), text.size()) ? 0 : 1);
        std::string temp;
        bool ended = false;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!caught && !ended && std::chrono::steady_clock::now() < until) {
            temp = temp_file_being_written(path);
            if (!temp.empty()) {
                kill(pid, SIGSTOP);
                struct stat st;
                // Bytes in it: its writer is past taking the lock on it.
                caught = stat(temp.c_str(), &st) == 0;
                if (!caught)
                    kill(pid, SIGCONT);
            }
            ended = !caught && waitpid(pid, nullptr, WNOHANG) == pid;
        }
        if (caught) {
            remove_stray_temp_files(path.c_str());
            struct stat st;
            EXPECT_EQ(stat(temp.c_str(), &st), 0) << "the clean-up took the file of a save going on";
            kill(pid, SIGCONT);
        }
        int status = -1;
        if (!ended)
            waitpid(pid, &status, 0);
        if (caught) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            EXPECT_EQ(read_file(path).size(), text.size());
        }
        unlink(path.c_str());
    }
    if (!caught)
        GTEST_SKIP() << "no save was caught in the middle in 20 tries";
}
