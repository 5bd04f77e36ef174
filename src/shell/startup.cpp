// startup.cpp -- command line, data directory, settings file and the start of every mode

#include "shell/startup.h"

#include <SDL.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "core/file_save.h"
#include "core/kept_puzzles.h"
#include "core/screen.h"
#include "core/sounds.h"
#include "gfx/images.h"
#include "map/records.h"
#include "map/title_screen.h"
#include "shell/headless.h"
#include "shell/keeping.h"
#include "shell/loop.h"
#include "shell/window_title.h"
#include "sound/music.h"
#include "sound/synth.h"
#include "text/glyphs.h"
#include "text/language.h"

static struct {
    char data_dir[900];
    char settings_path[1024];   // empty: settings are neither read nor written
    char results_path[1024];
    char player_name[16];
    bool settings_unreadable;   // the file is there but could not be read: never write it
} shell;

const char *settings_path() { return shell.settings_path; }
const char *player_name() { return shell.player_name; }

void set_player_name(const char *name)
{
    clean_name(name, shell.player_name, sizeof shell.player_name);
}

//
// Command line
//

void print_usage(const char *program)
{
    printf("Vok mirdal brikker\n\nBrug: %s [--fuldskaerm] [--skala N] [--sprog "
           "da|sv|nb|fi|is|en|de|nl|fr|it|es|pt|pt_BR|pl|cs|hu|ro|el|tr|uk|he|ar|fa|ur|hi|bn|th|vi|id|ko|ja|zh]\n",
           program);
    fflush(stdout);
}

static int number_arg(const char *text)
{
    return (int)strtol(text, nullptr, 10);
}

int parse_command_line(int argc, char **argv, StartOptions *o)
{
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        bool has_value = i + 1 < argc;
        const char *v = has_value ? argv[i + 1] : nullptr;
        if (has_value && !strcmp(a, "--sted")) {
            o->place = (int)((unsigned)number_arg(v) - 1u);
            i++;
        } else if (has_value && !strcmp(a, "--brikker")) {
            o->piece_count = number_arg(v);
            i++;
        } else if (!strcmp(a, "--bot")) {
            o->bot = true;
        } else if (!strcmp(a, "--fuldskaerm")) {
            o->full_screen = true;
        } else if (has_value && !strcmp(a, "--skala")) {
            o->scale = number_arg(v);
            i++;
        } else if (has_value && !strcmp(a, "--test")) {
            o->test_frames = number_arg(v);
            i++;
        } else if (has_value && !strcmp(a, "--ud")) {
            o->output_dir = v;
            i++;
        } else if (has_value && !strcmp(a, "--titelbillede")) {
            o->title_file = v;
            i++;
        } else if (has_value && !strcmp(a, "--kortbillede")) {
            o->map_file = v;
            i++;
        } else if (has_value && !strcmp(a, "--sprog")) {
            o->language = v;
            i++;
        } else {
            return 0;
        }
    }
    if ((unsigned)o->place >= 100u)
        o->place = 0;
    return 1;
}

//
// Settings file
//

int read_settings(const char *path, char *language, char *reason, int reason_size)
{
    FileText f = read_file_carefully(path, TEXT_FILE_LIMIT);
    char line[64];
    size_t at = 0;
    while (text_next_line(f.text, f.length, &at, line, sizeof line)) {
        char code[16];
        if (sscanf(line, "sprog %15s", code) == 1)
            memcpy(language, code, sizeof code);
        if (!strncmp(line, "navn ", 5)) {
            // The rest of the line, cut to 15 bytes, but never inside a character.
            char *name = line + 5;
            name[strcspn(name, "\n")] = 0;
            cut_at_character(name, (int)sizeof shell.player_name - 1);
            set_player_name(name);
        }
    }
    if (f.status == FILE_UNREADABLE && reason && reason_size > 0)
        snprintf(reason, (size_t)reason_size, "%s", f.reason);
    free(f.text);
    return f.status;
}

void save_settings()
{
    if (!shell.settings_path[0] || shell.settings_unreadable)
        return;
    char text[64];
    int n = snprintf(text, sizeof text, "sprog %s\n", language_code(current_language()));
    if (shell.player_name[0])
        n += snprintf(text + n, sizeof text - n, "navn %s\n", shell.player_name);
    // The last copy of the game to save wins; the lock keeps its clean-up of stray temporary
    // files away from another copy's save.
    int lock = data_lock_acquire(shell.data_dir);
    if (lock >= 0)
        remove_stray_temp_files(shell.settings_path);
    write_file_atomically(shell.settings_path, text, (size_t)n);
    data_lock_release(lock);
}

//
// Start-up
//

float scale_for_desktop_height(int h)
{
    if (h >= 1592)
        return 2.0f;
    if (h >= 1151)
        return 1.4f;
    return 1.0f;
}

// A size beyond any display (SDL then refuses the window) is kept within int: an absurd
// --skala must not overflow the conversion.
static int window_extent(float size)
{
    const float LIMIT = 1e9f;
    return (int)(size > LIMIT ? LIMIT : size < -LIMIT ? -LIMIT : size);
}

void window_size_for_scale(float scale, int *width, int *height)
{
    *width = window_extent((float)SCREEN_WIDTH * scale);
    *height = window_extent((float)SCREEN_HEIGHT * scale);
}

static void prepare_data_directory()
{
    const char *home = getenv("HOME");
    char dir[960];
    // A path that does not fit whole is no data directory at all, never a shortened one.
    if (snprintf(shell.data_dir, sizeof shell.data_dir, "%s/.local/share/vok-mirdal-varnheim", home) >=
        (int)sizeof shell.data_dir) {
        shell.data_dir[0] = 0;
        return;
    }
    snprintf(dir, sizeof dir, "%s/.local", home);
    mkdir(dir, 0755);
    snprintf(dir, sizeof dir, "%s/.local/share", home);
    mkdir(dir, 0755);
    mkdir(shell.data_dir, 0755);
    snprintf(shell.settings_path, sizeof shell.settings_path, "%s/indstillinger.txt", shell.data_dir);
    snprintf(shell.results_path, sizeof shell.results_path, "%s/resultater.txt", shell.data_dir);
    char reason[64];
    if (load_records(shell.results_path, reason, sizeof reason) == FILE_UNREADABLE)
        report_unreadable_file(shell.results_path, reason, "best times");
    char kept_path[1024];
    snprintf(kept_path, sizeof kept_path, "%s/%s", shell.data_dir, KEPT_FILE_NAME);
    if (kept_load(kept_path, reason, sizeof reason) == FILE_UNREADABLE)
        report_unreadable_file(kept_path, reason, "the puzzles under way");
}

int startup_prepare(int argc, char **argv, StartOptions *o)
{
    if (!parse_command_line(argc, argv, o)) {
        print_usage(argc > 0 ? argv[0] : "vok-mirdal");
        return 0;
    }
    srand((unsigned)time(nullptr));
    shell.settings_unreadable = false;
    // An empty HOME names no folder; taken literally it would put the data folder in the
    // root of the file system.
    const char *home = getenv("HOME");
    if (o->test_frames == 0 && !o->title_file && !o->map_file && home && home[0])
        prepare_data_directory();

    char settings_language[16] = "";
    const char *language = o->language;
    if (!language) {
        char reason[64];
        if (shell.settings_path[0] &&
            read_settings(shell.settings_path, settings_language, reason, sizeof reason) == FILE_UNREADABLE) {
            shell.settings_unreadable = true;
            report_unreadable_file(shell.settings_path, reason, "the language and the player name");
        }
        if (settings_language[0])
            language = settings_language;
    }
    detect_language(language);
    return 1;
}

// Without a display SDL would fall back to its off-screen driver, and the game would run
// unseen until killed. A driver the player names (SDL_VIDEODRIVER) is taken as it is.
static bool display_given()
{
    const char *names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    for (const char *name : names) {
        const char *value = getenv(name);
        if (value && value[0])
            return true;
    }
    return false;
}

// A display that is named but cannot be opened (a server that is gone, a mistyped
// DISPLAY) makes SDL fall back to the same off-screen driver, which only a driver the
// player named may be.
static bool display_opened()
{
    const char *chosen = getenv("SDL_VIDEODRIVER");
    const char *driver = SDL_GetCurrentVideoDriver();
    if ((chosen && chosen[0]) || !driver || (strcmp(driver, "offscreen") != 0 && strcmp(driver, "dummy") != 0))
        return true;
    std::string named;
    const char *names[] = {"DISPLAY", "WAYLAND_DISPLAY"};
    for (const char *name : names) {
        const char *value = getenv(name);
        if (value && value[0])
            named += std::string(named.empty() ? "" : " ") + name + "=" + value;
    }
    fprintf(stderr, "SDL: no display to open the window on (%s cannot be opened)\n", named.c_str());
    return false;
}

static int run_interactive(const StartOptions *o)
{
    if (!display_given()) {
        fprintf(stderr, "SDL: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        return 1;
    }
    // Under a file size limit a save that outgrows it must fail like any other (the old
    // file stays and the game goes on), not end the game with its records unsaved.
    signal(SIGXFSZ, SIG_IGN);
    // Decoding needs no display: the title's pictures decode on the workers while SDL, the
    // window and the renderer start, and so do the large glyphs, which the map needs first:
    // their decode holds 37 MB for a moment, best spent before the renderer takes its own.
    // The rest of the map's pictures decode once the first title frame is out.
    title_screen_prefetch(0);
    prefetch_glyphs(STYLE_LARGE);
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    if (!display_opened()) {
        SDL_Quit();
        return 1;
    }
    float scale = 1.0f;
    if (o->scale != 0) {
        scale = (float)o->scale;
    } else {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
            scale = scale_for_desktop_height(mode.h);
    }
    int w, h;
    window_size_for_scale(scale, &w, &h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | (o->full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window *window = SDL_CreateWindow(message_text(0), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          w, h, flags);
    SDL_Renderer *renderer = nullptr;
    if (window) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer)
            renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (!window || !renderer) {
        fprintf(stderr, "SDL: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    loop_set_window(window, o->full_screen);
    build_marquee();
    update_window_title(window, 1);
    SDL_RenderSetLogicalSize(renderer, SCREEN_WIDTH, SCREEN_HEIGHT);
    SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "1");
    init_images(renderer);
    audio_open();
    play_tune(TUNE_MAP);
    double frequency = (double)SDL_GetPerformanceFrequency();
    uint64_t counter = SDL_GetPerformanceCounter();
    run_main_loop(window, renderer, frequency, counter);
    // Closing the window or quitting leaves the puzzle on screen as the Map button does.
    if (game_state() == STATE_PUZZLE)
        keeping_leave_puzzle();
    kept_flush();
    save_records();
    SDL_Quit();
    return 0;
}

// Pictures come and go in buffers of a megabyte and more (decodes, uploads, piece images).
// Each of those is mapped on its own and given back whole when freed, so none is left in the
// heap holding pages between other allocations. (By default the allocator raises this
// threshold to the largest buffer freed so far and keeps such buffers in the heap.) The price
// is fresh pages for every such buffer: a few milliseconds of page faults per photo decode,
// mostly on the workers.
static void set_allocation_policy() { mallopt(M_MMAP_THRESHOLD, 256 * 1024); }

int game_main(int argc, char **argv)
{
    set_allocation_policy();
    StartOptions options;
    if (!startup_prepare(argc, argv, &options))
        return 0;
    if (options.test_frames != 0)
        return run_test_mode(&options);
    if (const char *path = getenv("MIRDAL_LYDPROEVE"))
        return run_sound_test(path);
    if (options.title_file || options.map_file)
        return run_picture_modes(&options);
    return run_interactive(&options);
}
