// fuzz_language.cpp -- find_language and detect_language with any requested code, any list
// of preferred locales and any values of LANGUAGE, LC_ALL, LC_MESSAGES and LANG (each set
// or unset)
#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "text/language.h"
#include "text/text_local.h"

static const char *const VARIABLES[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

static std::vector<std::string> locales;  // language parts of the preferred locales
static std::string values[4];
static bool set[4];

static SDL_Locale *fake_preferred()
{
    if (locales.empty())
        return nullptr;
    // One block as SDL makes it: the entries, an entry without a language, then the texts.
    size_t bytes = sizeof(SDL_Locale) * (locales.size() + 1);
    for (const std::string &l : locales)
        bytes += l.size() + 1;
    SDL_Locale *list = (SDL_Locale *)SDL_malloc(bytes);
    char *text = (char *)(list + locales.size() + 1);
    for (size_t i = 0; i < locales.size(); i++) {
        memcpy(text, locales[i].c_str(), locales[i].size() + 1);
        list[i].language = text;
        list[i].country = nullptr;
        text += locales[i].size() + 1;
    }
    list[locales.size()] = {nullptr, nullptr};
    return list;
}

static const char *fake_variable(const char *name)
{
    for (int v = 0; v < 4; v++)
        if (!strcmp(name, VARIABLES[v]))
            return set[v] ? values[v].c_str() : nullptr;
    return nullptr;
}

static const LocaleSources FAKE = {fake_preferred, fake_variable};

static void check_found(const std::string &text)
{
    int index = find_language(text.c_str());
    FUZZ_CHECK(index >= -1 && index < LANGUAGE_COUNT);
    if (index >= 0)
        FUZZ_CHECK(find_language(language_code(index)) == index);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    language_set_sources(&FAKE);
    FuzzReader in{data, size};
    uint8_t flags = in.byte();  // bit 0: a request; bits 1..4: which variables are set
    int locale_count = in.byte() % 5;
    std::string requested = in.text();
    check_found(requested);
    locales.clear();
    for (int i = 0; i < locale_count; i++) {
        locales.push_back(in.text());
        if (locales.back().empty())  // an empty language would end SDL's list early
            locales.back() = "x";
        check_found(locales.back());
    }
    for (int v = 0; v < 4; v++) {
        values[v] = in.text();
        set[v] = flags & (2 << v);
        check_found(values[v]);
    }
    detect_language(flags & 1 ? requested.c_str() : nullptr);
    FUZZ_CHECK((unsigned)current_language() < (unsigned)LANGUAGE_COUNT);
    FUZZ_CHECK(russian_locale() == 0 || russian_locale() == 1);
    // A request that names a language always wins; else the first preferred locale found.
    int asked = flags & 1 ? find_language(requested.c_str()) : -1;
    if (asked >= 0)
        FUZZ_CHECK(current_language() == asked);
    else
        for (const std::string &l : locales)
            if (find_language(l.c_str()) >= 0) {
                FUZZ_CHECK(current_language() == find_language(l.c_str()));
                break;
            }
    return 0;
}
