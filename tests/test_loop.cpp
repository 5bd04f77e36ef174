// test_loop.cpp -- input dispatch, name entry and the fixed tick of the main loop
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gfx/draw.h"
#include "map/map.h"
#include "map/map_local.h"
#include "map/records.h"
#include "shell/loop.h"
#include "shell/shell_local.h"
#include "shell/startup.h"
#include "sound/music.h"
#include "sound/synth.h"
#include "text/language.h"
#include "tests/gfx_fixtures.h"
#include "tests/test_puzzle_support.h"
#include "tests/test_support.h"

static void key(SDL_Keycode code, Uint16 mod = 0, Uint8 repeat = 0)
{
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    loop_handle_event(&e);
}

static void text(const char *t)
{
    SDL_Event e = {};
    e.type = SDL_TEXTINPUT;
    snprintf(e.text.text, sizeof e.text.text, "%s", t);
    loop_handle_event(&e);
}

static void click(Uint8 button, int x = 500, int y = 400)
{
    SDL_Event e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    loop_handle_event(&e);
}

// Catches text that overruns the 11-byte limit or is cut instead of dropped whole.
TEST(NameEntry, ElevenByteLimit)
{
    set_player_name("");
    start_name_entry(0);
    text("abcdefghij");
    text("kl");  // 12 bytes: dropped whole
    EXPECT_STREQ(typed_name(), "abcdefghij");
    text("k");
    EXPECT_STREQ(typed_name(), "abcdefghijk");
    text("l");
    EXPECT_STREQ(typed_name(), "abcdefghijk");
}

// Catches a long remembered name that blocks nothing or is cut when offered.
TEST(NameEntry, LongOfferedName)
{
    set_player_name("Fjorten tegn!!");  // 14 bytes
    start_name_entry(2);
    EXPECT_STREQ(typed_name(), "Fjorten tegn!!");
    text("x");
    EXPECT_STREQ(typed_name(), "Fjorten tegn!!");
    for (int i = 0; i < 4; i++)
        key(SDLK_BACKSPACE);
    text("x");
    EXPECT_STREQ(typed_name(), "Fjorten tex");
}

// Catches Backspace leaving half a UTF-8 character, and key repeats acting.
TEST(NameEntry, BackspaceAndRepeats)
{
    set_player_name("");
    start_name_entry(0);
    text("Bø");
    key(SDLK_BACKSPACE);
    EXPECT_STREQ(typed_name(), "B");
    text("ø");
    key(SDLK_BACKSPACE, 0, 1);  // a repeat: ignored
    EXPECT_STREQ(typed_name(), "Bø");
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE);  // nothing left
    EXPECT_STREQ(typed_name(), "");
    set_typed_name("\x80\x80");  // only continuation bytes: left alone
    key(SDLK_BACKSPACE);
    EXPECT_STREQ(typed_name(), "\x80\x80");
}

// Catches an emptied name replacing the remembered one.
TEST(NameEntry, EmptyNameKeepsPlayerName)
{
    set_player_name("Ida");
    set_game_state(STATE_PUZZLE);
    start_name_entry(0);
    for (int i = 0; i < 3; i++)
        key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    EXPECT_EQ(name_entry_on(), 0);
    EXPECT_EQ(game_state(), STATE_MAP);
    EXPECT_STREQ(player_name(), "Ida");
}

// Catches a right click starting the game, and Alt+Return doing more than full screen.
TEST(Dispatch, TitleScreen)
{
    set_game_state(STATE_TITLE);
    click(SDL_BUTTON_RIGHT);
    EXPECT_EQ(game_state(), STATE_TITLE);
    bool fs = loop_full_screen();
    key(SDLK_RETURN, KMOD_LALT);
    EXPECT_EQ(game_state(), STATE_TITLE);
    EXPECT_NE(loop_full_screen(), fs);
    key(SDLK_F11);
    EXPECT_EQ(loop_full_screen(), fs);
    click(SDL_BUTTON_LEFT);
    EXPECT_EQ(game_state(), STATE_MAP);
    set_game_state(STATE_TITLE);
    key(SDLK_KP_ENTER);
    EXPECT_EQ(game_state(), STATE_MAP);
}

// Catches Shift+L not wrapping backwards and L working outside the title.
TEST(Dispatch, LanguageKey)
{
    set_game_state(STATE_TITLE);
    set_language(0);
    key(SDLK_l, KMOD_LSHIFT);
    EXPECT_EQ(current_language(), 31);
    key(SDLK_l);
    EXPECT_EQ(current_language(), 0);
    key(SDLK_l);
    EXPECT_EQ(current_language(), 1);
    set_game_state(STATE_MAP);
    key(SDLK_l);
    EXPECT_EQ(current_language(), 1);
}

// Catches Escape leaving the map while a dialog is open, and P pausing outside a puzzle.
TEST(Dispatch, MapEscapeAndPause)
{
    set_game_state(STATE_MAP);
    map_show_new_record(7, 48, 2);
    set_frame_counter(99);
    key(SDLK_p);
    EXPECT_EQ(pause_flag(), 0);
    key(SDLK_ESCAPE);
    EXPECT_EQ(game_state(), STATE_MAP);
    key(SDLK_ESCAPE);
    EXPECT_EQ(game_state(), STATE_TITLE);
    EXPECT_EQ(frame_counter(), 0);
    key(SDLK_ESCAPE);
    EXPECT_EQ(loop_quit_requested(), 1);
}

// Catches pause not toggling in a puzzle, and Escape not leaving a paused one.
TEST(Dispatch, PuzzlePauseAndEscape)
{
    set_game_state(STATE_PUZZLE);
    key(SDLK_p);
    EXPECT_EQ(pause_flag(), 1);
    key(SDLK_p, 0, 1);
    EXPECT_EQ(pause_flag(), 1);
    key(SDLK_ESCAPE);
    EXPECT_EQ(game_state(), STATE_MAP);
    EXPECT_EQ(pause_flag(), 0);
    int music = music_switch();
    key(SDLK_m);
    EXPECT_NE(music_switch(), music);
}

// Catches an unbounded accumulator (a stall running hundreds of ticks).
TEST(Loop, TicksFromElapsedTime)
{
    set_game_state(STATE_TITLE);
    set_frame_counter(0);
    EXPECT_EQ(loop_advance(1.0), 15);
    EXPECT_EQ(frame_counter(), 15);
    EXPECT_EQ(loop_advance(0.0), 0);
    EXPECT_EQ(loop_advance(1.0 / 120), 0);
    EXPECT_EQ(loop_advance(1.0 / 120), 1);
}

// Catches the puzzle's clock running while the game is paused: paused, 0.2 s of frames adds
// nothing to the time (the loop's own ticks still count, for the blinking cursor); unpaused,
// the same 0.2 s adds 12 ticks of 1/60 s.
TEST(Loop, PausedPuzzleClockStandsStill)
{
    generate_test_puzzle(12, 1, 3);
    set_game_state(STATE_PUZZLE);
    set_pause_flag(0);
    key(SDLK_p);
    ASSERT_EQ(pause_flag(), 1);
    loop_advance(1.0);  // a long stall, paused: also leaves the accumulator empty
    int time = puzzle_time();
    EXPECT_EQ(time, 0);
    int frames = frame_counter();
    EXPECT_EQ(loop_advance(0.2), 12);
    EXPECT_EQ(frame_counter(), frames + 12);
    EXPECT_EQ(puzzle_time(), time);

    key(SDLK_p);
    ASSERT_EQ(pause_flag(), 0);
    EXPECT_EQ(loop_advance(0.2), 12);
    EXPECT_EQ(puzzle_time(), time + 12);
    puzzle_free();
}

static std::vector<int16_t> render(int count)
{
    std::vector<int16_t> samples((size_t)count);
    audio_render(samples.data(), count);
    return samples;
}

// The first two seconds of tune 0 from its first note, once what sounded before has ended.
static std::vector<int16_t> tune_0_from_its_start()
{
    play_tune(-1);
    render(AUDIO_RATE);
    play_tune(0);
    return render(2 * AUDIO_RATE);
}

// The loudest sample of effect 9 (0.96 s) sounding alone.
static int loudest_of_effect_9()
{
    play_tune(-1);
    render(AUDIO_RATE);
    play_effect(9);
    int loudest = 0;
    for (int16_t s : render(AUDIO_RATE * 96 / 100))
        loudest = std::max(loudest, std::abs((int)s));
    return loudest;
}

// Catches the M key bringing the music back at another level than the 80 per cent the game
// starts with, muting it only partly, or changing the effects' full volume on the way.
TEST(Dispatch, MusicKeyKeepsTheGameLevels)
{
    set_game_state(STATE_MAP);
    if (!music_switch())
        key(SDLK_m);  // the music on, as the game starts
    set_volumes(80, 100);
    const std::vector<int16_t> silence(2 * AUDIO_RATE, 0);
    std::vector<int16_t> at_game_level = tune_0_from_its_start();
    int effect_at_full = loudest_of_effect_9();
    ASSERT_NE(at_game_level, silence);
    ASSERT_GT(effect_at_full, 0);

    key(SDLK_m);
    EXPECT_EQ(music_switch(), 0);
    EXPECT_EQ(tune_0_from_its_start(), silence) << "the music is silent";
    // the effect's slot keeps its phase from the last time, so its peak may differ a little
    EXPECT_NEAR(loudest_of_effect_9(), effect_at_full, effect_at_full / 100);

    key(SDLK_m);
    EXPECT_EQ(music_switch(), 1);
    EXPECT_EQ(tune_0_from_its_start(), at_game_level) << "the music is back at 80 per cent";
    EXPECT_NEAR(loudest_of_effect_9(), effect_at_full, effect_at_full / 100);
    play_tune(-1);
}

// A generated puzzle of place 3 with 12 pieces, played for a tick, then made finished with
// a final time.
static void finished_puzzle(int final_time)
{
    generate_test_puzzle(12, 1, 3);
    check_completion();
    puzzle.finished = 1;
    puzzle.final_time = final_time;
    set_game_state(STATE_PUZZLE);
}

// Catches a finished puzzle handled twice, a result that misses the list opening name entry,
// and the handled mark not cleared when a puzzle is not finished.
TEST(CheckCompletion, OpensNameEntryOncePerFinish)
{
    load_records((make_temp_dir() + "/resultater.txt").c_str());  // empty lists of its own
    set_player_name("Ida");
    finished_puzzle(500);
    insert_record(3, 12, 300, "Bo");
    check_completion();
    EXPECT_EQ(list_position(), 1);
    EXPECT_EQ(name_entry_on(), 1);
    EXPECT_EQ(puzzle.name_state, 2);
    EXPECT_STREQ(typed_name(), "Ida");
    set_typed_name("Ole");
    check_completion();  // the same finish again: nothing changes
    EXPECT_STREQ(typed_name(), "Ole");

    puzzle.finished = 0;
    check_completion();
    puzzle.finished = 1;
    check_completion();  // a new finish is handled anew
    EXPECT_STREQ(typed_name(), "Ida");

    // The list is full of better times: no place in it, no name entry.
    key(SDLK_ESCAPE);
    EXPECT_EQ(name_entry_on(), 0);
    for (int i = 0; i < 5; i++)
        insert_record(3, 12, 100 + i, "Bo");
    finished_puzzle(500);
    check_completion();
    EXPECT_EQ(list_position(), -1);
    EXPECT_EQ(puzzle.name_state, 0);
    EXPECT_EQ(name_entry_on(), 0);
    puzzle_free();
}

// Catches name entry letting the screen keys through, and a left click not storing the name.
TEST(NameEntry, OnlyItsOwnKeysAndTheLeftClick)
{
    set_player_name("");
    finished_puzzle(700);
    check_completion();
    ASSERT_EQ(name_entry_on(), 1);
    int music = music_switch();
    bool fs = loop_full_screen();
    key(SDLK_m);
    key(SDLK_F11);
    key(SDLK_p);
    key(SDLK_RETURN, 0, 1);  // a repeat
    click(SDL_BUTTON_RIGHT);
    EXPECT_EQ(music_switch(), music);
    EXPECT_EQ(loop_full_screen(), fs);
    EXPECT_EQ(pause_flag(), 0);
    EXPECT_EQ(name_entry_on(), 1);
    text("Kim");
    click(SDL_BUTTON_LEFT);
    EXPECT_EQ(name_entry_on(), 0);
    EXPECT_EQ(game_state(), STATE_MAP);
    EXPECT_STREQ(player_name(), "Kim");
    EXPECT_EQ(record_list(3, 0)[0].time, 700);
    EXPECT_STREQ(record_list(3, 0)[0].name, "Kim");
}

// Catches Return leaving an unfinished puzzle, Alt+Return leaving a finished one, and a
// paused puzzle taking the pointer or its keys while Escape and Return still leave it.
TEST(Dispatch, PuzzleReturnAndPause)
{
    generate_test_puzzle(12, 1, 3);
    set_game_state(STATE_PUZZLE);
    set_pause_flag(0);
    key(SDLK_RETURN);
    EXPECT_EQ(game_state(), STATE_PUZZLE);

    finished_puzzle(900);
    puzzle.timer = 1000;  // long after the finish: a click leaves the puzzle
    key(SDLK_RETURN, KMOD_RALT);
    EXPECT_EQ(game_state(), STATE_PUZZLE);
    key(SDLK_p);
    ASSERT_EQ(pause_flag(), 1);
    click(SDL_BUTTON_LEFT);  // a click after completion would leave, but not while paused
    EXPECT_EQ(game_state(), STATE_PUZZLE);
    key(SDLK_KP_ENTER);
    EXPECT_EQ(game_state(), STATE_MAP);
    EXPECT_EQ(pause_flag(), 0);
    EXPECT_EQ(puzzle_piece_count(), 0);

    finished_puzzle(900);
    puzzle.timer = 1000;
    click(SDL_BUTTON_LEFT);  // unpaused, the same click leaves
    EXPECT_EQ(game_state(), STATE_MAP);
}

// Pixels of the name box's inside (342, 644, 316 x 30) that are not the box colour.
static int marks_in_name_box(Screen &screen)
{
    int marks = 0;
    for (int y = 644; y < 674; y++)
        for (int x = 342; x < 658; x++)
            marks += (screen.pixel(x, y) & 0xffffff) != 0x1c0e08;
    return marks;
}

static void draw_frame(Screen &screen)
{
    screen.clear(0xff000000);
    draw_screen();
}

// Catches the name box in the wrong place or colours, a cursor blinking on the wrong
// 20-tick phase, and the pause band missing over the puzzle.
TEST(DrawScreen, NameBoxCursorAndPauseBand)
{
    Screen screen;
    load_records((make_temp_dir() + "/resultater.txt").c_str());  // room in every list
    set_player_name("");
    finished_puzzle(800);
    check_completion();
    ASSERT_EQ(name_entry_on(), 1);

    set_frame_counter(40);  // (40 / 20) even: a blank for a cursor
    draw_frame(screen);
    EXPECT_EQ(marks_in_name_box(screen), 0);
    uint32_t rim = screen.pixel(340, 660);
    EXPECT_NEAR(channel(rim, 0), 0xe6, 26);
    EXPECT_NEAR(channel(rim, 1), 0xbe, 26);
    EXPECT_NEAR(channel(rim, 2), 0x6e, 26);
    uint32_t rim_below = screen.pixel(342, 674);  // over another part of the photo: a level apart at most
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(channel(rim_below, c), channel(rim, c), 2) << "the rim is 2 pixels wide";
    set_frame_counter(20);  // odd: the "_" cursor
    draw_frame(screen);
    EXPECT_GT(marks_in_name_box(screen), 0);
    set_frame_counter(39);
    draw_frame(screen);
    EXPECT_GT(marks_in_name_box(screen), 0);

    set_pause_flag(1);
    draw_frame(screen);
    // a light rim on rows 300-301 and 378-379 around a dark band
    uint32_t top = screen.pixel(3, 300), bottom = screen.pixel(3, 379), inside = screen.pixel(3, 340);
    EXPECT_NEAR(channel(top, 0), 200, 20);
    EXPECT_NEAR(channel(top, 1), 167, 20);
    EXPECT_NEAR(channel(top, 2), 101, 20);
    for (int i = 0; i < 3; i++)
        EXPECT_NEAR(channel(bottom, i), channel(top, i), 4) << "the band is 80 pixels high";
    EXPECT_LT(channel(inside, 0), 40);
    EXPECT_LT(channel(screen.pixel(3, 299), 0), 120);
    EXPECT_LT(channel(screen.pixel(3, 380), 0), 120);
    EXPECT_GT(marks_in_name_box(screen), 0) << "name entry is still drawn under a pause";
    set_pause_flag(0);
    puzzle_free();
}

// Catches the new row marked where the time went into this game's list, when the save then
// merged it with a faster time another copy of the game had stored meanwhile.
TEST(NameEntry, MarksTheRowWhereTheSavedListHasIt)
{
    std::string path = make_temp_dir() + "/resultater.txt";
    write_file(path, "rekord 3 12 0 900 Bo\nvok 1 2\n");
    load_records(path.c_str());
    finished_puzzle(700);
    check_completion();
    ASSERT_EQ(list_position(), 0);
    write_file(path, "rekord 3 12 0 600 Anden\nrekord 3 12 1 900 Bo\nvok 1 2\n");
    set_typed_name("Kim");
    key(SDLK_RETURN);
    EXPECT_EQ(map.dialog_place, 3);
    EXPECT_EQ(map.new_record_button, 0);
    EXPECT_EQ(map.new_record_rank, 1);
    EXPECT_STREQ(record_list(3, 0)[1].name, "Kim");
    EXPECT_STREQ(record_list(3, 0)[0].name, "Anden");
}
