// test_headless.cpp -- the scripted test run and the picture modes through the real binary
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "tests/test_support.h"

static std::set<std::string> listing(const std::string &dir)
{
    std::set<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d))
            if (e->d_name[0] != '.')
                names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

static long file_size(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (long)st.st_size : -1;
}

// Runs the game in a fresh folder with HOME pointing at another fresh folder, and checks
// that nothing was created in HOME.
static RunResult run_in(const std::string &dir, const std::string &args, const std::string &env = "")
{
    std::string home = make_temp_dir();
    RunResult r = run_game(args, "cd " + dir + " && HOME=" + home + " " + env);
    EXPECT_TRUE(listing(home).empty()) << args;
    EXPECT_EQ(r.status, 0) << args;
    return r;
}

// Catches anything in the run that depends on time, addresses or uninitialised memory.
TEST(TestRun, SameOptionsSameOutput)
{
    std::string a = make_temp_dir(), b = make_temp_dir();
    RunResult ra = run_in(a, "--test 300 --bot --sted 3 --brikker 24 --ud .", "MIRDAL_HVER=100");
    RunResult rb = run_in(b, "--test 300 --bot --sted 3 --brikker 24 --ud " + b, "MIRDAL_HVER=100");
    EXPECT_EQ(ra.out, rb.out);
    EXPECT_EQ(listing(a), listing(b));
    for (const std::string &name : listing(a))
        EXPECT_TRUE(read_file(a + "/" + name) == read_file(b + "/" + name)) << name;
}

// Catches frame dumps at the wrong frames and a sound capture of the wrong length.
TEST(TestRun, FrameDumpsAndSound)
{
    std::string a = make_temp_dir();
    run_in(a, "--test 300 --ud .");
    EXPECT_EQ(listing(a), (std::set<std::string>{"f00299.bmp", "lyd.raw"}));
    EXPECT_EQ(file_size(a + "/lyd.raw"), 300 * 1600);
    EXPECT_EQ(file_size(a + "/f00299.bmp"), 122 + 1000 * 736 * 4) << "a 32-bit BMP of the whole canvas";

    std::string b = make_temp_dir();
    run_in(b, "--test 300 --ud .", "MIRDAL_HVER=100");
    EXPECT_EQ(listing(b), (std::set<std::string>{"f00000.bmp", "f00100.bmp", "f00200.bmp", "f00299.bmp", "lyd.raw"}));

    std::string c = make_temp_dir();
    run_in(c, "--test 3700 --ud .");
    EXPECT_EQ(file_size(c + "/lyd.raw"), 5760000);
}

// Catches a negative frame count running the loop or skipping the summary.
TEST(TestRun, NegativeFrameCount)
{
    std::string a = make_temp_dir();
    RunResult r = run_in(a, "--test -5 --ud .");
    EXPECT_EQ(listing(a), std::set<std::string>{"lyd.raw"});
    EXPECT_EQ(file_size(a + "/lyd.raw"), 0);
    EXPECT_EQ(r.out.rfind("skærm 1, sted 1 (", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("færdig 0 (frame -1), tid 0:00\n"), std::string::npos) << r.out;
}

// Catches output paths cut or overrun when the folder name is long.
TEST(TestRun, LongOutputFolder)
{
    std::string dir = make_temp_dir();
    std::string deep = dir;
    for (int i = 0; i < 6; i++) {
        deep += "/" + std::string(150, 'a' + i);
        mkdir(deep.c_str(), 0755);
    }
    ASSERT_GT(deep.size(), 900u);
    run_in(dir, "--test 2 --ud " + deep);
    EXPECT_EQ(listing(deep), (std::set<std::string>{"f00001.bmp", "lyd.raw"}));
    std::string map_file = deep + "/kort.bmp";
    run_in(dir, "--kortbillede " + map_file);
    EXPECT_EQ(listing(deep), (std::set<std::string>{"f00001.bmp", "lyd.raw", "kort.bmp", "kort.bmp.valg.bmp"}));
}

// Catches picture modes that miss a file or draw the hover and the dialog alike.
TEST(PictureModes, TitleAndMapPictures)
{
    std::string a = make_temp_dir();
    run_in(a, "--titelbillede t.bmp --kortbillede m.bmp");
    EXPECT_EQ(listing(a), (std::set<std::string>{"t.bmp", "m.bmp", "m.bmp.valg.bmp"}));
    EXPECT_NE(read_file(a + "/m.bmp"), read_file(a + "/m.bmp.valg.bmp"));
    EXPECT_NE(read_file(a + "/t.bmp"), read_file(a + "/m.bmp"));

    // A results file changes the markers (and where Vok stands).
    std::string b = make_temp_dir();
    write_file(b + "/r.txt", "rekord 10 150 0 5000 Ida\nrekord 20 12 0 900 Bo\nvok 200 500\n");
    run_in(b, "--kortbillede m.bmp", "MIRDAL_RESULTATER=" + b + "/r.txt");
    std::string c = make_temp_dir();
    run_in(c, "--kortbillede m.bmp");
    EXPECT_NE(read_file(b + "/m.bmp"), read_file(c + "/m.bmp"));
}

// The finished frame from a summary line, or -2 when the line has none.
static int finished_frame_of(const std::string &summary)
{
    size_t at = summary.find("(frame ");
    return at == std::string::npos ? -2 : atoi(summary.c_str() + at + 7);
}

// Catches the bot acting on odd frames or without --bot, and the name being typed on any
// frame but the second to last (or before the frame's own completion check).
TEST(TestRun, BotFramesAndNameEntryTwoFramesBeforeTheEnd)
{
    std::string a = make_temp_dir();
    RunResult untouched = run_in(a, "--test 400 --sted 5 --ud .");
    EXPECT_NE(untouched.out.find("skærm 2, sted 5 ("), std::string::npos) << untouched.out;
    EXPECT_NE(untouched.out.find(", brikker 12, lagt 0, færdig 0 (frame -1), "), std::string::npos) << untouched.out;

    RunResult solved = run_in(a, "--test 3000 --bot --sted 5 --ud .");
    int finished = finished_frame_of(solved.out);
    ASSERT_GT(finished, 0) << solved.out;
    EXPECT_EQ(finished % 2, 0) << "the last piece is laid by the bot, on an even frame";
    EXPECT_NE(solved.out.find("skærm 2, sted 5 ("), std::string::npos) << solved.out;
    EXPECT_NE(solved.out.find(", brikker 12, lagt 12, færdig 1 ("), std::string::npos) << solved.out;

    // The name goes in on frame N - 2 if the list is open by then, in the same frame as the
    // completion at the latest; the run then ends on the map.
    struct Case {
        int frames;
        const char *env;
        const char *start;
    } cases[] = {
        {finished + 1, "MIRDAL_NAVN=Ida", "skærm 2, "},
        {finished + 2, "MIRDAL_NAVN=Ida", "skærm 1, "},
        {finished + 40, "MIRDAL_NAVN=Ida", "skærm 1, "},
        {finished + 40, "", "skærm 2, "},
    };
    for (const Case &c : cases) {
        std::string args = "--test " + std::to_string(c.frames) + " --bot --sted 5 --ud .";
        RunResult r = run_in(a, args, c.env);
        EXPECT_EQ(r.out.rfind(c.start, 0), 0u) << args << " " << c.env << ": " << r.out;
        EXPECT_EQ(finished_frame_of(r.out), finished) << r.out;
    }
}
