// language.cpp -- the 32 interface languages, their messages and the current language

#include "text/language.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

static const char *const CODES[LANGUAGE_COUNT] = {
    "da", "sv", "nb", "fi", "is", "en", "de", "nl", "fr", "it", "es", "pt", "pt_BR", "pl", "cs", "hu",
    "ro", "el", "tr", "uk", "he", "ar", "fa", "ur", "hi", "bn", "th", "vi", "id", "ko", "ja", "zh"};

static int current = LANGUAGE_ENGLISH;
static char buffers[16][128];
static int rotation;

static int russian;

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
    if (!strcmp(code, "pt") && (text[2] == '_' || text[2] == '-') && (text[3] | 0x20) == 'b' &&
        text[3] && (text[4] | 0x20) == 'r' && text[4])
        strcpy(code, "pt_BR");
    if (n == 2) {
        if (!strcmp(code, "no") || !strcmp(code, "nn"))
            strcpy(code, "nb");
        else if (!strcmp(code, "kl") || !strcmp(code, "fo"))
            strcpy(code, "da");
        else if (!strcmp(code, "ru")) {
            strcpy(code, "uk");
            russian = 1;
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
    russian = 0;
    SDL_Locale *locales = SDL_GetPreferredLocales();
    if (found >= 0) {
        const char *lang = getenv("LANG"), *language = getenv("LANGUAGE");
        for (SDL_Locale *l = locales; l && l->language; l++)
            if (!strncmp(l->language, "ru", 2))
                russian = 1;
        if ((lang && !strncmp(lang, "ru", 2)) || (language && !strncmp(language, "ru", 2)))
            russian = 1;
        current = found;
        SDL_free(locales);
        return;
    }
    for (SDL_Locale *l = locales; l && l->language && found < 0; l++)
        found = find_language(l->language);
    SDL_free(locales);
    const char *variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (int v = 0; v < 4 && found < 0; v++) {
        const char *value = getenv(variables[v]);
        if (!value)
            continue;
        char buffer[128];
        snprintf(buffer, sizeof buffer, "%.127s", value);
        char *save = nullptr;
        for (char *piece = strtok_r(buffer, ":", &save); piece && found < 0; piece = strtok_r(nullptr, ":", &save))
            found = find_language(piece);
    }
    current = found >= 0 ? found : LANGUAGE_ENGLISH;
}
int current_language() { return current; }
void set_language(int index)
{
    if ((unsigned)index < (unsigned)LANGUAGE_COUNT)
        current = index;
}
const char *language_code(int index) { return CODES[index]; }
int language_is_rtl(int index) { return index >= 20 && index <= 23; }
int russian_locale() { return russian; }
const char *message_text(int n) { return n == 0 ? "Vok's Varnheim Puzzles" : ""; }
const char *number_text(int value)
{
    rotation = (rotation + 1) % 16;
    snprintf(buffers[rotation], sizeof buffers[rotation], "%d", value);
    return buffers[rotation];
}
const char *message_ref_text(int n)
{
    rotation = (rotation + 1) % 16;
    snprintf(buffers[rotation], sizeof buffers[rotation], "\x01%d", n);
    return buffers[rotation];
}
