// fuzz_glyph_text.cpp -- the UTF-8 decoder behind text_width and draw_text: any bytes as
// glyph text, in both styles, any alignment, at the scales the game draws with
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "text/glyphs.h"
#include "text/text_local.h"
#include "text/text_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_open_screen();
    FuzzReader in{data, size};
    uint8_t mode = in.byte();
    int style = mode & 1, align = (mode >> 1) % 3;
    float x = (float)(in.int32() % 3000), y = (float)(in.int32() % 3000);
    float scale = 0.25f + (float)(in.byte()) / 64.0f;  // 0.25 .. 4.23
    std::string text = in.rest();  // cut at its first NUL, as every caller's text is

    // The decoder takes one to three bytes per character and stops exactly at the end.
    const unsigned char *s = (const unsigned char *)text.c_str(), *end = s + strlen(text.c_str());
    int expect_small = 5;
    while (*s) {
        const unsigned char *before = s;
        uint32_t code = utf8_decode(&s);
        FUZZ_CHECK(s > before && s - before <= 3 && s <= end);
        FUZZ_CHECK(code < 0x10000);
        int g = glyph_find(code);
        FUZZ_CHECK(g >= 0 && g < GLYPH_COUNT);
        FUZZ_CHECK(g == GLYPH_REPLACEMENT || (uint32_t)GLYPH_CODES[g] == code);
        expect_small += glyph_metrics[0]->advance[g] - 5;
    }
    int small = text_width(text.c_str(), 0), large = text_width(text.c_str(), 1);
    FUZZ_CHECK(small == expect_small);
    // Every glyph advances the pen by at least one pixel; an empty text measures 5.
    size_t length = strlen(text.c_str());
    FUZZ_CHECK(small >= 5 && large >= 5);
    FUZZ_CHECK(length > 0 || (small == 5 && large == 5));
    FUZZ_CHECK(text_width(text.c_str(), 7) == large);
    int drawn = draw_text(text.c_str(), style, align, 0xFFFFFFFFu, x, y, scale);
    FUZZ_CHECK(drawn == (int)((float)(style ? large : small) * scale));
    return 0;
}
