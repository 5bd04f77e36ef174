// window_title.cpp -- the scrolling window title in the current language

#include "shell/window_title.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "text/language.h"

// Builds one long line of text from the current language's messages and shows it as the window
// title, scrolling it like a ticker when it is wider than the title bar. build_marquee must run
// first and again after a language change; update_window_title is then called repeatedly and
// decides from the clock and the window width whether anything changes. Widths are estimates taken
// from UTF-8 lead bytes, since no font is consulted. All state sits in one static struct without a
// lock. Each changed title goes out through set_window_title, first by SDL and then, under X11, as
// window properties.
constexpr uint32_t STEP_MS = 170;   // one character further on per step while scrolling
constexpr int TITLE_BAR_RESERVE = 170;  // pixels of the title bar taken by its buttons
// The copy loop tests this before adding a character of at most 4 bytes, so the text ends at 1598
// bytes at most and its terminator still fits in 1600.
constexpr int MAX_TITLE_BYTES = 1594;

static uint32_t sdl_clock() { return SDL_GetTicks(); }

static int sdl_window_width(SDL_Window *window)
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return w;
}

static struct {
    char marquee[1600];
    int length;          // characters in marquee
    int scroll;          // first character shown while scrolling
    uint32_t last;       // clock of the last title change
    int scrolling = -1;  // 1 scrolling, 0 whole text shown, -1 set at the next update
    void *x11;           // libX11, once loaded
    uint32_t (*clock)() = sdl_clock;
    int (*window_width)(SDL_Window *) = sdl_window_width;
} title;

// The time of the last change is kept, so a new clock is measured against the old one's reading
// until build_marquee sets it to 0.
void window_title_set_sources(uint32_t (*clock)(), int (*window_width)(SDL_Window *))
{
    title.clock = clock ? clock : sdl_clock;
    title.window_width = window_width ? window_width : sdl_window_width;
}

const char *marquee_text() { return title.marquee; }

// ---- characters by their byte patterns ----

static int char_bytes(const unsigned char *s)
{
    // The tests for nonzero following bytes keep a character cut short by the terminator from
    // being stepped over past the end; its bytes then count one by one.
    if (s[0] < 0x80)
        return 1;
    if ((s[0] & 0xE0) == 0xC0 && s[1])
        return 2;
    if ((s[0] & 0xF0) == 0xE0 && s[1] && s[2])
        return 3;
    if ((s[0] & 0xF8) == 0xF0 && s[1] && s[2] && s[3])
        return 4;
    return 1;
}

static int char_width(const unsigned char *s, int bytes)
{
    if (bytes == 2)
        return s[0] == 0xC0 || s[0] == 0xC1 ? 8 : 9;
    if (bytes == 3) {
        // The third byte's six low bits are left out, as both limits fall between blocks of 64: E2
        // 80 93 (U+2013) gives 0x2000, hence 9 pixels.
        unsigned block = ((unsigned)(s[0] & 0x0F) << 12) | ((unsigned)(s[1] & 0x3F) << 6);
        if (block <= 0x7F)
            return 8;
        return block < 0x2E80 ? 9 : 16;  // East Asian scripts from U+2E80 on
    }
    if (bytes == 4)
        return 16;
    return 8;  // ASCII and stray bytes
}

int marquee_width(const char *text)
{
    int width = 0;
    for (const unsigned char *s = (const unsigned char *)text; *s;) {
        int n = char_bytes(s);
        width += char_width(s, n);
        s += n;
    }
    return width;
}

// ---- the marquee ----

void build_marquee()
{
    const char *keys = message_text(8);
    char key_line[200];
    const char *marker = strstr(keys, "{1}");
    if (marker)
        snprintf(key_line, sizeof key_line, "%.*s%s%s", (int)(marker - keys), keys, message_text(3), marker + 3);
    else
        snprintf(key_line, sizeof key_line, "%s", keys);
    snprintf(title.marquee, sizeof title.marquee, "%s – %s   •   %s   •   %s   •   %s", message_text(0),
             message_text(2), message_text(5), message_text(7), key_line);
    title.length = 0;
    for (const unsigned char *s = (const unsigned char *)title.marquee; *s; s += char_bytes(s))
        title.length++;
    title.scroll = 0;
    title.last = 0;
    title.scrolling = -1;
}

void update_window_title(SDL_Window *window, int force)
{
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)
        return;
    uint32_t now = title.clock();
    // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0xA0 is 176 ms, so
    // a step is due.
    if (!force && now - title.last < STEP_MS)
        return;
    int available = title.window_width(window) - TITLE_BAR_RESERVE;
    char shown[1600];
    const char *text = title.marquee;
    if (marquee_width(title.marquee) > available) {
        // Two copies and ten spaces let the view run off the end into the beginning; at most 1599
        // + 10 + 1599 bytes and the terminator fit in 3300.
        static char doubled[3300];
        snprintf(doubled, sizeof doubled, "%s          %s", title.marquee, title.marquee);
        const unsigned char *s = (const unsigned char *)doubled;
        for (int i = 0; i < title.scroll && *s; i++)
            s += char_bytes(s);
        int copied = 0, width = 0;
        while (*s && copied <= MAX_TITLE_BYTES) {
            int n = char_bytes(s);
            int w = char_width(s, n);
            if (width + w > available)
                break;
            memcpy(shown + copied, s, (size_t)n);
            copied += n;
            width += w;
            s += n;
        }
        shown[copied] = 0;
        text = shown;
        title.scrolling = 1;
        // the doubled text makes position length + 10 look like position 0
        title.scroll = title.scroll < title.length + 9 ? title.scroll + 1 : 0;
    } else {
        // Returning without touching the time of the last change lets the very next call notice a
        // window that has become too narrow.
        if (!force && title.scrolling == 0)
            return;
        title.scrolling = 0;
        title.scroll = 0;
    }
    title.last = now;
    set_window_title(window, text, message_text(0));
}

// ---- the title under X11 ----

typedef Atom (*InternAtomFn)(Display *, const char *, Bool);
typedef int (*ChangePropertyFn)(Display *, Window, Atom, Atom, int, int, const unsigned char *, int);
typedef int (*FlushFn)(Display *);

void set_window_title(SDL_Window *window, const char *text, const char *icon_title)
{
    SDL_SetWindowTitle(window, text);
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return;
    // X11 is loaded at run time so that the game has no link dependency on it
    if (!title.x11)
        title.x11 = dlopen("libX11.so.6", RTLD_LAZY);
    if (!title.x11)
        return;
    InternAtomFn intern = (InternAtomFn)dlsym(title.x11, "XInternAtom");
    ChangePropertyFn change = (ChangePropertyFn)dlsym(title.x11, "XChangeProperty");
    FlushFn flush = (FlushFn)dlsym(title.x11, "XFlush");
    if (!intern || !change || !flush)
        return;
    if (!icon_title)
        icon_title = text;
    Display *display = info.info.x11.display;
    Window xwindow = info.info.x11.window;
    Atom utf8 = intern(display, "UTF8_STRING", False);
    const char *names[4] = {"_NET_WM_NAME", "_NET_WM_ICON_NAME", "WM_NAME", "WM_ICON_NAME"};
    const char *values[4] = {text, icon_title, text, icon_title};
    // Format 8 makes the length a count of bytes, so strlen fits and the terminator is not sent.
    for (int i = 0; i < 4; i++)
        change(display, xwindow, intern(display, names[i], False), utf8, 8, PropModeReplace,
               (const unsigned char *)values[i], (int)strlen(values[i]));
    // Xlib only queues the property changes; without the flush they could wait for later traffic
    // on the connection.
    flush(display);
}
