// fuzz_language.cpp -- find_language and detect_language with any requested code and any
// values of LANGUAGE, LC_ALL, LC_MESSAGES and LANG (each set or unset)
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "text/language.h"

static const char *const VARIABLES[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

static void check_found(const std::string &text)
{
    int index = find_language(text.c_str());
    FUZZ_CHECK(index >= -1 && index < LANGUAGE_COUNT);
    if (index >= 0)
        FUZZ_CHECK(find_language(language_code(index)) == index);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzReader in{data, size};
    uint8_t flags = in.byte();  // bit 0: a request; bits 1..4: which variables are set
    std::string requested = in.text();
    check_found(requested);
    for (int v = 0; v < 4; v++) {
        std::string value = in.text();
        check_found(value);
        if (flags & (2 << v))
            setenv(VARIABLES[v], value.c_str(), 1);
        else
            unsetenv(VARIABLES[v]);
    }
    detect_language(flags & 1 ? requested.c_str() : nullptr);
    FUZZ_CHECK((unsigned)current_language() < (unsigned)LANGUAGE_COUNT);
    FUZZ_CHECK(russian_locale() == 0 || russian_locale() == 1);
    // A request that names a language always wins over the environment.
    int asked = flags & 1 ? find_language(requested.c_str()) : -1;
    if (asked >= 0)
        FUZZ_CHECK(current_language() == asked);
    return 0;
}
