// fuzz_settings.cpp -- the settings file reader: any bytes as "indstillinger.txt"
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "shell/startup.h"
#include "text/language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static std::string path = fuzz_scratch_path("indstillinger.txt");
    fuzz_write_file(path, data, size);
    set_player_name("");
    char language[16] = "";
    read_settings(path.c_str(), language);
    FUZZ_CHECK(memchr(language, 0, sizeof language) != nullptr);
    for (const char *c = language; *c; c++)
        FUZZ_CHECK(*c != ' ' && *c != '\n');
    const char *name = player_name();
    FUZZ_CHECK(strlen(name) <= 15);
    for (const unsigned char *c = (const unsigned char *)name; *c; c++)
        FUZZ_CHECK(*c >= 0x20 && *c != 0x7F);
    // What was read goes to the language choice exactly as at start-up.
    detect_language(language[0] ? language : nullptr);
    FUZZ_CHECK((unsigned)current_language() < (unsigned)LANGUAGE_COUNT);
    return 0;
}
