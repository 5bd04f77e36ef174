// startup.h -- command line, data directory, settings file and the start of every mode

#pragma once

struct StartOptions {
    int place = 0;              // scripted test run: place index 0..99
    int piece_count = 12;       // scripted test run: piece count
    bool full_screen = false;   // open the window full screen
    int scale = 0;              // window scale; 0 = from the desktop height
    int test_frames = 0;        // frames of the scripted test run; 0 = none
    const char *output_dir = "."; // where the test run writes its files
    const char *title_file = nullptr;  // picture mode: title screen BMP
    const char *map_file = nullptr;    // picture mode: map screen BMP
    const char *language = nullptr;    // --sprog value
    bool bot = false;           // the automatic player plays the test run
};

// Reads the command line into options. Returns 0 when the usage text must be shown
// (an unknown argument, or a value option given last), else 1.
int parse_command_line(int argc, char **argv, StartOptions *options);

// Prints the usage text with the program name.
void print_usage(const char *program);

// Start-up up to the choice of mode: command line, random seed, data directory, records,
// settings and language. Returns 0 when the usage text was printed (the program then ends).
int startup_prepare(int argc, char **argv, StartOptions *options);

// The whole program: start-up, then the test run, the sound test, the picture modes or the
// interactive game. Returns the exit status: 1 when the interactive game has no display
// (none of DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER set) or SDL cannot start, else 0.
int game_main(int argc, char **argv);

// The window scale chosen for a desktop height, and the window size for a scale.
float scale_for_desktop_height(int height);
void window_size_for_scale(float scale, int *width, int *height);

// Reads a settings file: the "sprog" code into language (16 bytes) and the "navn" line into
// the player name (cut to 15 bytes at a character). Returns FILE_READ, FILE_MISSING
// (nothing changes) or FILE_UNREADABLE (core/file_save.h): the file is there but could not
// be read whole; the lines read are applied and reason (reason_size bytes) says why.
int read_settings(const char *path, char *language, char *reason = nullptr, int reason_size = 0);

// Rewrites the settings file with the current language and the player name (through a
// temporary file and a rename, under the data lock); nothing when there is no data
// directory, or when start-up found the file there but unreadable.
void save_settings();

const char *settings_path();    // empty without a data directory
const char *player_name();      // at most 15 bytes
void set_player_name(const char *name);  // kept as clean_name makes it, at most 15 bytes
