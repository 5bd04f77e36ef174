// test_loop_kept.cpp -- the puzzle under way through the main loop: kept when it is left,
// continued when Vok arrives again, saved as it is played (never more often than every 5 s,
// never on motion), gone when finished; and the headless runs never touching the file
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "core/kept_puzzles.h"
#include "map/map.h"
#include "map/map_local.h"
#include "map/records.h"
#include "shell/keeping.h"
#include "shell/loop.h"
#include "shell/shell_local.h"
#include "tests/gfx_fixtures.h"
#include "tests/test_puzzle_support.h"
#include "tests/test_support.h"

static bool file_exists(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

static void key(SDL_Keycode code)
{
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    loop_handle_event(&e);
}

struct LoopKept : testing::Test {
    Screen screen;
    std::string dir = make_temp_dir();
    std::string path = dir + "/" + KEPT_FILE_NAME;
    void SetUp() override
    {
        load_records((dir + "/resultater.txt").c_str());
        kept_load(path.c_str());
        map = MapState();
        puzzle_set_test_photo(test_photo_pixels());
    }
    void TearDown() override
    {
        puzzle_set_test_photo(nullptr);
        puzzle_free();
        set_game_state(STATE_TITLE);
        kept_reset();
    }
    // Vok walks to place 3 for 24 pieces and the puzzle starts.
    void walk_there()
    {
        set_game_state(STATE_MAP);
        map_start_walk(3, 24);
        for (int i = 0; i < 200 && game_state() != STATE_PUZZLE; i++)
            loop_tick(false);
        ASSERT_EQ(game_state(), STATE_PUZZLE);
    }
    // Drags the top-most piece by (dx, dy) and drops it.
    void drag_top_piece(int dx, int dy)
    {
        const Piece &p = puzzle.pieces[puzzle.z_order[puzzle.piece_count - 1]];
        int x = (int)(p.x + cell_width() / 2), y = (int)(p.y + cell_height() / 2);
        puzzle_mouse(POINTER_PRESS, x, y);
        puzzle_mouse(POINTER_MOTION, x + dx, y + dy);
        puzzle_mouse(POINTER_RELEASE, x + dx, y + dy);
    }
    std::string file()
    {
        kept_flush();
        return read_file(path);
    }
};

// Catches a puzzle lost on the way to the map, or one that comes back moved: left with
// Escape, it is kept; Vok arriving again brings the same pieces to the same places with the
// clock where it stopped.
TEST_F(LoopKept, LeftWithEscapeAndContinued)
{
    walk_there();
    drag_top_piece(37, -21);
    for (int i = 0; i < 90; i++)
        loop_tick(false);
    KeptPuzzle before;
    puzzle_keep(&before);
    key(SDLK_ESCAPE);
    EXPECT_EQ(game_state(), STATE_MAP);
    const KeptPuzzle *k = kept_find(3, 24);
    ASSERT_TRUE(k);
    EXPECT_EQ(memcmp(k, &before, sizeof before), 0);
    EXPECT_NE(file().find("puslespil 3 24 90 0 0\n"), std::string::npos);
    walk_there();
    KeptPuzzle after;
    puzzle_keep(&after);
    EXPECT_EQ(memcmp(&after, &before, sizeof before), 0);
    EXPECT_EQ(puzzle_time(), 90);
    loop_tick(false);
    EXPECT_EQ(puzzle_time(), 91) << "the clock goes on";
}

// Catches saving on every drop or on motion, and a drop never saved: after a change the
// puzzle is saved once KEEP_EVERY_TICKS have passed since the last save, not before, and
// ticks without a change save nothing.
TEST_F(LoopKept, SavedAsItIsPlayedAtMostEveryFiveSeconds)
{
    walk_there();
    for (int i = 0; i < KEEP_EVERY_TICKS + 10; i++)
        loop_tick(false);
    EXPECT_EQ(file(), "") << "nothing changed, nothing saved";
    drag_top_piece(10, 10);
    loop_tick(false);
    EXPECT_NE(file(), "") << "a change after more than 5 s is saved at the next tick";
    std::string first = file();
    drag_top_piece(10, 10);
    for (int i = 1; i < KEEP_EVERY_TICKS; i++)
        loop_tick(false);
    EXPECT_EQ(file(), first) << "not yet: the last save was less than 5 s ago";
    loop_tick(false);
    EXPECT_NE(file(), first);
    std::string second = file();
    for (int i = 0; i < 3 * KEEP_EVERY_TICKS; i++) {
        puzzle_mouse(POINTER_MOTION, 100 + i % 300, 600);
        loop_tick(false);
    }
    EXPECT_EQ(file(), second) << "motion is no change";
}

// Catches a finished puzzle staying under way (it would be offered again, finished): its
// kept copy and the file go at the finish.
TEST_F(LoopKept, FinishingRemovesIt)
{
    walk_there();
    key(SDLK_ESCAPE);
    ASSERT_TRUE(kept_find(3, 24));
    walk_there();
    puzzle.finished = 1;
    puzzle.final_time = 500;
    check_completion();
    EXPECT_FALSE(kept_find(3, 24));
    kept_flush();
    EXPECT_FALSE(file_exists(path));
    return_to_map();
    EXPECT_FALSE(kept_find(3, 24)) << "leaving a finished puzzle keeps nothing";
}

// Catches a quit that loses the puzzle on screen: the quit keeps it as leaving does.
TEST_F(LoopKept, KeptAtTheQuit)
{
    walk_there();
    drag_top_piece(-15, 8);
    keeping_leave_puzzle();
    EXPECT_NE(file().find("puslespil 3 24 "), std::string::npos);
}

// Catches a headless run reading or writing the file of the puzzles under way: with a kept
// puzzle of the place and count it plays, the scripted run gives the same summary and the
// file keeps its bytes; the picture mode without MIRDAL_IGANG shows no puzzle under way.
TEST(HeadlessKept, NeverReadOrWritten)
{
    std::string home = make_temp_dir();
    std::string data = home + "/.local/share/vok-mirdal-varnheim";
    RunResult plain = run_game("--test 700 --bot --sted 2 --brikker 12 --ud " + make_temp_dir(),
                               "HOME=" + home);
    ASSERT_EQ(plain.status, 0);
    ASSERT_EQ(system(("mkdir -p " + data).c_str()), 0);
    KeptPuzzle k;
    memset(&k, 0, sizeof k);
    k.place = 1;
    k.piece_count = 12;
    k.clock = 99999;
    for (int i = 0; i < 12; i++) {
        k.pieces[i] = KeptPiece{300.0f, 300.0f, i, 0};
        k.z_order[i] = i;
    }
    char text[4096];
    size_t n = kept_format(&k, text, sizeof text);
    write_file(data + "/" + KEPT_FILE_NAME, std::string(text, n));
    RunResult with_file = run_game("--test 700 --bot --sted 2 --brikker 12 --ud " + make_temp_dir(),
                                   "HOME=" + home);
    EXPECT_EQ(with_file.out, plain.out);
    EXPECT_EQ(read_file(data + "/" + KEPT_FILE_NAME), std::string(text, n));
    // The map picture of that place's dialog: the same bytes as without the file.
    std::string a = make_temp_dir() + "/map.bmp", b = make_temp_dir() + "/map.bmp";
    ASSERT_EQ(run_game("--kortbillede " + a, "HOME=" + make_temp_dir()).status, 0);
    ASSERT_EQ(run_game("--kortbillede " + b, "HOME=" + home).status, 0);
    EXPECT_EQ(read_file(a + ".valg.bmp"), read_file(b + ".valg.bmp"));
    EXPECT_EQ(read_file(a), read_file(b));
    EXPECT_EQ(read_file(data + "/" + KEPT_FILE_NAME), std::string(text, n));
}
