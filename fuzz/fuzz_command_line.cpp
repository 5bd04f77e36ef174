// fuzz_command_line.cpp -- the command line: the input cut at NUL bytes into arguments,
// read by parse_command_line and then by the whole start-up up to the choice of mode
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "shell/startup.h"
#include "text/language.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Start-up makes its data folder under HOME; keep it in the scratch folder, and keep
    // the usage text out of the fuzzer's output.
    std::string home = fuzz_scratch_path("home");
    setenv("HOME", home.c_str(), 1);
    if (!freopen("/dev/null", "w", stdout))
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzReader in{data, size};
    std::vector<std::string> words{"vok-mirdal"};
    while (in.size && words.size() < 64)
        words.push_back(in.text());
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(&w[0]);
    argv.push_back(nullptr);
    int argc = (int)words.size();

    StartOptions o;
    int ok = parse_command_line(argc, argv.data(), &o);
    FUZZ_CHECK(ok == 0 || ok == 1);
    if (ok) {
        FUZZ_CHECK(o.place >= 0 && o.place < 100);
        FUZZ_CHECK(o.output_dir != nullptr);
        // The window size the interactive game would ask for.
        int w, h;
        window_size_for_scale(o.scale != 0 ? (float)o.scale : 1.0f, &w, &h);
        if (o.scale > 0)
            FUZZ_CHECK(w > 0 && h > 0);
    }
    StartOptions again;
    FUZZ_CHECK(startup_prepare(argc, argv.data(), &again) == ok);
    FUZZ_CHECK((unsigned)current_language() < (unsigned)LANGUAGE_COUNT);
    return 0;
}
