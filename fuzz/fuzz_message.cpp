// fuzz_message.cpp -- message layout: any message number, style, alignment, position and
// maximum width, with up to four arguments of any bytes, message references with any
// number among them, in any language
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "text/language.h"
#include "text/message_layout.h"
#include "text/text_local.h"
#include "text/text_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_open_screen();
    FuzzReader in{data, size};
    set_language(in.byte() % LANGUAGE_COUNT);
    int n = in.int32();
    if (in.byte() & 1)
        n = n & 63;  // mostly real message numbers, sometimes any number
    uint8_t mode = in.byte();
    int style = mode & 1, align = (mode >> 1) & 3;  // align 3 is not one the game uses
    int x = in.int32() % 100000, y = in.int32() % 100000, max_width = in.int32() % 5000;
    uint8_t present = in.byte();
    std::string args[4];
    const char *arg[4] = {};
    for (int a = 0; a < 4; a++) {
        args[a] = in.text();
        if (present & (1 << a))
            arg[a] = args[a].c_str();
    }
    // The layout itself, with any number of arguments the caller might pass.
    int count = (present >> 4) % 5;
    for (int style_asked = 0; style_asked < 2; style_asked++) {
        MessageLayout layout;
        layout_message(&layout, n, style_asked, arg, count);
        FUZZ_CHECK(layout.count >= 0 && layout.count <= LAYOUT_MAX_ITEMS);
        float sum = 0;
        for (int i = 0; i < layout.count; i++) {
            const LayoutItem &item = layout.items[i];
            FUZZ_CHECK((item.run >= 0) + (item.glyph_text != nullptr) + (item.message >= 0) == 1);
            const LanguageText *table = language_text[current_language()];
            if (item.run >= 0)
                FUZZ_CHECK(item.run < table->run_count);
            sum += item.width;
        }
        FUZZ_CHECK(sum == layout.width);
        FUZZ_CHECK(message_argument_count(n, style_asked) >= 0 && message_argument_count(n, style_asked) <= 4);
    }
    int w = draw_message_fit(n, x, y, style, align, 0xFFFFFFFFu, max_width, arg[0], arg[1], arg[2], arg[3]);
    // Only the one-pixel placeholder run (message 0's large list) has a negative advance; a
    // reference can bring it in.
    bool reference = false;
    for (const char *a : arg)
        reference |= a && a[0] == 1;
    if (n != 0 && !reference)
        FUZZ_CHECK(w >= 0);
    if ((unsigned)n >= (unsigned)MESSAGE_COUNT)
        FUZZ_CHECK(w == 0);
    if (max_width > 0)
        FUZZ_CHECK(w <= max_width);
    int scaled = draw_message_scaled(n, x, y, align, 0xFFFFFFFFu, max_width, 0.5f + (mode >> 4) / 8.0f);
    if (n != 0)
        FUZZ_CHECK(scaled >= 0);
    return 0;
}
