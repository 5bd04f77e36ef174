// test_gl_frames.cpp -- recorded frames in a GL renderer (Mesa's llvmpipe under Xvfb): copies
// cut to their visible texels, pieces from the atlas, partial redraws
//
// These run with a display only: ctest starts them under xvfb-run (GlFrames.UnderXvfb, with
// VOK_GL_REQUIRED set, where a missing GL renderer fails them); without one they are skipped.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "gfx/frame.h"
#include "gfx/images.h"
#include "map/records.h"
#include "shell/loop.h"
#include "shell/shell_local.h"
#include "tests/test_puzzle_support.h"

namespace {

struct GlScreen {
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    GlScreen()
    {
        if (!getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return;
        window = SDL_CreateWindow("gl frames", 0, 0, 1000, 736, 0);
        if (window)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (renderer) {
            SDL_RenderSetLogicalSize(renderer, 1000, 736);
            init_images(renderer);
        }
    }
    ~GlScreen()
    {
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // What the window shows, read from the X server.
    std::vector<uint32_t> shown()
    {
        std::vector<uint32_t> out(1000 * 736, 0);
        SDL_SysWMinfo wm;
        SDL_VERSION(&wm.version);
        void *xlib = SDL_LoadObject("libX11.so.6");
        if (!xlib || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11)
            return out;
        typedef XImage *(*GetImage)(Display *, Drawable, int, int, unsigned, unsigned, unsigned long, int);
        typedef int (*Sync)(Display *, Bool);
        auto get_image = (GetImage)SDL_LoadFunction(xlib, "XGetImage");
        ((Sync)SDL_LoadFunction(xlib, "XSync"))(wm.info.x11.display, False);
        XImage *image = get_image(wm.info.x11.display, wm.info.x11.window, 0, 0, 1000, 736, ~0ul, ZPixmap);
        if (image && image->bits_per_pixel == 32) {
            for (int y = 0; y < 736; y++)  // the window has no alpha: opaque, as every frame is
                for (int x = 0; x < 1000; x++)
                    out[(size_t)y * 1000 + x] =
                        *(const uint32_t *)(image->data + (size_t)y * image->bytes_per_line + 4 * x) | 0xff000000u;
        }
        if (image)
            XDestroyImage(image);
        SDL_UnloadObject(xlib);
        return out;
    }
    std::vector<uint32_t> pixels()
    {
        std::vector<uint32_t> out(1000 * 736);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 4000);
        return out;
    }
};

#define NEED_GL(screen)                                                              \
    do {                                                                             \
        if (!(screen).renderer) {                                                    \
            if (getenv("VOK_GL_REQUIRED"))                                           \
                FAIL() << "no GL renderer: " << SDL_GetError();                      \
            GTEST_SKIP() << "no display with a GL renderer";                         \
        }                                                                            \
    } while (0)

struct Difference {
    int pixels = 0, most = 0;
};
Difference difference(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b)
{
    Difference d;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i] != b[i]) {
            d.pixels++;
            for (int s = 0; s < 32; s += 8) {
                int v = abs((int)((a[i] >> s) & 255) - (int)((b[i] >> s) & 255));
                d.most = v > d.most ? v : d.most;
            }
        }
    return d;
}

// The screen drawn at once, every copy whole, as the reference.
std::vector<uint32_t> drawn_at_once(GlScreen &s)
{
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    draw_screen();
    return s.pixels();
}

std::vector<uint32_t> recorded_whole(GlScreen &s)
{
    frame_invalidate(FRAME_LOST_PIXELS);
    frame_begin(FRAME_CLEARED);
    draw_screen();
    frame_show();
    return s.pixels();
}

}  // namespace

// Catches copies cut to a wrong part in the GL renderer (texels of a piece, sprite or glyph
// left out, or drawn at a shifted place), which would show as differences of many levels
// against the same screen drawn with every copy whole; and partial redraws that differ from
// the whole frame (a seam where a rectangle was drawn again). Cutting moves the rounding of
// texture coordinates only: a level or two in a few pixels.
TEST(GlFrames, CutCopiesAndPartialRedraws)
{
    GlScreen s;
    NEED_GL(s);
    load_records(nullptr);
    struct Case {
        const char *what;
        int state;
    } cases[] = {{"title", STATE_TITLE}, {"puzzle", STATE_PUZZLE}};
    for (const Case &c : cases) {
        if (c.state == STATE_PUZZLE) {
            generate_test_puzzle(150, 5, 0, opaque_test_photo_pixels());
            set_pause_flag(0);
        }
        set_game_state(c.state);
        std::vector<uint32_t> reference = drawn_at_once(s);
        std::vector<uint32_t> whole = recorded_whole(s);
        Difference d = difference(reference, whole);
        printf("%s: %d pixels differ from the copies drawn whole, by at most %d\n", c.what, d.pixels, d.most);
        EXPECT_LE(d.most, 2) << c.what;
        EXPECT_LT(d.pixels, 1000 * 736 / 200) << c.what << ": " << d.pixels << " pixels differ";
        // Frames after it, drawn where they changed, end as the same frame drawn whole.
        for (int k = 0; k < 20; k++) {
            if (c.state == STATE_PUZZLE)
                puzzle_tick();
            else
                set_frame_counter(380 + k);  // in the cross-fade
            frame_begin(FRAME_CLEARED);
            draw_screen();
            frame_show();
        }
        std::vector<uint32_t> partly = s.pixels();
        EXPECT_EQ(difference(partly, recorded_whole(s)).pixels, 0) << c.what;
    }
    puzzle_free();
}
