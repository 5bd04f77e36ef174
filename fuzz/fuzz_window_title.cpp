// fuzz_window_title.cpp -- the marquee builder and the title update: the messages the marquee
// is made of replaced by any bytes, then updates at any times and window widths
#include <SDL.h>

#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shell/window_title.h"
#include "text/language.h"
#include "text/text_tables.h"

static uint32_t now;
static int width;
static uint32_t fake_clock() { return now; }
static int fake_width(SDL_Window *) { return width; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SDL_Window *window;
    if (!window) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || !(window = SDL_CreateWindow("", 0, 0, 1000, 736, 0)))
            fuzz_fail(SDL_GetError(), __FILE__, __LINE__);
        window_title_set_sources(fake_clock, fake_width);
    }
    FuzzReader in{data, size};
    int language = in.byte() % LANGUAGE_COUNT;
    set_language(language);
    // The five messages of the marquee (the name, subtitle, instructions, keys, language key)
    // and the language's own name, each replaced when the input has text for it.
    LanguageText text = *language_text[language];
    const LanguageText *real = language_text[language];
    std::string replaced[6];
    const int used[6] = {0, 2, 3, 5, 7, 8};
    uint8_t which = in.byte();
    for (int i = 0; i < 6; i++) {
        replaced[i] = in.text();
        if (which & (1 << i))
            text.messages[used[i]] = replaced[i].c_str();
    }
    language_text[language] = &text;
    build_marquee();
    const char *marquee = marquee_text();
    FUZZ_CHECK(strlen(marquee) < 1600);
    std::string doubled = std::string(marquee) + "          " + marquee;

    now = 0;
    SDL_SetWindowTitle(window, "");
    for (int step = 0; step < 40 && in.size; step++) {
        now += (uint32_t)in.byte() * 8;
        width = in.byte() * 16;
        int force = in.byte() & 1;
        std::string before = SDL_GetWindowTitle(window);
        update_window_title(window, force);
        const char *shown = SDL_GetWindowTitle(window);
        // A new title is a piece of the marquee that fits the title bar, or all of it.
        FUZZ_CHECK(strlen(shown) <= 1598);
        if (before != shown && strcmp(shown, marquee) != 0 && shown[0]) {
            FUZZ_CHECK(doubled.find(shown) != std::string::npos);
            FUZZ_CHECK(marquee_width(shown) <= width - 170);
        }
    }
    language_text[language] = real;
    build_marquee();  // nothing may keep pointing at this input's texts
    return 0;
}
