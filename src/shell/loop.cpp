// loop.cpp -- the main loop: fixed ticks, input dispatch between the screens, name entry

#include "shell/loop.h"
#include "shell/shell_local.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/file_save.h"
#include "core/screen.h"
#include "core/sounds.h"
#include "core/ticks.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "map/map.h"
#include "map/records.h"
#include "map/title_screen.h"
#include "puzzle/puzzle.h"
#include "shell/keeping.h"
#include "shell/startup.h"
#include "shell/window_title.h"
#include "sound/music.h"
#include "text/glyphs.h"
#include "text/language.h"
#include "text/message_layout.h"

// Runs the game in fixed steps and passes input, ticks and drawing to whichever of the three
// screens is showing. All of it shares one static state, in which game_state picks the branch
// taken by the mouse, key, tick and draw functions. Each pass of the window loop handles events
// first, turns the elapsed time into whole ticks, and then draws if something happened and the
// display is due. A finished puzzle leads from the tick through the completion check into name
// entry, which takes over keys and clicks until the record is stored and the map returns.
static const double TICK_SECONDS = 1.0 / TICKS_PER_SECOND;
static const double MAX_ACCUMULATED = 0.25;  // a stall of any length costs at most 15 ticks
static const int NAME_ENTRY_MAX = 11;        // bytes that can be typed
static const int CURSOR_BLINK_TICKS = 20;
static const double FRAME_HOLD = 0.9;  // of a display refresh between frames

// Static storage starts at zero apart from music_switch, which makes the title, state 0, the first
// screen.
static struct {
    int game_state;          // STATE_*
    int frame_counter;       // ticks run; drives the title animation and the name cursor
    int pause_flag;
    int music_switch = 1;
    int name_entry;          // the player is typing a name for a best-time list
    // Holds 15 bytes and the ending zero. An offered player name can therefore be longer than the
    // 11 bytes that typing may reach.
    char typed_name[16];
    int list_position;       // 0..4 reached by the last finished puzzle, or -1
    int completion_handled;  // the finished puzzle has been through check_completion
    bool full_screen;
    SDL_Window *window;
    double accumulator;      // seconds not yet run as ticks
    int quit;
} loop;

int game_state() { return loop.game_state; }
void set_game_state(int state) { loop.game_state = state; }
int frame_counter() { return loop.frame_counter; }
void set_frame_counter(int value) { loop.frame_counter = value; }
int pause_flag() { return loop.pause_flag; }
void set_pause_flag(int value) { loop.pause_flag = value; }
int music_switch() { return loop.music_switch; }
int name_entry_on() { return loop.name_entry; }
const char *typed_name() { return loop.typed_name; }
void set_typed_name(const char *name) { clean_name(name, loop.typed_name, sizeof loop.typed_name); }
int list_position() { return loop.list_position; }
int loop_quit_requested() { return loop.quit; }
bool loop_full_screen() { return loop.full_screen; }

void loop_set_window(SDL_Window *window, bool full_screen)
{
    loop.window = window;
    loop.full_screen = full_screen;
}

//
// Moving between the screens
//

void return_to_map()
{
    loop.game_state = STATE_MAP;
    loop.pause_flag = 0;
    keeping_leave_puzzle();  // an unfinished puzzle is kept however it is left
    // Has to come after the keeping, which copies the puzzle out while it still exists.
    puzzle_free();
    play_tune(TUNE_MAP);
}

void check_completion()
{
    // An unfinished puzzle clears the mark, so the first tick of the next puzzle makes the check
    // ready again. Without the mark, a finished puzzle would reopen name entry on every tick.
    if (!puzzle_is_finished()) {
        loop.completion_handled = 0;
        return;
    }
    if (loop.completion_handled)
        return;
    loop.completion_handled = 1;
    keeping_puzzle_finished();
    loop.list_position = record_position(puzzle_place(), puzzle_piece_count(), puzzle_time());
    // With position -1 no name is asked for, and the finished puzzle stays on screen until the
    // player leaves it.
    puzzle_set_name_state(loop.list_position >= 0 ? NAME_STATE_TYPING : NAME_STATE_NONE);
    if (loop.list_position >= 0)
        start_name_entry(loop.list_position);
}

void start_name_entry(int position)
{
    loop.list_position = position;
    loop.name_entry = 1;
    set_typed_name(player_name());
    // SDL sends typed characters as SDL_TEXTINPUT events only while text input is on;
    // finish_name_entry turns it off again.
    SDL_StartTextInput();
}

void finish_name_entry()
{
    SDL_StopTextInput();
    loop.name_entry = 0;
    // An empty name does not replace the remembered player name, though the record is still handed
    // on with it.
    if (loop.typed_name[0])
        set_player_name(loop.typed_name);
    // Place, piece count and time are read before return_to_map, which frees the puzzle they come
    // from.
    int place = puzzle_place();
    int pieces = puzzle_piece_count();
    int position = insert_record(place, pieces, puzzle_time(), loop.typed_name);
    return_to_map();
    if (position >= 0)
        map_show_new_record(place, pieces, position);
    save_settings();
}

//
// Input
//

static void toggle_full_screen()
{
    if (loop.window)
        SDL_SetWindowFullscreen(loop.window, loop.full_screen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The flag flips even without a window, so it tells what was last asked for.
    loop.full_screen = !loop.full_screen;
    frame_invalidate(FRAME_LOST_PIXELS);
}

static void name_backspace()
{
    int n = (int)strlen(loop.typed_name);
    // Walks back over UTF-8 continuation bytes (0x80 to 0xBF) to the byte that starts the last
    // character and cuts there. For "ø", bytes C3 B8, it skips B8 and ends the string at C3, so no
    // half character is left. An empty name makes the loop run zero times.
    for (int i = n - 1; i >= 0; i--) {
        unsigned char c = (unsigned char)loop.typed_name[i];
        if (c < 0x80 || c >= 0xC0) {
            loop.typed_name[i] = 0;
            return;
        }
    }
}

static void change_language(int backwards)
{
    int next = backwards ? (current_language() + 31) % LANGUAGE_COUNT : (current_language() + 1) % LANGUAGE_COUNT;
    set_language(next);
    save_settings();
    play_effect(EFFECT_CLICK);
    build_marquee();
    if (loop.window)
        update_window_title(loop.window, 1);
}

static void handle_mouse(int kind, int x, int y)
{
    switch (loop.game_state) {
    case STATE_MAP:
        map_pointer(kind, x, y);
        break;
    case STATE_PUZZLE:
        // During name entry a press anywhere accepts the name, and the puzzle sees no mouse events
        // at all. While paused they are dropped as well.
        if (loop.name_entry) {
            if (kind == POINTER_PRESS)
                finish_name_entry();
        } else if (!loop.pause_flag) {
            if (puzzle_mouse(kind, x, y) != 0)
                return_to_map();
        }
        break;
    // The title screen: a press anywhere leads to the map.
    default:
        if (kind == POINTER_PRESS) {
            play_effect(EFFECT_CLICK);
            return_to_map();
        }
        break;
    }
}

static void handle_key(const SDL_KeyboardEvent *key)
{
    SDL_Keycode code = key->keysym.sym;
    Uint16 mod = key->keysym.mod;
    bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;

    // Name entry swallows every key, so typing a p or an m neither pauses the game nor mutes the
    // music. The letters themselves arrive as text events. Escape accepts the name just as Enter
    // does; it does not cancel.
    if (loop.name_entry) {
        if (code == SDLK_BACKSPACE)
            name_backspace();
        else if (enter || code == SDLK_ESCAPE)
            finish_name_entry();
        return;
    }
    // Tested before plain Enter, so switching to full screen does not also leave the title or a
    // finished puzzle.
    if (enter && (mod & KMOD_ALT)) {
        toggle_full_screen();
    } else if (enter) {
        if (loop.game_state == STATE_PUZZLE && puzzle_is_finished()) {
            return_to_map();
        } else if (loop.game_state == STATE_TITLE) {
            play_effect(EFFECT_CLICK);
            return_to_map();
        }
    } else if (code == SDLK_F11) {
        toggle_full_screen();
    } else if (code == SDLK_p && loop.game_state == STATE_PUZZLE) {
        // The pause holds back ticks, mouse and puzzle keys, but the branches of this chain still
        // work, so Escape can leave a paused puzzle.
        loop.pause_flag = !loop.pause_flag;
    } else if (code == SDLK_m) {
        loop.music_switch = !loop.music_switch;
        set_volumes(loop.music_switch ? 80 : 0, 100);
    } else if (code == SDLK_l && loop.game_state == STATE_TITLE) {
        change_language((mod & KMOD_SHIFT) != 0);
    } else if (code == SDLK_ESCAPE) {
        if (loop.game_state == STATE_PUZZLE) {
            return_to_map();
        } else if (loop.game_state == STATE_MAP) {
            // A nonzero answer means the map used the key itself and stays. Otherwise the title
            // opens with the counter at 0, so its animation starts from the beginning.
            if (!map_escape(27)) {
                loop.game_state = STATE_TITLE;
                loop.frame_counter = 0;
                if (loop.music_switch)
                    play_tune(TUNE_MAP);
            }
        } else {
            loop.quit = 1;
        }
    } else if (loop.game_state == STATE_PUZZLE && !loop.pause_flag) {
        if (puzzle_key((int)code) == 1)
            return_to_map();
    }
}

void loop_handle_event(const SDL_Event *e)
{
    switch (e->type) {
    case SDL_QUIT:
        loop.quit = 1;
        break;
    case SDL_TEXTINPUT:
        // Lengths are counted in bytes before cleaning: with 10 bytes typed, a two-byte "ø" would
        // make 12 and is refused whole. An offered name already over 11 bytes takes no more text
        // until it is shortened.
        if (loop.name_entry && strlen(loop.typed_name) + strlen(e->text.text) <= (size_t)NAME_ENTRY_MAX) {
            char text[sizeof e->text.text];
            clean_name(e->text.text, text, sizeof text);
            strcat(loop.typed_name, text);
        }
        break;
    case SDL_KEYDOWN:
        // Key repeats are ignored, so holding Backspace removes one character and holding P pauses
        // once.
        if (e->key.repeat == 0)
            handle_key(&e->key);
        break;
    case SDL_MOUSEMOTION:
        handle_mouse(POINTER_MOTION, e->motion.x, e->motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e->button.button == SDL_BUTTON_LEFT)
            handle_mouse(e->type == SDL_MOUSEBUTTONDOWN ? POINTER_PRESS : POINTER_RELEASE, e->button.x,
                         e->button.y);
        break;
    case SDL_WINDOWEVENT:
        // The window system may have thrown the window's pixels away: the next frame is drawn whole.
        if (e->window.event == SDL_WINDOWEVENT_EXPOSED || e->window.event == SDL_WINDOWEVENT_SHOWN ||
            e->window.event == SDL_WINDOWEVENT_RESTORED || e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            frame_invalidate(FRAME_LOST_PIXELS);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // Here the contents of render target textures are gone too, not just the window's pixels,
        // so both flags are raised.
        frame_invalidate(FRAME_LOST_PIXELS | FRAME_LOST_TARGETS);
        break;
    default:
        break;
    }
}

//
// Ticks and drawing
//

void loop_tick(bool bot_moves)
{
    switch (loop.game_state) {
    case STATE_MAP:
        // On arrival the state changes within this tick, but the new puzzle gets its first tick on
        // the next call.
        if (map_tick() == 1) {
            map_release_pictures();  // the puzzle shows no other place's photo
            keeping_start_puzzle(chosen_place(), chosen_piece_count());
            loop.game_state = STATE_PUZZLE;
            loop.pause_flag = 0;
        }
        break;
    case STATE_PUZZLE:
        if (!loop.pause_flag) {
            if (bot_moves)
                puzzle_bot_step();
            puzzle_tick();
            // Runs before keeping_tick, so a puzzle finished on this tick has its kept copy
            // removed first; keep_now then refuses finished puzzles and does not put it back.
            check_completion();
            keeping_tick();
        }
        break;
    default:
        break;
    }
}

int loop_advance(double seconds)
{
    loop.accumulator += seconds;
    if (loop.accumulator > MAX_ACCUMULATED)
        loop.accumulator = MAX_ACCUMULATED;
    int ticks = 0;
    // The remainder stays for the next call: at 60 ticks a second, 0.04 s from an empty
    // accumulator runs two ticks and leaves about 0.0067 s.
    while (loop.accumulator >= TICK_SECONDS) {
        loop.accumulator -= TICK_SECONDS;
        loop.frame_counter++;
        loop_tick(false);
        ticks++;
    }
    return ticks;
}

void draw_screen()
{
    if (loop.game_state == STATE_TITLE) {
        draw_title_screen(loop.frame_counter);
        return;
    }
    if (loop.game_state == STATE_MAP) {
        draw_map();
        return;
    }
    puzzle_draw();
    if (loop.name_entry) {
        // Positions count from 0 in the lists and from 1 on screen.
        draw_message_fit(27, 500, 620, STYLE_NORMAL, ALIGN_CENTRE, 0xff78deff, 820,
                         number_text(loop.list_position + 1));
        fill_rect(340, 642, 320, 34, 0xe66ebee6);
        fill_rect(342, 644, 316, 30, 0xff1c0e08);
        char text[24];
        // Counter values 0 to 19 show a blank and 20 to 39 the underscore. The headless run leaves
        // the counter at 0, so its pictures show no cursor.
        const char *cursor = (loop.frame_counter / CURSOR_BLINK_TICKS) % 2 ? "_" : " ";
        snprintf(text, sizeof text, "%s%s", loop.typed_name, cursor);
        draw_text_at(text, 500, 646, STYLE_NORMAL, ALIGN_CENTRE, 0xffffffff);
    }
    if (loop.pause_flag) {
        draw_band(300, 80);
        draw_message(30, 500, 316, STYLE_LARGE, ALIGN_CENTRE, 0xffffffff);
    }
}

// A frame is drawn at most once a display refresh, and only when a tick ran or an event came
// since the last one; even then frame_show draws nothing if the picture stayed the same.
// Not every renderer waits for the vertical sync (SDL's software renderer and some virtual
// displays report it and return at once), so the loop keeps the pace itself.
static double frame_period(SDL_Window *window)
{
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    // A negative index means SDL could not tell the window's display, and the first display is
    // asked instead.
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return TICK_SECONDS;  // no refresh rate known: one frame per tick
}

double loop_sleep_seconds(double accumulated, double since_frame, double period, bool frame_waiting)
{
    double sleep = TICK_SECONDS - accumulated;  // until the next tick is due
    if (frame_waiting) {
        // At 60 Hz a frame is due 15 ms after the last. With 5 ms accumulated and 10 ms since the
        // frame, the tick is 11.7 ms away but the frame only 5 ms, so the loop sleeps 5 ms.
        double frame_due = FRAME_HOLD * period - since_frame;
        if (frame_due < sleep)
            sleep = frame_due;
    }
    return sleep > 0 ? sleep : 0;
}

void run_main_loop(SDL_Window *window, SDL_Renderer *renderer, double frequency, uint64_t counter)
{
    uint64_t previous = counter;
    uint64_t last_frame = counter;
    double period = frame_period(window);
    bool waiting = true;  // a tick ran or an event came since the last frame
    bool drawn = false;   // a frame was drawn yet
    for (;;) {
        // A quit is raised and tested within the same pass, so this drops only a request left from
        // before the loop.
        loop.quit = 0;
        // Sleep until an event comes or the next tick is due.
        uint64_t now = SDL_GetPerformanceCounter();
        // Until the first frame is drawn, a full period counts as passed, so that frame is not
        // held back.
        double since_frame = drawn ? (double)(now - last_frame) / frequency : period;
        double sleep = loop_sleep_seconds(loop.accumulator + (double)(now - previous) / frequency, since_frame,
                                          period, waiting);
        SDL_Event event;
        // Rounded up to whole milliseconds: cutting 0.4 ms down to 0 would make the loop spin
        // without sleeping until the tick is due.
        if (SDL_WaitEventTimeout(&event, (int)ceil(sleep * 1000.0))) {
            loop_handle_event(&event);
            // The whole queue is emptied before the ticks run, so many mouse motions cost one
            // frame and not one each.
            while (SDL_PollEvent(&event))
                loop_handle_event(&event);
            waiting = true;
        }
        now = SDL_GetPerformanceCounter();
        if (loop_advance((double)(now - previous) / frequency) > 0)
            waiting = true;
        // Time not yet run as ticks is already in the accumulator; leaving previous behind would
        // count it twice.
        previous = now;
        since_frame = drawn ? (double)(now - last_frame) / frequency : period;
        // A quit lets a waiting frame through early, so the last change is still drawn before the
        // loop ends.
        if (waiting && (since_frame >= FRAME_HOLD * period || loop.quit)) {
            frame_begin(FRAME_CLEARED);
            draw_screen();
            if (frame_show())
                frame_present(renderer);
            if (!drawn)
                map_prefetch();  // not sooner: the decodes would take processors from the first frame
            last_frame = now;
            drawn = true;
            waiting = false;
        }
        update_window_title(window, 0);
        // A hidden window adds a 10 ms pause to each pass.
        if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN))
            SDL_Delay(10);
        if (loop.quit)
            break;
    }
}
