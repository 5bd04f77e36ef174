// test_message_layout.cpp -- laying out and drawing messages from fixture tables, and the
// shipped tables checked against the message texts
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <set>
#include <string>

#include "tests/gfx_fixtures.h"
#include "text/glyphs.h"
#include "text/language.h"
#include "text/message_layout.h"
#include "text/text_local.h"
#include "text/text_tables.h"

// ---- fixture tables ----
//
// Runs 1..5 are normal runs (68 high, baseline 44), run 6 a large one (116 high, baseline 80).
// In the fixture atlas each run's text area (its width without the 8-pixel margins) is one
// solid colour, so a drawn item shows as a block of that colour exactly as wide as the item.
static const RunRect FIXTURE_RUNS[] = {
    {0, 0, 1, 1, 0},
    {0, 10, 16 + 2 * 20, 68, 44},     // 1: " of " (20 wide), red
    {100, 10, 16 + 2 * 50, 68, 44},   // 2: " places done" (50), green
    {300, 10, 16 + 2 * 30, 68, 44},   // 3: "L: language – " (30), blue
    {400, 10, 16 + 2 * 40, 68, 44},   // 4: "English" (40), yellow
    {500, 10, 16 + 2 * 60, 68, 44},   // 5: "Click to begin" (60), cyan
    {0, 100, 16 + 2 * 70, 116, 80},   // 6: the same, large (70), magenta
};
static const uint32_t RUN_COLOURS[] = {0, 0xff0000ff, 0xff00ff00, 0xffff0000, 0xff00ffff, 0xffffff00, 0xffff00ff};

// offsets: 0 placeholder, 2 message 11, 7 message 8, 10 message 3, 12 message 9 normal,
// 14 message 9 large, 16 message 24 (a run, no slot), 18 message 13, 20 message 24 in Danish,
// 23 message 2 (two runs, no slot, as the title's subtitle is drawn)
static const int16_t FIXTURE_LISTS[] = {1, 0, -1, 2, -2, 3, 0, 4, -1, 0, 5, 0, 6, 0, 7, 0,
                                        6, 0, 6, 0, 5, -1, 0, 4, 5, 0};

static LanguageText fixture_text(bool danish)
{
    LanguageText t = {};
    for (int n = 0; n < MESSAGE_COUNT; n++)
        t.messages[n] = "";
    t.runs = FIXTURE_RUNS;
    t.run_count = 7;
    t.lists = FIXTURE_LISTS;
    t.list_size = (int)(sizeof FIXTURE_LISTS / sizeof FIXTURE_LISTS[0]);
    for (int n = 0; n < MESSAGE_COUNT; n++) {
        t.variants[2 * n] = 0;  // every other message: the placeholder
        t.variants[2 * n + 1] = NO_VARIANT;
    }
    t.variants[0] = NO_VARIANT;
    t.variants[1] = 0;
    t.variants[2 * 11] = 2;
    t.variants[2 * 8] = 7;
    t.variants[2 * 3] = 10;
    t.variants[2 * 9] = 12;
    t.variants[2 * 9 + 1] = 14;
    t.variants[2 * 24] = danish ? 20 : 16;
    t.variants[2 * 13] = 18;
    t.variants[2 * 21] = 2;
    t.variants[2 * 2] = 23;
    return t;
}

static Picture fixture_atlas()
{
    Picture p(640, 240, 0x00000000);
    for (int r = 1; r < 7; r++) {
        const RunRect &rr = FIXTURE_RUNS[r];
        p.fill(rr.x + 8, rr.y, rr.width - 16, rr.height, RUN_COLOURS[r]);
    }
    return p;
}

// Puts the fixture tables under Danish, English and Hebrew, and the fixture atlas under
// English and Hebrew; everything is put back at the end of the test.
struct Fixture {
    LanguageText english = fixture_text(false), danish = fixture_text(true);
    const LanguageText *saved[LANGUAGE_COUNT];
    std::string atlas = encode_png(fixture_atlas());
    std::string glyphs = encode_png(Picture(4096, 448, 0xffffffff));
    AssetSwap swap_en{&asset_atlas[LANGUAGE_ENGLISH], atlas};
    AssetSwap swap_he{&asset_atlas[20], atlas};
    AssetSwap swap_glyphs{&asset_image[ASSET_IMAGE_GLYPHS_SMALL], glyphs};
    Fixture()
    {
        memcpy(saved, language_text, sizeof saved);
        language_text[LANGUAGE_DANISH] = &danish;
        language_text[LANGUAGE_ENGLISH] = &english;
        language_text[20] = &english;
        set_language(LANGUAGE_ENGLISH);
    }
    ~Fixture()
    {
        memcpy(language_text, saved, sizeof saved);
        set_language(LANGUAGE_ENGLISH);
    }
};

// The colour drawn at (x, y) as one of the run colours' index, 0 for none of them.
static int run_at(Screen &screen, int x, int y)
{
    uint32_t p = screen.pixel(x, y) | 0xff000000u;
    for (int r = 1; r < 7; r++)
        if (p == RUN_COLOURS[r])
            return r;
    return 0;
}

// Catches item widths that ignore the margins or the glyph text shift, or lists walked wrongly.
TEST(LayoutMessage, EnglishProgressWithTwoNumbers)
{
    Fixture f;
    const char *args[2] = {"7", "100"};
    MessageLayout m;
    layout_message(&m, 11, 0, args, 2);
    ASSERT_EQ(m.count, 4);
    EXPECT_STREQ(m.items[0].glyph_text, "7");
    EXPECT_FLOAT_EQ(m.items[0].width, 14);  // text_width 18 - 4
    EXPECT_EQ(m.items[1].run, 1);
    EXPECT_FLOAT_EQ(m.items[1].width, 20);
    EXPECT_STREQ(m.items[2].glyph_text, "100");
    EXPECT_FLOAT_EQ(m.items[2].width, 40);  // 44 - 4
    EXPECT_EQ(m.items[3].run, 2);
    EXPECT_FLOAT_EQ(m.items[3].width, 50);
    EXPECT_FLOAT_EQ(m.width, 124);
    EXPECT_FLOAT_EQ(m.run_scale, 1);
    Screen screen;
    EXPECT_EQ(draw_message(11, 100, 100, 0, 0, 0xffffffff, "7", "100"), 124);
    EXPECT_EQ(run_at(screen, 100 + 14 + 10, 110), 1);
    EXPECT_EQ(run_at(screen, 100 + 74 + 25, 110), 2);
    EXPECT_EQ(run_at(screen, 100 + 124 + 2, 110), 0);
}

// Catches right-to-left placement that does not mirror the items, or that moves the block,
// at scale 1 and when the line is shrunk or scaled (a pen that starts at x + W instead of
// x + W x s puts a scaled right-to-left line off centre).
TEST(LayoutMessage, RightToLeftMirrorsTheItemsInTheSameBlock)
{
    Fixture f;
    Screen screen;
    // message 8: run 3 (30 wide) then the reference to message 3 (run 4, 40 wide); message 2:
    // runs 3 and 4 without a slot. Every row is centred on x 500 and drawn at scale s, so its
    // block spans 500 - 35 s .. 500 + 35 s and its first item is 30 s wide.
    struct Case {
        const char *what;
        int (*draw)();
        int width;    // the drawn width returned
        float scale;  // s
        int row;      // a screen row through the runs
    } cases[] = {
        {"scale 1", [] { return draw_message(8, 500, 100, 0, 1, 0xffffffff, message_ref_text(3)); }, 70, 1, 110},
        {"shrunk to 35",
         [] { return draw_message_fit(8, 500, 100, 0, 1, 0xffffffff, 35, message_ref_text(3)); }, 35, 0.5f, 110},
        {"scaled 1.35", [] { return draw_message_scaled(2, 500, 100, 1, 0xffffffff, 0, 1.35f); }, 94, 1.35f, 120},
        {"scaled 1.35, held to 63", [] { return draw_message_scaled(2, 500, 100, 1, 0xffffffff, 63, 1.35f); }, 63,
         0.9f, 115},
    };
    for (const Case &c : cases)
        for (int lang : {LANGUAGE_ENGLISH, 20}) {
            SCOPED_TRACE(std::string(c.what) + (lang == 20 ? ", right to left" : ", left to right"));
            set_language(lang);
            screen.clear(0xff000000);
            EXPECT_EQ(c.draw(), c.width);
            // looked at 3 pixels in from each edge: the software renderer puts a scaled copy on
            // whole pixels, up to 2 from where it belongs
            float left = 500 - 35 * c.scale, right = 500 + 35 * c.scale;
            EXPECT_EQ(run_at(screen, (int)(left - 2), c.row), 0);
            EXPECT_EQ(run_at(screen, (int)(right + 2), c.row), 0);
            if (lang == LANGUAGE_ENGLISH) {
                float split = left + 30 * c.scale;  // "L: language – " first, at the left
                EXPECT_EQ(run_at(screen, (int)(left + 3), c.row), 3);
                EXPECT_EQ(run_at(screen, (int)(split - 3), c.row), 3);
                EXPECT_EQ(run_at(screen, (int)(split + 3), c.row), 4);
                EXPECT_EQ(run_at(screen, (int)(right - 3), c.row), 4);
            } else {
                float split = right - 30 * c.scale;  // the first item ends at the right edge
                EXPECT_EQ(run_at(screen, (int)(left + 3), c.row), 4);
                EXPECT_EQ(run_at(screen, (int)(split - 3), c.row), 4);
                EXPECT_EQ(run_at(screen, (int)(split + 3), c.row), 3);
                EXPECT_EQ(run_at(screen, (int)(right - 3), c.row), 3);
            }
        }
}

// Catches a shrink that does not fit the maximum width, does not keep the line centred, or
// reports a width just below the maximum.
TEST(LayoutMessage, ShrinksToTheMaximumWidthAndCentresVertically)
{
    Fixture f;
    Screen screen;
    EXPECT_EQ(draw_message_fit(11, 100, 100, 0, 0, 0xffffffff, 62, "7", "100"), 62);
    // at scale 1 a run covers y - 2 .. y + 32; at 0.5, moved down by (1 - 0.5) x 9, it
    // covers 103.5 .. 120.5, and " places done" lies at x 137 .. 162
    EXPECT_EQ(run_at(screen, 150, 101), 0);
    EXPECT_EQ(run_at(screen, 150, 105), 2);
    EXPECT_EQ(run_at(screen, 150, 118), 2);
    EXPECT_EQ(run_at(screen, 150, 122), 0);
    EXPECT_EQ(run_at(screen, 164, 110), 0);
    // no limit, or a wide enough one, leaves it alone
    EXPECT_EQ(draw_message_fit(11, 100, 300, 0, 2, 0xffffffff, 0, "7", "100"), 124);
    EXPECT_EQ(draw_message_fit(11, 100, 300, 0, 2, 0xffffffff, 124, "7", "100"), 124);
    // the scaled form: 60 x 1.5 = 90, then held to 45
    EXPECT_EQ(draw_message_scaled(24, 500, 500, 1, 0xffffffff, 0, 1.5f), 90);
    EXPECT_EQ(draw_message_scaled(24, 500, 500, 1, 0xffffffff, 45, 1.5f), 45);
    // shrunk lines whose W x (max_width / W) rounds to just below max_width still report it
    EXPECT_EQ(draw_message_scaled(24, 500, 500, 1, 0xffffffff, 63, 1.5f), 63);
    EXPECT_EQ(draw_message_fit(13, 100, 400, 1, 0, 0xffffffff, 58), 58);  // 60 x 17/9 wide
    EXPECT_EQ(draw_message_fit(13, 100, 400, 1, 0, 0xffffffff, 62), 62);
}

// Catches the large style taking the normal list, or normal runs not enlarged by 17/9.
TEST(LayoutMessage, LargeStyleWithAndWithoutALargeList)
{
    Fixture f;
    MessageLayout m;
    layout_message(&m, 9, 1, nullptr, 0);
    ASSERT_EQ(m.count, 1);
    EXPECT_EQ(m.items[0].run, 6);
    EXPECT_FLOAT_EQ(m.run_scale, 1);
    EXPECT_FLOAT_EQ(m.width, 70);
    layout_message(&m, 13, 1, nullptr, 0);
    ASSERT_EQ(m.count, 1);
    EXPECT_EQ(m.items[0].run, 5);
    EXPECT_FLOAT_EQ(m.run_scale, 17.0f / 9.0f);
    EXPECT_NEAR(m.width, 60 * 17.0 / 9.0, 1e-3);
    layout_message(&m, 9, 0, nullptr, 0);
    EXPECT_EQ(m.items[0].run, 5);
    Screen screen;
    // large: the baseline lies 35 below y, so the run covers y + 35 - 80 x 0.5 .. + 58
    draw_message(9, 100, 200, 1, 0, 0xffffffff);
    EXPECT_EQ(run_at(screen, 120, 193), 0);
    EXPECT_EQ(run_at(screen, 120, 196), 6);
    EXPECT_EQ(run_at(screen, 120, 251), 6);
    EXPECT_EQ(run_at(screen, 120, 255), 0);
    EXPECT_EQ(run_at(screen, 171, 220), 0);
}

// Catches a reference drawn as glyph text, a missing argument that breaks the layout, and
// message numbers past the table.
TEST(LayoutMessage, ReferencesMissingArgumentsAndBadNumbers)
{
    Fixture f;
    MessageLayout m;
    const char *ref[1] = {message_ref_text(3)};
    layout_message(&m, 8, 0, ref, 1);
    ASSERT_EQ(m.count, 2);
    EXPECT_EQ(m.items[0].run, 3);
    EXPECT_EQ(m.items[1].message, 3);
    EXPECT_FLOAT_EQ(m.items[1].width, 40);
    const char *one[2] = {"7", nullptr};
    layout_message(&m, 11, 0, one, 2);
    ASSERT_EQ(m.count, 4);
    EXPECT_STREQ(m.items[2].glyph_text, "");
    EXPECT_FLOAT_EQ(m.items[2].width, 1);  // empty glyph text: 5 - 4
    layout_message(&m, 11, 1, one, 1);
    EXPECT_FLOAT_EQ(m.items[2].width, -1);  // 5 - 6
    Screen screen;
    EXPECT_EQ(draw_message(11, 100, 100, 0, 0, 0xffffffff, "7"), 14 + 20 + 1 + 50);
    EXPECT_EQ(draw_message(11, 100, 100, 0, 0, 0xffffffff), 1 + 20 + 1 + 50);
    for (int n : {MESSAGE_COUNT, MESSAGE_COUNT + 1, 1000, -1})
        EXPECT_EQ(draw_message(n, 100, 100, 0, 0, 0xffffffff, "x"), 0) << n;
    EXPECT_EQ(draw_message_scaled(MESSAGE_COUNT, 100, 100, 0, 0xffffffff, 0, 1.0f), 0);
    layout_message(&m, 0, 0, nullptr, 0);  // the title has no normal list
    EXPECT_EQ(m.count, 0);
    EXPECT_EQ(draw_message(0, 100, 100, 0, 0, 0xffffffff), 0);
}

// Catches a reference to a message number that does not exist (negative, past the last
// message, past the int range) giving an item with nothing set, or the placeholder's negative advance.
TEST(LayoutMessage, ReferenceToNoMessage)
{
    Fixture f;
    MessageLayout m;
    for (const char *ref : {"\x01-1", "\x01" "33", "\x01" "34", "\x01" "4294967299", "\x01-99999999999"}) {
        SCOPED_TRACE(ref + 1);
        const char *args[1] = {ref};
        layout_message(&m, 8, 0, args, 1);
        ASSERT_EQ(m.count, 2);
        EXPECT_EQ(m.items[1].message, -1);
        EXPECT_STREQ(m.items[1].glyph_text, "");
        EXPECT_FLOAT_EQ(m.items[1].width, 1);
        Screen screen;
        EXPECT_EQ(draw_message(8, 100, 100, 0, 0, 0xffffffff, ref), 30 + 1);
    }
}

// Catches argument counting that looks only at the current language: Danish decides too.
TEST(LayoutMessage, ArgumentsCountedFromTheListAndDanish)
{
    Fixture f;
    EXPECT_EQ(message_argument_count(11, 0), 2);
    EXPECT_EQ(message_argument_count(8, 0), 1);
    EXPECT_EQ(message_argument_count(24, 0), 1);  // the English fixture list has no slot
    EXPECT_EQ(message_argument_count(9, 1), 0);
    MessageLayout m;
    const char *arg[1] = {"5"};
    layout_message(&m, 24, 0, arg, message_argument_count(24, 0));
    EXPECT_EQ(m.count, 1);  // the slot is not in the English list, so nothing shows it
}

// ---- the shipped tables against the message texts ----

static int highest_slot(const LanguageText *t, int offset)
{
    int highest = 0;
    for (int i = 0; i < RUN_LIST_LENGTH && t->lists[offset + i]; i++)
        if (-t->lists[offset + i] > highest)
            highest = -t->lists[offset + i];
    return highest;
}

// Catches lists that point outside the tables, slots that do not match their message's
// placeholders, argument counts that disagree with Danish, and wrong variant entries.
TEST(ShippedTables, ListsMatchTheMessages)
{
    for (int lang = 0; lang < LANGUAGE_COUNT; lang++) {
        const LanguageText *t = language_text[lang];
        const char *code = language_code(lang);
        ASSERT_GE(t->list_size, 2);
        EXPECT_EQ(t->lists[0], 1);
        EXPECT_EQ(t->lists[1], 0);
        ASSERT_GE(t->run_count, 1);
        EXPECT_EQ(t->runs[0].x, 0);
        EXPECT_EQ(t->runs[0].y, 0);
        EXPECT_EQ(t->runs[0].width, 1);
        EXPECT_EQ(t->runs[0].height, 1);
        EXPECT_EQ(t->variants[0], NO_VARIANT) << code;
        EXPECT_EQ(t->variants[1], 0) << code;
        for (int n = 1; n < MESSAGE_COUNT; n++) {
            bool large = n == 9 || n == 23 || n == 30;
            EXPECT_EQ(t->variants[2 * n + 1] != NO_VARIANT, large) << code << " " << n;
            std::set<int> placeholders;
            int pieces = 0;
            std::string text = t->messages[n];
            size_t pos = 0;
            while (pos < text.size()) {
                size_t at = text.find('{', pos);
                if (at != std::string::npos && at + 2 < text.size() && text[at + 2] == '}') {
                    if (at > pos)
                        pieces++;
                    placeholders.insert(text[at + 1] - '0');
                    pos = at + 3;
                } else {
                    pieces++;
                    break;
                }
            }
            for (int style = 0; style < (large ? 2 : 1); style++) {
                int offset = t->variants[2 * n + style];
                ASSERT_LT(offset, t->list_size) << code << " " << n;
                std::set<int> slots;
                int runs = 0, i = 0;
                for (; i < RUN_LIST_LENGTH; i++) {
                    ASSERT_LT(offset + i, t->list_size) << code << " " << n;
                    int e = t->lists[offset + i];
                    if (!e)
                        break;
                    if (e > 0) {
                        ASSERT_LE(e, t->run_count) << code << " " << n;
                        EXPECT_EQ(t->runs[e - 1].height, style ? 116 : 68) << code << " " << n;
                        runs++;
                    } else {
                        slots.insert(-e);
                    }
                }
                EXPECT_LT(i, RUN_LIST_LENGTH) << code << " " << n << ": list without its end";
                EXPECT_EQ(slots, placeholders) << code << " " << n;
                EXPECT_EQ(runs, pieces) << code << " " << n;
                EXPECT_EQ(highest_slot(t, offset), highest_slot(language_text[0], language_text[0]->variants[2 * n]))
                    << code << " " << n;
            }
        }
    }
}

// The width and height of a PNG from its header.
static void png_size(const AssetBytes &a, int *w, int *h)
{
    *w = *h = 0;
    if (a.size < 24)
        return;
    const unsigned char *p = a.data + 16;
    *w = (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    *h = (p[4] << 24) | (p[5] << 16) | (p[6] << 8) | p[7];
}

// Catches run rectangles outside their atlas or with the wrong height and baseline.
TEST(ShippedTables, RunRectanglesInsideTheAtlas)
{
    for (int lang = 0; lang < LANGUAGE_COUNT; lang++) {
        const LanguageText *t = language_text[lang];
        int w, h;
        png_size(asset_atlas[lang], &w, &h);
        ASSERT_GT(w, 0) << language_code(lang);
        EXPECT_EQ(asset_atlas[lang].data[25], 4) << language_code(lang) << ": grey + alpha";
        for (int r = 1; r < t->run_count; r++) {
            const RunRect &rr = t->runs[r];
            EXPECT_GE(rr.x, 0);
            EXPECT_GE(rr.y, 0);
            EXPECT_GE(rr.width, 16);
            EXPECT_LE(rr.x + rr.width, w) << language_code(lang) << " run " << r;
            EXPECT_LE(rr.y + rr.height, h) << language_code(lang) << " run " << r;
            EXPECT_TRUE((rr.height == 68 && rr.baseline == 44) || (rr.height == 116 && rr.baseline == 80))
                << language_code(lang) << " run " << r;
        }
        int tw, th;
        png_size(asset_title[lang], &tw, &th);
        EXPECT_EQ(th, 208) << language_code(lang);
        EXPECT_LE(tw, 1816) << language_code(lang);
    }
}

// A shipped text atlas decoded to grey + alpha (bytes grey, alpha), freed on leaving.
struct AtlasPixels {
    int w = 0, h = 0;
    unsigned char *pixels = nullptr;
    explicit AtlasPixels(int lang)
    {
        int n;
        pixels = stbi_load_from_memory(asset_atlas[lang].data, (int)asset_atlas[lang].size, &w, &h, &n, 2);
    }
    ~AtlasPixels() { stbi_image_free(pixels); }
    unsigned char grey(int x, int y) const { return pixels[((size_t)y * w + x) * 2]; }
    unsigned char alpha(int x, int y) const { return pixels[((size_t)y * w + x) * 2 + 1]; }
};

// Catches lettering whose ink reaches the edge of its run: drawn at half size with linear
// filtering, such a letter is cut flat (a candrabindu past the advance, a hamza at the top).
TEST(ShippedTables, NoInkWithinTwoPixelsOfARunsEdge)
{
    const int EDGE = 2;
    for (int lang = 0; lang < LANGUAGE_COUNT; lang++) {
        const LanguageText *t = language_text[lang];
        AtlasPixels atlas(lang);
        ASSERT_NE(atlas.pixels, nullptr) << language_code(lang);
        for (int r = 1; r < t->run_count; r++) {
            const RunRect &rr = t->runs[r];
            int inked = 0;
            for (int y = 0; y < rr.height; y++)
                for (int x = 0; x < rr.width; x++) {
                    bool border = y < EDGE || y >= rr.height - EDGE || x < EDGE || x >= rr.width - EDGE;
                    if (border && atlas.alpha(rr.x + x, rr.y + y))
                        inked++;
                }
            EXPECT_EQ(inked, 0) << language_code(lang) << " run " << r;
        }
    }
}

// Catches button labels whose marks run into the piece count above them or down through
// the button's gold frame (the Hindi u-matra, the Thai marks above). Each label is placed
// as the dialog and the puzzle screen draw it, shrunk to its maximum width; letters are the
// atlas pixels of at least half white, ink any pixel with alpha.
TEST(ShippedTables, ButtonLabelsStayInsideTheirButtons)
{
    struct Button {
        int message;
        float y, max_width;
        float ink_top;       // the highest screen row the outlined ink may reach
        float letters_end;   // the row the letters must end above
    };
    const Button buttons[] = {
        {14, 536, 116, 538.5f, 561},  // below the count (its digits end at 537.5), frame 560-561
        {15, 589, 170, 580, 619},     // Cancel: frame 578-579 and 618-619
        {16, 699, 134, 690, 729},     // the puzzle buttons: frame 688-689 and 728-729
        {17, 699, 134, 690, 729},
        {18, 699, 134, 690, 729},
        {19, 699, 134, 690, 729},
        {20, 699, 134, 690, 729},
    };
    for (int lang = 0; lang < LANGUAGE_COUNT; lang++) {
        const LanguageText *t = language_text[lang];
        AtlasPixels atlas(lang);
        ASSERT_NE(atlas.pixels, nullptr);
        for (const Button &b : buttons) {
            const int16_t *list = &t->lists[t->variants[2 * b.message]];
            float width = 0;
            for (int i = 0; list[i]; i++)
                width += (t->runs[list[i] - 1].width - 16) * 0.5f;
            float s = std::min(1.0f, b.max_width / width);
            float baseline = b.y + (1 - s) * 9 + 20 * s;
            for (int i = 0; list[i]; i++) {
                const RunRect &rr = t->runs[list[i] - 1];
                int top = rr.height, letters_bottom = 0;
                for (int y = 0; y < rr.height; y++)
                    for (int x = 0; x < rr.width; x++) {
                        if (atlas.alpha(rr.x + x, rr.y + y))
                            top = std::min(top, y);
                        if (atlas.alpha(rr.x + x, rr.y + y) >= 128 && atlas.grey(rr.x + x, rr.y + y) >= 136)
                            letters_bottom = std::max(letters_bottom, y + 1);
                    }
                EXPECT_GE(baseline - (rr.baseline - top) * 0.5f * s, b.ink_top)
                    << language_code(lang) << " message " << b.message;
                EXPECT_LE(baseline + (letters_bottom - rr.baseline) * 0.5f * s, b.letters_end)
                    << language_code(lang) << " message " << b.message;
            }
        }
    }
}
