// language.cpp -- the 32 interface languages, their messages and the current language

#include "text/language.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "text/text_local.h"
#include "text/text_tables.h"

// Turns locale names into indexes into CODES and keeps the chosen index in one shared static,
// which message lookup and text drawing read. Detection tries the request, the preferred locales
// and then the environment until one matches; the lookup itself also records a Russian locale as a
// side effect. The order of CODES is the language number, so language_text, the constants in
// language.h and the right-to-left range depend on it.
static const char *const CODES[LANGUAGE_COUNT] = {
    "da", "sv", "nb", "fi", "is", "en", "de", "nl", "fr", "it", "es", "pt", "pt_BR", "pl", "cs", "hu",
    "ro", "el", "tr", "uk", "he", "ar", "fa", "ur", "hi", "bn", "th", "vi", "id", "ko", "ja", "zh"};

// getenv returns char *, which does not fit the const char * function pointer in LocaleSources.
static const char *system_variable(const char *name) { return getenv(name); }

static const LocaleSources SYSTEM_SOURCES = {SDL_GetPreferredLocales, system_variable};

static struct {
    int current = LANGUAGE_ENGLISH;
    int russian;  // the user's locale is Russian: the title screen shows the slogan
    char buffers[16][128];
    int rotation;
    const LocaleSources *sources = &SYSTEM_SOURCES;
} language;

void language_set_sources(const LocaleSources *sources)
{
    language.sources = sources ? sources : &SYSTEM_SOURCES;
}

// Folds the name to at most three lower-case letters, then through aliases to an entry of CODES.
// "pt_BR.UTF-8" stops at the underscore as "pt", and the region check makes it "pt_BR", index 12;
// "pt_PT" stays 11. "eng" matches nothing.
int find_language(const char *text)
{
    if (!text || !text[0])
        return -1;
    char code[8] = "";
    int n = 0;
    while (n < 3 && text[n] && !strchr("-.@_", text[n])) {
        code[n] = (char)(text[n] | 0x20);
        n++;
    }
    code[n] = 0;
    // text[2] is only looked at when the first two bytes were taken, so no read passes the end
    if (!strcmp(code, "pt") && (text[2] == '_' || text[2] == '-') && text[3] && (text[3] | 0x20) == 'b' &&
        text[4] && (text[4] | 0x20) == 'r')
        strcpy(code, "pt_BR");
    if (n == 2) {
        if (!strcmp(code, "no") || !strcmp(code, "nn"))
            strcpy(code, "nb");
        else if (!strcmp(code, "kl") || !strcmp(code, "fo"))
            strcpy(code, "da");
        else if (!strcmp(code, "ru")) {
            strcpy(code, "uk");
            language.russian = 1;
        } else if (!strcmp(code, "iw"))
            strcpy(code, "he");
        else if (!strcmp(code, "in"))
            strcpy(code, "id");
    }
    for (int i = 0; i < LANGUAGE_COUNT; i++)
        if (!strcmp(code, CODES[i]))
            return i;
    return -1;
}

void detect_language(const char *requested)
{
    int found = find_language(requested);
    // Cleared after the request's lookup, which sets it for "ru": asking for "ru" under a Danish
    // locale gives index 19 with the flag 0. The fallback lookups below may set it again.
    language.russian = 0;
    SDL_Locale *locales = language.sources->preferred();
    if (found >= 0) {
        const char *lang = language.sources->variable("LANG");
        const char *languages = language.sources->variable("LANGUAGE");
        for (SDL_Locale *l = locales; l && l->language; l++)
            if (!strncmp(l->language, "ru", 2))
                language.russian = 1;
        if ((lang && !strncmp(lang, "ru", 2)) || (languages && !strncmp(languages, "ru", 2)))
            language.russian = 1;
        language.current = found;
        SDL_free(locales);
        return;
    }
    // only the language part of a locale counts: pt-BR is looked up as pt
    for (SDL_Locale *l = locales; l && l->language && found < 0; l++)
        found = find_language(l->language);
    SDL_free(locales);
    static const char *const VARIABLES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (int v = 0; v < 4 && found < 0; v++) {
        const char *value = language.sources->variable(VARIABLES[v]);
        if (!value)
            continue;
        // strtok_r writes into its text, so the environment's string is copied, cut to 127 bytes.
        // "xx:de" fails on the first piece and gives 6 from the second.
        char buffer[128];
        snprintf(buffer, sizeof buffer, "%.127s", value);
        char *save = nullptr;
        for (char *piece = strtok_r(buffer, ":", &save); piece && found < 0; piece = strtok_r(nullptr, ":", &save))
            found = find_language(piece);
    }
    language.current = found >= 0 ? found : LANGUAGE_ENGLISH;
}

int current_language() { return language.current; }

void set_language(int index)
{
    if ((unsigned)index < (unsigned)LANGUAGE_COUNT)
        language.current = index;
}

const char *language_code(int index)
{
    SDL_assert((unsigned)index < (unsigned)LANGUAGE_COUNT && "language index out of range");
    return CODES[index];
}

int language_is_rtl(int index) { return index >= 20 && index <= 23; }
int russian_locale() { return language.russian; }

const char *message_text(int n)
{
    const LanguageText *text = language_text[language.current];
    // The unsigned cast makes a negative n large, so one comparison rejects both ends.
    if ((unsigned)n >= (unsigned)MESSAGE_COUNT || !text || !text->messages[n])
        return "";
    return text->messages[n];
}

const char *number_text(int value)
{
    // Moving on before writing keeps earlier results intact, so several can be arguments of one
    // draw_message call.
    language.rotation = (language.rotation + 1) % 16;
    snprintf(language.buffers[language.rotation], sizeof language.buffers[0], "%d", value);
    return language.buffers[language.rotation];
}

const char *message_ref_text(int n)
{
    // Shares its rotation with number_text. layout_message recognises the leading byte 1 and reads
    // the digits after it as a message number.
    language.rotation = (language.rotation + 1) % 16;
    snprintf(language.buffers[language.rotation], sizeof language.buffers[0], "\x01%d", n);
    return language.buffers[language.rotation];
}
