// test_support.h -- helpers shared by the test files: temporary folders, files, the game binary
#pragma once

#include <functional>
#include <string>
#include <vector>

std::string make_temp_dir();  // a new empty folder under /tmp
std::string read_file(const std::string &path);  // empty when missing
void write_file(const std::string &path, const std::string &text);

struct RunResult {
    int status = -1;  // exit status, -1 when it did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs the game binary with the arguments, behind `env` (e.g. "HOME=/tmp/x"), in a shell.
RunResult run_game(const std::string &args, const std::string &env = "");

// How run_game_and_quit starts the interactive game (on SDL's dummy video and audio).
struct GameStart {
    std::string args;                // arguments, split at blanks
    std::vector<std::string> env;    // "NAME=value" sets a variable, "NAME" alone unsets it
    long file_size_limit = -1;       // RLIMIT_FSIZE in bytes for the game; -1: none
    bool as_nobody = false;          // when root, run a copy of the binary as uid/gid 65534
                                     // (root ignores modes)
    int kill_after_quit_us = -1;     // SIGKILL this long after the quit request; -1: never
    std::function<void()> before_quit;  // runs once the game is up, before it is asked to quit
    double *quit_ms = nullptr;       // when set, receives the time from the quit request to the exit
    int up_limit_ms = 60000;         // how long the game may take to come up (install its handler)
    double *up_ms = nullptr;         // when set, receives the time from the start until it was up
    std::string *err = nullptr;      // when set, receives the game's standard error
};

// Starts the interactive game, waits until it has installed its quit handler, asks it to quit
// with SIGTERM (as a window manager does), and waits for the exit. Returns the exit status,
// -1 when a signal ended it, -2 when it did not come up within up_limit_ms or did not end
// within a minute (it is then killed), -3 when the copy for the unprivileged user could not
// be made.
int run_game_and_quit(const GameStart &start);
