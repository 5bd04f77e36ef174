// test_file_save.cpp -- saving the results file when things go wrong: a full disk, a file size
// limit, an unwritable or vanished data folder, and a process killed in the middle of a save.
// After every fault the file on disk must be the old one or the new one, whole, and the game
// must still start and read it.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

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
