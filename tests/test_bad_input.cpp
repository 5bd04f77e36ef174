// test_bad_input.cpp -- damaged and hostile input through the real game: results and settings
// files of garbage, huge files, overlong lines, NUL bytes, broken UTF-8, control characters and
// absurd numbers; odd values of HOME; overlong and non-numeric arguments. Each case states the
// exit status and what the game keeps. The interactive game runs on SDL's dummy drivers and
// is asked to quit; its save at the end shows exactly what it kept of the results file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "map/map_local.h"
#include "map/records.h"
#include "shell/startup.h"
#include "tests/test_support.h"
#include "text/language.h"

// A text with NUL bytes in it, whole.
template <size_t N>
static std::string bytes(const char (&text)[N])
{
    return std::string(text, N - 1);
}

static std::string data_dir(const std::string &home) { return home + "/.local/share/vok-mirdal-varnheim"; }

static std::string home_with(const std::string &results, const std::string &settings)
{
    std::string home = make_temp_dir();
    mkdir((home + "/.local").c_str(), 0755);
    mkdir((home + "/.local/share").c_str(), 0755);
    mkdir(data_dir(home).c_str(), 0755);
    if (!results.empty())
        write_file(data_dir(home) + "/resultater.txt", results);
    if (!settings.empty())
        write_file(data_dir(home) + "/indstillinger.txt", settings);
    return home;
}

static int quit_game(const std::string &home, const std::string &args = "")
{
    GameStart start;
    start.args = args;
    start.env = {"HOME=" + home, "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    return run_game_and_quit(start);
}

static std::string garbage(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string out(size, 0);
    for (char &c : out)
        c = (char)(random() & 0xFF);
    return out;
}

static std::string repeat(const std::string &text, size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; i++)
        out += text;
    return out;
}

static const std::string MASCOT = "vok 547 262\n";  // where Vok stands when the file says nothing

// Catches a crash, a hang, a record taken from a damaged line, or a good record lost next to
// one. The expected text is the file the game writes when it quits: what it kept.
TEST(BadInput, ResultsFile)
{
    // The place whose best times the map picture's dialog shows: bad names get drawn there.
    int shown = map_marker_at(590, 293);
    ASSERT_GE(shown, 0);
    std::string s = std::to_string(shown);
    struct Case {
        const char *what;
        std::string file, kept;
        bool draw = false;  // also draw the map picture with this file's best times
    } cases[] = {
        {"empty", "", MASCOT},
        {"garbage", garbage(4096, 1), MASCOT},
        {"garbage after a record", "rekord " + s + " 12 0 500 Ib\n" + garbage(65536, 2),
         "rekord " + s + " 12 0 500 Ib\n" + MASCOT, true},
        {"10 MB of old records, the last one wins",
         repeat("rekord 1 12 0 7000 Gammel\nsted 1 24 9\n" + std::string(60, 'x') + "\n", 100000) +
             "rekord 1 12 0 6000 Ny\n",
         "rekord 1 12 0 6000 Ny\nrekord 1 24 0 9 Vok\n" + MASCOT},
        {"a line longer than every buffer",
         "rekord 2 12 0 500 A" + std::string(100000, 'x') + "\nrekord 2 24 0 600 B\n",
         "rekord 2 12 0 500 Axxxxxxxxxxxxxx\nrekord 2 24 0 600 B\n" + MASCOT},
        {"NUL bytes", bytes("rekord 3 12 0 700 Ib\0skjult\n\0rekord 3 24 0 800 X\nrekord 3 48 0 900 \xc3\x85\0\n"),
         "rekord 3 12 0 700 Ib\nrekord 3 48 0 900 \xc3\x85\n" + MASCOT},
        {"invalid UTF-8 names", "rekord " + s + " 12 0 800 \xff\xfe\xc3(\xe2\x82\nrekord " + s + " 12 1 900 \xc3\n",
         "rekord " + s + " 12 0 800 \xff\xfe\xc3(\xe2\x82\nrekord " + s + " 12 1 900 \xc3\n" + MASCOT, true},
        {"control characters in names",
         "rekord " + s + " 24 0 900 A\x01" "B\x1b[31mC\x7f\nrekord " + s + " 48 0 1000 Ib\r\nrekord " + s +
             " 96 0 1100 \t\x02\n",
         "rekord " + s + " 24 0 900 AB[31mC\nrekord " + s + " 48 0 1000 Ib\nrekord " + s + " 96 0 1100 Vok\n" +
             MASCOT,
         true},
        {"huge and negative numbers",
         "rekord -1 12 0 500 A\nrekord 5 12 -1 500 B\nrekord 5 12 0 -500 C\nrekord 5 24 0 2147483647 D\n"
         "rekord 99999999999999999999 12 0 5 E\nrekord 5 48 0 99999999999999999999 F\nrekord 5 96 4294967296 5 G\n"
         "sted 5 96 -7\nsted 5 150 4000000000\nsted -2147483648 12 5\nvok -1e9 1e9\n",
         // The C library wraps a number beyond 32 bits: position 4294967296 reads as 0.
         "rekord 5 24 0 2147483647 D\nrekord 5 96 0 5 G\nvok -1000000000 1000000000\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string home = home_with(c.file, "");
        std::string path = data_dir(home) + "/resultater.txt";
        if (c.draw) {  // the map picture draws the best-time list of the damaged file
            std::string picture = home + "/kort.bmp";
            RunResult drawn = run_game("--kortbillede " + picture, "MIRDAL_RESULTATER=" + path);
            EXPECT_EQ(drawn.status, 0);
            EXPECT_FALSE(read_file(picture + ".valg.bmp").empty());
            EXPECT_EQ(read_file(path), c.file) << "reading must not change the file";
        }

        EXPECT_EQ(quit_game(home), 0);
        EXPECT_EQ(read_file(path), c.kept);
    }
}

// Catches the same for the results file's neighbours: a folder in the file's place, and the
// file unreadable (as an ordinary user).
TEST(BadInput, ResultsFileNotAFile)
{
    std::string home = home_with("", "");
    std::string path = data_dir(home) + "/resultater.txt";
    mkdir(path.c_str(), 0755);
    EXPECT_EQ(quit_game(home), 0);
    struct stat st;
    EXPECT_TRUE(stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

// Catches a crash or a wrong setting taken from a damaged settings file. In the game's own
// code (the file is only written after a change in the game), then the game's exit status.
TEST(BadInput, SettingsFile)
{
    struct Case {
        const char *what;
        std::string file;
        const char *language, *name;  // language read from the file; the player name
    } cases[] = {
        {"garbage", garbage(4096, 3), "", ""},
        {"10 MB, the last lines win",
         repeat("navn Gammel\nsprog fi\n" + std::string(100, 'x') + "\n", 80000) + "sprog de\nnavn Sidste\n",
         "de", "Sidste"},
        {"lines longer than every buffer", "navn " + std::string(100, 'y') + "\nsprog " + std::string(100, 'd') + "\n",
         "ddddddddddddddd", "yyyyyyyyyyyyyyy"},
        {"NUL bytes", bytes("sprog d\0e\nnavn Ib\0Hansen\n\0navn X\n"), "d", "Ib"},
        {"invalid UTF-8 name", "navn \xff\xc3(\n", "", "\xff\xc3("},
        {"control characters", "sprog\tda\r\nnavn A\x01" "B\x1b\r\n", "da", "AB"},
        {"numbers", "sprog 99999999999999999999\nnavn -1\n", "999999999999999", "-1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string home = home_with("", c.file);
        std::string path = data_dir(home) + "/indstillinger.txt";
        set_player_name("");
        char language[16] = "";
        read_settings(path.c_str(), language);
        EXPECT_STREQ(language, c.language);
        EXPECT_STREQ(player_name(), c.name);
        EXPECT_EQ(quit_game(home), 0);
        EXPECT_EQ(read_file(path), c.file) << "settings are not written at exit";
    }
}

// Catches a crash, or files put somewhere odd, for HOME unset, empty, a file, or very long.
TEST(BadInput, Home)
{
    GameStart unset;
    unset.env = {"HOME"};
    EXPECT_EQ(run_game_and_quit(unset), 0);

    // An empty HOME is no home: the game must not make a data folder in the root folder.
    struct stat st;
    bool there_before = stat("/.local/share/vok-mirdal-varnheim", &st) == 0;
    GameStart empty;
    empty.env = {"HOME="};
    EXPECT_EQ(run_game_and_quit(empty), 0);
    if (!there_before) {
        EXPECT_NE(stat("/.local/share/vok-mirdal-varnheim", &st), 0);
    }
    setenv("HOME", "", 1);
    StartOptions o;
    const char *argv[] = {"vok-mirdal", nullptr};
    ASSERT_EQ(startup_prepare(1, (char **)argv, &o), 1);
    EXPECT_STREQ(settings_path(), "") << "an empty HOME must give no data folder";

    std::string file = make_temp_dir() + "/ikke-en-mappe";
    write_file(file, "x");
    EXPECT_EQ(quit_game(file), 0);
    EXPECT_EQ(read_file(file), "x");

    EXPECT_EQ(quit_game("/tmp/" + std::string(3000, 'h')), 0);

    // The longest HOME whose data folder path still fits: the game saves there.
    std::string deep = make_temp_dir();
    while (deep.size() < 866 - 101)
        deep += "/" + std::string(100, 'd');
    deep += "/" + std::string(866 - deep.size() - 1, 'e');
    ASSERT_EQ(deep.size(), 866u);
    ASSERT_EQ(system(("mkdir -p " + deep).c_str()), 0);
    EXPECT_EQ(quit_game(deep), 0);
    EXPECT_EQ(read_file(data_dir(deep) + "/resultater.txt"), MASCOT);
    // One byte more and there is no data folder: nothing is saved, nothing is cut short.
    std::string deeper = deep.substr(0, deep.size() - 1) + "ff";
    ASSERT_EQ(system(("mkdir -p " + deeper).c_str()), 0);
    EXPECT_EQ(quit_game(deeper), 0);
    EXPECT_NE(stat((deeper + "/.local").c_str(), &st), 0);
}

// Catches a crash or undefined behaviour from arguments that are very long or not numbers.
TEST(BadInput, Arguments)
{
    std::string home = make_temp_dir();
    std::string out = make_temp_dir();
    // Headless and usage cases.
    struct Case {
        std::string args;
        const char *output;  // expected start of standard output
    } cases[] = {
        {"--" + std::string(100000, 'x'), "Vok mirdal brikker\n"},
        {"--test 99999999999999999999 --ud " + out, "skærm"},  // reads as -1 frames
        {"--test 3 --brikker -5 --sted -2147483648 --ud " + out, "skærm"},
        {"--test 2 --ud " + out + "/" + std::string(5000, 'u'), "skærm"},
        {"--test 2 --sted 1e5 --brikker 0x30 --ud " + out, "skærm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.substr(0, 60));
        RunResult r = run_game(c.args, "HOME=" + home);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind(c.output, 0), 0u) << r.out.substr(0, 200);
    }
    // The interactive game: a value that is not a number reads as 0 (automatic scale, no test
    // run); a language code of any length that is no language falls back to the locale.
    for (const std::string &args : {std::string("--skala abc"), std::string("--test abc"),
                                    std::string("--skala -3"), "--sprog " + std::string(100000, 'd')}) {
        SCOPED_TRACE(args.substr(0, 60));
        EXPECT_EQ(quit_game(home_with("", ""), args), 0);
    }
    // A scale too large for any screen: SDL refuses the window, the game says so and ends on
    // its own (no quit request: it would race the game's own SDL_Quit, which gives SIGTERM back
    // its default action).
    for (const char *args : {"--skala 100", "--skala 2147483647"}) {
        SCOPED_TRACE(args);
        RunResult r = run_game(args, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME=" + home_with("", ""));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
    }
    int w, h;
    window_size_for_scale(2147483647.0f, &w, &h);
    EXPECT_GT(w, 16384);
    EXPECT_GT(h, 16384);
}
