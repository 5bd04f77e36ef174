// headless.cpp -- the scripted test run, the sound test and the picture modes
//
// None of these opens a window or an audio device: the screens are drawn by a software
// renderer into a canvas of the logical size (1000 x 736) and the sound is rendered straight
// into memory.

#include "shell/headless.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/kept_puzzles.h"
#include "core/places.h"
#include "core/screen.h"
#include "core/sounds.h"
#include "core/ticks.h"
#include "gfx/frame.h"
#include "gfx/images.h"
#include "map/map.h"
#include "map/records.h"
#include "map/title_screen.h"
#include "puzzle/puzzle.h"
#include "shell/loop.h"
#include "shell/shell_local.h"
#include "shell/startup.h"
#include "sound/music.h"
#include "sound/synth.h"

static const int CAPTURE_SAMPLES = 60 * AUDIO_RATE;                   // 60 s of sound
static const int SAMPLES_PER_FRAME = AUDIO_RATE / TICKS_PER_SECOND;  // one frame is one tick
static const int SOUND_TEST_SECONDS = 12;
static const int TITLE_PICTURE_FRAME = 31;  // the invitation to begin is shown

char *path_printf(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int n = vsnprintf(nullptr, 0, format, args);
    va_end(args);
    char *path = (char *)malloc((size_t)n + 1);
    va_start(args, format);
    vsnprintf(path, (size_t)n + 1, format, args);
    va_end(args);
    return path;
}

struct Canvas {
    SDL_Surface *surface;
    SDL_Renderer *renderer;
};

static Canvas canvas_open()
{
    Canvas c;
    c.surface = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH, SCREEN_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    c.renderer = SDL_CreateSoftwareRenderer(c.surface);
    init_images(c.renderer);
    return c;
}

// A file that cannot be created is skipped.
static void canvas_save(const Canvas &c, const char *path)
{
    SDL_RenderFlush(c.renderer);
    SDL_SaveBMP_RW(c.surface, SDL_RWFromFile(path, "wb"), 1);
}

int run_test_mode(const StartOptions *o)
{
    int dump_interval = 0;
    map_prefetch();
    map_start_walk(o->place, o->piece_count);  // the photo decodes meanwhile
    SDL_Init(0);
    srand(1);
    Canvas canvas = canvas_open();
    set_game_state(STATE_MAP);
    if (const char *every = getenv("MIRDAL_HVER"))
        dump_interval = (int)strtol(every, nullptr, 10);

    int16_t *capture = (int16_t *)calloc(CAPTURE_SAMPLES, sizeof(int16_t));
    int samples = 0;
    int finished_frame = -1;
    const char *name = getenv("MIRDAL_NAVN");
    int frames = o->test_frames;
    for (int i = 0; i < frames; i++) {
        // One frame is one tick; the bot moves on the even ones. Nothing pauses a test run,
        // and its frame counter stays at 0.
        loop_tick(o->bot && i % 2 == 0);
        if (puzzle_is_finished() && finished_frame == -1)
            finished_frame = i;
        if (samples <= CAPTURE_SAMPLES - SAMPLES_PER_FRAME) {
            audio_render(capture + samples, SAMPLES_PER_FRAME);
            samples += SAMPLES_PER_FRAME;
        }
        if (name_entry_on() && name && puzzle_time() > 0 && i == frames - 2) {
            set_typed_name(name);
            finish_name_entry();
        }
        if (i == frames - 1 || (dump_interval != 0 && i % dump_interval == 0)) {
            frame_begin(FRAME_CLEARED);
            draw_screen();
            frame_show();
            SDL_RenderPresent(canvas.renderer);
            char *path = path_printf("%s/f%05d.bmp", o->output_dir, i);
            canvas_save(canvas, path);
            free(path);
        }
    }

    char *sound_path = path_printf("%s/lyd.raw", o->output_dir);
    if (FILE *f = fopen(sound_path, "wb")) {
        fwrite(capture, sizeof(int16_t), (size_t)samples, f);
        fclose(f);
    }
    free(sound_path);
    free(capture);

    char time_text[32];
    format_time(puzzle_time(), time_text, sizeof time_text);
    int place = puzzle_place();
    const char *place_name = (unsigned)place < (unsigned)PLACE_COUNT ? PLACES[place].name : "";
    printf("skærm %d, sted %d (%s), brikker %d, lagt %d, færdig %d (frame %d), tid %s\n", game_state(), place + 1,
           place_name, puzzle_piece_count(), puzzle_pieces_placed(), puzzle_is_finished(), finished_frame,
           time_text);
    fflush(stdout);
    return 0;
}

int run_sound_test(const char *path)
{
    FILE *f = fopen(path, "wb");
    if (!f)
        return 0;
    int16_t *second = (int16_t *)malloc(sizeof(int16_t) * AUDIO_RATE);
    if (!second) {
        fclose(f);
        return 0;
    }
    for (int tune = 0; tune < TUNE_COUNT; tune++) {
        play_tune(tune);
        for (int s = 0; s < SOUND_TEST_SECONDS; s++) {
            audio_render(second, AUDIO_RATE);
            fwrite(second, sizeof(int16_t), AUDIO_RATE, f);
        }
    }
    free(second);
    fclose(f);
    return 0;
}

int run_picture_modes(const StartOptions *o)
{
    if (o->title_file)
        title_screen_prefetch(TITLE_PICTURE_FRAME);
    if (o->map_file)
        map_prefetch();
    SDL_Init(0);
    Canvas canvas = canvas_open();
    srand(3);
    // Each picture is drawn over what the canvas shows, without clearing it first.
    if (o->title_file) {
        frame_begin(FRAME_OVER);
        draw_title_screen(TITLE_PICTURE_FRAME);
        frame_show();
        canvas_save(canvas, o->title_file);
    }
    if (o->map_file) {
        if (const char *results = getenv("MIRDAL_RESULTATER"))
            load_records(results);
        // Shown only: a picture of the dialog with puzzles under way never writes the file.
        if (const char *kept = getenv("MIRDAL_IGANG"))
            kept_show_file(kept);
        map_pointer(POINTER_MOTION, 594, 452);
        frame_begin(FRAME_OVER);
        draw_map();
        frame_show();
        canvas_save(canvas, o->map_file);
        char *dialog_path = path_printf("%s.valg.bmp", o->map_file);
        map_pointer(POINTER_PRESS, 590, 293);
        map_pointer(POINTER_MOTION, 368, 520);
        frame_begin(FRAME_OVER);
        draw_map();
        frame_show();
        canvas_save(canvas, dialog_path);
        free(dialog_path);
    }
    return 0;
}
