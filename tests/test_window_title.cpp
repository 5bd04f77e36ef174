// test_window_title.cpp -- the marquee text, its width estimate and the scrolling title
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "shell/window_title.h"
#include "text/language.h"
#include "text/text_tables.h"

static uint32_t fake_now;
static int fake_width = 1400;
static uint32_t fake_clock() { return fake_now; }
static int fake_window_width(SDL_Window *) { return fake_width; }

// A hidden window on SDL's dummy video driver, with the clock and width under test control.
struct TitleWindow {
    SDL_Window *window = nullptr;
    TitleWindow()
    {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("x", 0, 0, 1000, 736, SDL_WINDOW_HIDDEN);
        window_title_set_sources(fake_clock, fake_window_width);
        fake_now = 1000;
        fake_width = 1400;
    }
    ~TitleWindow()
    {
        window_title_set_sources(nullptr, nullptr);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        set_language(LANGUAGE_ENGLISH);
    }
    std::string title() const { return SDL_GetWindowTitle(window); }
};

// Catches a width rule that miscounts a byte pattern.
TEST(Marquee, WidthRulePerBytePattern)
{
    struct Case {
        const char *text;
        int width;
    } cases[] = {
        {"", 0},
        {"abc", 24},
        {"\xE4\xB8\xAD", 16},          // U+4E2D
        {"\xE0\xB8\x81", 9},           // U+0E01 Thai
        {"\xD0\x96", 9},               // Cyrillic
        {"\xC3\x98", 9},               // Ø
        {"\xC1\xBF", 8},               // overlong two-byte form
        {"\xE0\x81\xBF", 8},           // overlong three-byte form
        {"\xE2\xB9\xBF", 9},           // U+2E7F, the last code point counted 9
        {"\xE2\xBA\x80", 16},          // U+2E80
        {"\xF0\x9F\x98\x80", 16},      // emoji
        {"\x80", 8},                   // stray byte
        {"\xE4\xB8", 16},              // a cut three-byte sequence: two stray bytes
    };
    for (const Case &c : cases)
        EXPECT_EQ(marquee_width(c.text), c.width) << c.text;
}

// Catches a marquee assembled in the wrong order or without the language's own name.
TEST(Marquee, BuiltFromTheMessages)
{
    set_language(LANGUAGE_ENGLISH);
    build_marquee();
    std::string expected = std::string(message_text(0)) + " – " + message_text(2) + "   •   " + message_text(5) +
                           "   •   " + message_text(7) + "   •   L: language – English";
    EXPECT_EQ(marquee_text(), expected);
    set_language(LANGUAGE_DANISH);
    build_marquee();
    EXPECT_NE(std::string(marquee_text()).find("L: sprog – Dansk"), std::string::npos);
    set_language(LANGUAGE_ENGLISH);
}

static int chars_of(const std::string &s)
{
    int n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// A language whose marquee is 100 Latin characters, estimated 800 pixels wide.
struct ShortTexts {
    LanguageText text = {};
    const LanguageText *saved = language_text[LANGUAGE_ENGLISH];
    ShortTexts()
    {
        for (int n = 0; n < 32; n++)
            text.messages[n] = "";
        // 5 + " – " + 8 + 26 + 19 + 18 characters and three "   •   " separators: 100
        text.messages[0] = "Title";
        text.messages[2] = "Subtitle";
        text.messages[5] = "Drag all the pieces along!";
        text.messages[7] = "P: pause   M: music";
        text.messages[8] = "L: {1}";
        text.messages[3] = "Plainish Tongue";
        language_text[LANGUAGE_ENGLISH] = &text;
        set_language(LANGUAGE_ENGLISH);
    }
    ~ShortTexts() { language_text[LANGUAGE_ENGLISH] = saved; }
};

// Catches a title that scrolls although it fits, or is set again on every frame.
TEST(WindowTitle, WideWindowShowsTheWholeText)
{
    TitleWindow w;
    ShortTexts texts;
    fake_width = 1400;  // 1230 pixels for the text
    build_marquee();
    ASSERT_EQ(chars_of(marquee_text()), 100);
    ASSERT_EQ(marquee_width(marquee_text()), 100 * 8 + 4 * (9 - 8));  // the dash and bullets count 9
    update_window_title(w.window, 1);
    EXPECT_EQ(w.title(), marquee_text());
    SDL_SetWindowTitle(w.window, "changed elsewhere");
    fake_now += 500;
    update_window_title(w.window, 0);  // the whole text is already shown: nothing to do
    EXPECT_EQ(w.title(), "changed elsewhere");
    update_window_title(w.window, 1);  // a forced update sets it again
    EXPECT_EQ(w.title(), marquee_text());
}


// Catches scrolling that ignores the window width, the 170 ms step or the seamless wrap.
TEST(WindowTitle, NarrowWindowScrollsAndWraps)
{
    TitleWindow w;
    fake_width = 1000;  // 830 pixels for the text
    build_marquee();
    std::string marquee = marquee_text();
    ASSERT_GT(marquee_width(marquee.c_str()), 830);
    int length = chars_of(marquee);
    update_window_title(w.window, 1);
    std::string first = w.title();
    EXPECT_LE(marquee_width(first.c_str()), 830);
    EXPECT_GT(marquee_width(first.c_str()), 830 - 16);
    EXPECT_EQ(marquee.compare(0, first.size(), first), 0);  // from position 0
    fake_now += 169;
    update_window_title(w.window, 0);
    EXPECT_EQ(w.title(), first);  // too soon
    fake_now += 1;
    update_window_title(w.window, 0);
    std::string second = w.title();
    EXPECT_EQ(second.compare(0, first.size() - 1, first, 1, std::string::npos), 0);  // one character on
    for (int step = 2; step < length + 10; step++) {
        fake_now += 170;
        update_window_title(w.window, 0);
    }
    std::string last = w.title();  // position length + 9: the last of the ten blanks
    EXPECT_EQ(last[0], ' ');
    EXPECT_EQ(last.compare(1, 20, marquee, 0, 20), 0);
    fake_now += 170;
    update_window_title(w.window, 0);
    EXPECT_EQ(w.title(), first);  // after length + 10 steps it is back at the start
}

// Catches a language change that keeps the old scroll position.
TEST(WindowTitle, LanguageChangeRestartsAtTheBeginning)
{
    TitleWindow w;
    fake_width = 600;
    set_language(LANGUAGE_ENGLISH);
    build_marquee();
    for (int i = 0; i < 20; i++) {
        fake_now += 170;
        update_window_title(w.window, i == 0);
    }
    set_language(LANGUAGE_DANISH);
    build_marquee();
    update_window_title(w.window, 1);
    std::string danish = marquee_text();
    EXPECT_EQ(danish.compare(0, w.title().size(), w.title()), 0);
}

// Catches a window going from scrolling back to a whole title when it is made wider.
TEST(WindowTitle, ResizeSwitchesBetweenScrollingAndWhole)
{
    TitleWindow w;
    fake_width = 700;
    build_marquee();
    update_window_title(w.window, 1);
    EXPECT_NE(w.title(), marquee_text());
    fake_width = 4000;
    fake_now += 170;
    update_window_title(w.window, 0);
    EXPECT_EQ(w.title(), marquee_text());
}

// Catches a title changed while the window is full screen, or the scroll position lost
// across a spell in full screen.
TEST(WindowTitle, FullScreenHoldsTheTitle)
{
    TitleWindow w;
    fake_width = 700;
    build_marquee();
    update_window_title(w.window, 1);
    fake_now += 170;
    update_window_title(w.window, 0);
    std::string second = w.title();  // position 1
    ASSERT_EQ(SDL_SetWindowFullscreen(w.window, SDL_WINDOW_FULLSCREEN_DESKTOP), 0);
    ASSERT_TRUE(SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN);
    SDL_SetWindowTitle(w.window, "held");
    fake_now += 170;
    update_window_title(w.window, 1);
    fake_now += 170;
    update_window_title(w.window, 0);
    EXPECT_EQ(w.title(), "held");
    SDL_SetWindowFullscreen(w.window, 0);
    fake_now += 170;
    update_window_title(w.window, 0);  // position 2: one on from before full screen
    std::string third = w.title();
    EXPECT_EQ(third.compare(0, second.size() - 2, second, 1, second.size() - 2), 0) << second << "\n" << third;
}
