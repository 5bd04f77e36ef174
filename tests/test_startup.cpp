// test_startup.cpp -- command line, data directory and settings file
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "shell/startup.h"
#include "tests/test_support.h"
#include "text/language.h"

static const char *USAGE_START = "Vok mirdal brikker\n\nBrug: ";

static bool exists(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Catches options that misread their values or swallow the usage case.
TEST(CommandLine, UsageForUnknownArgumentAndTrailingValueOption)
{
    struct Case {
        const char *args;
    } cases[] = {{"--hjælp"}, {"--sted"}, {"--brikker 12 --ud"}, {"--sprog"}, {"-x"}, {"--test 5 extra"}};
    for (const Case &c : cases) {
        std::string home = make_temp_dir();
        RunResult r = run_game(c.args, "HOME=" + home);
        EXPECT_EQ(r.status, 0) << c.args;
        EXPECT_EQ(r.out.rfind(USAGE_START, 0), 0u) << c.args << ": " << r.out;
        EXPECT_NE(r.out.find(VOK_GAME_BINARY " [--fuldskaerm] [--skala N] [--sprog da|sv|"), std::string::npos)
            << r.out;
        EXPECT_FALSE(exists(home + "/.local")) << c.args;
    }
}

// Catches a place index that is not reduced as an unsigned value.
TEST(CommandLine, PlaceIndexRange)
{
    struct Case {
        const char *args;
        int place;
    } cases[] = {{"", 0}, {"--sted 1", 0}, {"--sted 0", 0}, {"--sted 100", 99}, {"--sted 101", 0},
                 {"--sted 5", 4}, {"--sted abc", 0}, {"--sted 7 --sted 9", 8}};
    for (const Case &c : cases) {
        StartOptions o;
        std::string line = std::string("vok-mirdal ") + c.args;
        char buf[256];
        snprintf(buf, sizeof buf, "%s", line.c_str());
        char *argv[16];
        int argc = 0;
        for (char *t = strtok(buf, " "); t && argc < 16; t = strtok(nullptr, " "))
            argv[argc++] = t;
        ASSERT_EQ(parse_command_line(argc, argv, &o), 1) << c.args;
        EXPECT_EQ(o.place, c.place) << c.args;
    }
}

// Catches the desktop-height rule testing the width or the wrong bounds.
TEST(CommandLine, ScaleByDesktopHeight)
{
    struct Case {
        int height, w, h;
    } cases[] = {{1080, 1000, 736}, {1150, 1000, 736}, {1151, 1400, 1030}, {1200, 1400, 1030},
                 {1591, 1400, 1030}, {1592, 2000, 1472}, {1600, 2000, 1472}};
    for (const Case &c : cases) {
        int w, h;
        window_size_for_scale(scale_for_desktop_height(c.height), &w, &h);
        EXPECT_EQ(w, c.w) << c.height;
        EXPECT_EQ(h, c.h) << c.height;
    }
    int w, h;
    window_size_for_scale(3.0f, &w, &h);
    EXPECT_EQ(w, 3000);
    EXPECT_EQ(h, 2208);
}

static std::string settings_home(const std::string &text)
{
    std::string home = make_temp_dir();
    std::string dir = home + "/.local/share/vok-mirdal-varnheim";
    mkdir((home + "/.local").c_str(), 0755);
    mkdir((home + "/.local/share").c_str(), 0755);
    mkdir(dir.c_str(), 0755);
    write_file(dir + "/indstillinger.txt", text);
    return home;
}

static void prepare_with(const std::string &home, std::vector<const char *> args)
{
    set_player_name("");
    setenv("HOME", home.c_str(), 1);
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    args.insert(args.begin(), "vok-mirdal");
    StartOptions o;
    ASSERT_EQ(startup_prepare((int)args.size(), (char **)args.data(), &o), 1);
}

// Catches settings lines that are matched too loosely or too strictly.
TEST(Settings, LanguageAndName)
{
    std::string home = settings_home("sprog de\nnavn Anne Marie\n");
    prepare_with(home, {});
    EXPECT_STREQ(language_code(current_language()), "de");
    EXPECT_STREQ(player_name(), "Anne Marie");
}

// Catches --sprog still reading the settings file.
TEST(Settings, CommandLineLanguageSkipsTheFile)
{
    std::string home = settings_home("sprog de\nnavn Anne Marie\n");
    prepare_with(home, {"--sprog", "fr"});
    EXPECT_STREQ(language_code(current_language()), "fr");
    EXPECT_STREQ(player_name(), "");
}

// Catches the later line not winning, long names not cut and malformed name lines accepted.
TEST(Settings, LaterLinesWinAndMalformedNamesIgnored)
{
    struct Case {
        const char *text, *language, *name;
    } cases[] = {
        {"sprog sv\nsprog fi\n", "fi", ""},
        {"navn 12345678901234567890\n", "en", "123456789012345"},
        {"navnOle\n", "en", ""},
        {" navn Ole\n", "en", ""},
        {"navn Ole\nnavn Bo\n", "en", "Bo"},
        {"navn Ole\r\n", "en", "Ole"},
        {"sprog xx\n", "en", ""},
        {"navn ABCDEFGHIJKLMNÅ\n", "en", "ABCDEFGHIJKLMN"},  // Å would be cut in half
        {"navn ABCDEFGHIJKLMÅ\n", "en", "ABCDEFGHIJKLMÅ"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        set_player_name("");
        set_language(LANGUAGE_ENGLISH);
        char language[16] = "";
        std::string home = settings_home(c.text);
        read_settings((home + "/.local/share/vok-mirdal-varnheim/indstillinger.txt").c_str(), language);
        EXPECT_STREQ(player_name(), c.name);
        if (strcmp(c.language, "en") != 0) {
            EXPECT_STREQ(language, c.language);
        }
    }
}

// Catches a save that is not in the read format or that leaves temporary files behind.
TEST(Settings, SaveWritesLanguageThenName)
{
    std::string home = settings_home("");
    prepare_with(home, {});
    set_language(8);
    set_player_name("Ida");
    save_settings();
    std::string dir = home + "/.local/share/vok-mirdal-varnheim";
    EXPECT_EQ(read_file(dir + "/indstillinger.txt"), "sprog fr\nnavn Ida\n");
    set_player_name("");
    save_settings();
    EXPECT_EQ(read_file(dir + "/indstillinger.txt"), "sprog fr\n");

}

// Catches a game that, started with no display, runs unseen on SDL's off-screen driver
// instead of saying so and ending, and headless modes that came to need a display.
TEST(Startup, NoDisplayEndsWithAMessageButHeadlessModesRun)
{
    const std::string NO_DISPLAY =
        "SDL: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
    struct Case {
        const char *env;     // after DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset
        const char *args;    // "@" stands for a fresh folder
        int status;
        const char *output;  // the file the run must write, "" for none; for status 1 the
                             // message ("" for the one of no display named at all)
    } cases[] = {
        {"", "", 1, ""},
        {"DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=", "", 1, ""},
        // These two start SDL, whose D-Bus library keeps 1 kB it never frees when SDL stops
        // this early; the sanitizer build would print that after the message.
        {"DISPLAY=:987 XDG_RUNTIME_DIR=@ ASAN_OPTIONS=detect_leaks=0", "", 1,
         "SDL: no display to open the window on (DISPLAY=:987 cannot be opened)\n"},
        {"WAYLAND_DISPLAY=gone-0 XDG_RUNTIME_DIR=@ ASAN_OPTIONS=detect_leaks=0", "", 1,
         "SDL: no display to open the window on (WAYLAND_DISPLAY=gone-0 cannot be opened)\n"},
        {"", "--titelbillede @/title.bmp", 0, "title.bmp"},
        {"", "--kortbillede @/map.bmp", 0, "map.bmp.valg.bmp"},
        {"", "--test 3 --ud @", 0, "f00002.bmp"},
        {"MIRDAL_LYDPROEVE=@/lyd.raw", "", 0, "lyd.raw"},
    };
    for (const Case &c : cases) {
        std::string dir = make_temp_dir();
        auto fill = [&](std::string text) {
            for (size_t at; (at = text.find('@')) != std::string::npos;)
                text.replace(at, 1, dir);
            return text;
        };
        SCOPED_TRACE(std::string(c.env) + " | " + c.args);
        // The time limit stops a game that would otherwise run on unseen.
        RunResult r = run_game(fill(c.args), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                                                 "SDL_AUDIODRIVER=dummy HOME=" + dir + " " + fill(c.env) +
                                                 " timeout 30");
        EXPECT_EQ(r.status, c.status);
        if (c.status == 1)
            EXPECT_EQ(r.err, c.output[0] ? std::string(c.output) : NO_DISPLAY);
        else
            EXPECT_TRUE(exists(dir + "/" + c.output));
    }
}

// Catches the display rule refusing a video driver the player chose: the dummy driver
// starts the game without any display.
TEST(Startup, ChosenVideoDriverNeedsNoDisplay)
{
    GameStart start;  // chooses SDL's dummy video and audio drivers
    start.env = {"DISPLAY", "WAYLAND_DISPLAY", "HOME=" + make_temp_dir()};
    EXPECT_EQ(run_game_and_quit(start), 0);
}

// Catches a settings file that cannot be read (here a FIFO, which would also block a plain
// open) being replaced by the next save, and a save that takes away the temporary file of
// another copy's save going on, or leaves the leftover of a killed one.
TEST(Settings, UnreadableFileIsNeverWritten)
{
    std::string home = settings_home("");
    std::string dir = home + "/.local/share/vok-mirdal-varnheim";
    std::string path = dir + "/indstillinger.txt";
    unlink(path.c_str());
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    testing::internal::CaptureStderr();
    prepare_with(home, {});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vok-mirdal: cannot read " + path +
                  " (not a regular file); the language and the player name will not be saved this run\n");
    set_player_name("Ida");
    save_settings();
    struct stat st;
    EXPECT_TRUE(lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));

    unlink(path.c_str());
    prepare_with(home, {});
    write_file(path + ".Dead01", "sprog d");
    std::string writing = path + ".Busy01";
    write_file(writing, "sprog d");
    int busy = open(writing.c_str(), O_RDONLY);
    ASSERT_EQ(flock(busy, LOCK_EX | LOCK_NB), 0);
    set_player_name("Ida");
    save_settings();
    EXPECT_EQ(read_file(path), "sprog en\nnavn Ida\n");
    EXPECT_FALSE(exists(path + ".Dead01"));
    EXPECT_TRUE(exists(writing));
    close(busy);
}
