// text_local.h -- what the files of the text module share: UTF-8 decoding, glyph lookup,
// message layout and the test seams of language detection

#pragma once

#include <cstdint>

// Decodes the character at *text and moves *text past it: one byte below 0x80; 110xxxxx and
// any non-zero byte; 1110xxxx and two non-zero bytes; anything else (stray continuation
// byte, 0xF0..0xFF, a sequence cut by the end) gives '?' and one byte. *text must not be
// at the terminating zero.
uint32_t utf8_decode(const unsigned char **text);

// Glyph number of a code point in the glyph font; the question mark (31) when it has none.
int glyph_find(uint32_t code);

constexpr int LAYOUT_MAX_ITEMS = 16;

// One piece of a laid-out message: exactly one of run, glyph_text and message is set.
struct LayoutItem {
    int run;                 // run rectangle index, or -1
    const char *glyph_text;  // argument drawn with the glyph font, or null
    int message;             // message drawn in place of the argument, or -1
    float width;             // advance in logical pixels at scale 1
};

struct MessageLayout {
    LayoutItem items[LAYOUT_MAX_ITEMS];
    int count;
    float width;      // sum of the item widths
    float run_scale;  // 1, or 17/9 when a large style is drawn with normal runs
};

// Lays message n (0..30) of the current language out in `style` with `count` arguments
// (null entries count as empty texts). Nothing is drawn; an unusable table gives no items.
void layout_message(MessageLayout *out, int n, int style, const char *const *arguments, int count);

// How many arguments message n takes: the highest slot of its chosen list in the current
// language and of its normal list in Danish, at most 4.
int message_argument_count(int n, int style);

struct SDL_Locale;

// Where detect_language looks for the user's preferences; tests replace them.
struct LocaleSources {
    // The preferred locales as SDL_GetPreferredLocales gives them: an SDL_malloc'd array
    // ending with an entry without a language, released with SDL_free; null for none.
    SDL_Locale *(*preferred)();
    const char *(*variable)(const char *name);  // getenv
};
void language_set_sources(const LocaleSources *sources);  // null: SDL and the environment
