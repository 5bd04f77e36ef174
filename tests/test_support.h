// test_support.h -- helpers shared by the test files: temporary folders, files, the game binary
#pragma once

#include <string>

std::string make_temp_dir();  // a new empty folder under /tmp
std::string read_file(const std::string &path);  // empty when missing
void write_file(const std::string &path, const std::string &text);

struct RunResult {
    int status = -1;  // exit status, -1 when it did not exit normally
    std::string out;  // standard output
};

// Runs the game binary with the arguments, behind `env` (e.g. "HOME=/tmp/x"), in a shell.
RunResult run_game(const std::string &args, const std::string &env = "");
