// test_frame.cpp -- recorded frames: drawn only where they changed, pixel for pixel what
// drawing the same calls at once gives, on the primitives and on the game's own screens
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/places.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/images.h"
#include "map/map.h"
#include "map/map_local.h"
#include "map/records.h"
#include "shell/loop.h"
#include "shell/shell_local.h"
#include "tests/gfx_fixtures.h"
#include "tests/test_puzzle_support.h"
#include "text/glyphs.h"
#include "text/language.h"
#include "text/message_layout.h"

namespace {

std::vector<uint32_t> screen_pixels(const Screen &s)
{
    SDL_RenderFlush(s.renderer);
    const uint32_t *p = (const uint32_t *)s.surface->pixels;
    std::vector<uint32_t> out((size_t)s.surface->w * s.surface->h);
    for (int y = 0; y < s.surface->h; y++)
        memcpy(&out[(size_t)y * s.surface->w], p + (size_t)y * (s.surface->pitch / 4), (size_t)s.surface->w * 4);
    return out;
}

void put_pixels(Screen &s, const std::vector<uint32_t> &pixels)
{
    SDL_RenderFlush(s.renderer);
    uint32_t *p = (uint32_t *)s.surface->pixels;
    for (int y = 0; y < s.surface->h; y++)
        memcpy(p + (size_t)y * (s.surface->pitch / 4), &pixels[(size_t)y * s.surface->w], (size_t)s.surface->w * 4);
}

// Differing pixels, with the first one described in `first`.
int count_differences(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b, std::string *first)
{
    int n = 0;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i] != b[i] && n++ == 0) {
            char text[96];
            snprintf(text, sizeof text, "(%d, %d): %08x instead of %08x", (int)(i % 1000), (int)(i / 1000),
                     (unsigned)b[i], (unsigned)a[i]);
            *first = text;
        }
    return n;
}

// Draws `draw` twice on the screen: at once after a clear, which is the reference (the
// screen's pixels are put back afterwards), and then as a recorded frame shown over what the
// screen showed before. `keep` saves and restores state a drawing changes. Returns the
// recorded frame's differing pixels and the share of the screen it drew again, in per cent.
struct FrameCheck {
    int differences;
    int drawn_percent;
    bool drew;
    std::string first;
};
FrameCheck check_frame(Screen &s, const std::function<void()> &draw, const std::function<void(bool)> &keep = nullptr)
{
    std::vector<uint32_t> before = screen_pixels(s);
    if (keep)
        keep(true);
    s.clear(0xff000000);
    draw();
    std::vector<uint32_t> reference = screen_pixels(s);
    if (keep)
        keep(false);
    put_pixels(s, before);
    frame_begin(FRAME_CLEARED);
    draw();
    FrameCheck c;
    c.drew = frame_show();
    c.differences = count_differences(reference, screen_pixels(s), &c.first);
    ScreenRect rects[64];
    int n = frame_last_drawn(rects, 64);
    long area = 0;
    for (int k = 0; k < n && k < 64; k++)
        area += (long)rects[k].width * rects[k].height;
    c.drawn_percent = c.drew ? (int)(area * 100 / (1000 * 736)) : 0;
    return c;
}

// A 40 x 30 texture with a transparent border, a red left half and a green right half.
SDL_Texture *test_texture()
{
    Picture p(40, 30, 0x00000000);
    p.fill(4, 4, 16, 22, 0xff2020e0);
    p.fill(20, 4, 16, 22, 0xc020e020);
    return texture_from_pixels(p.rgba.data(), p.w, p.h);
}

}  // namespace

// Catches a recorded call that draws differently from the call made at once: a lost
// modulation or blend mode, a scaled copy stretched another way, a turned or mirrored
// sprite, a glow, a line, a clip, glyph and message text.
TEST(Frame, RecordedCallsDrawAsAtOnce)
{
    Screen s;
    SDL_Texture *t = test_texture();
    ASSERT_NE(t, nullptr);
    struct Case {
        const char *what;
        std::function<void()> draw;
    } cases[] = {
        {"fills and bands", [] {
             fill_rect(10, 10, 300, 200, 0x80ff8040);
             fill_rect(-20, 700, 1100, 100, 0xff102030);
             draw_band(290, 64);
         }},
        {"a texture scaled, modulated, faded, off the edge and 1:1", [t] {
             fill_rect(0, 0, 1000, 736, 0xff405060);
             draw_texture(t, nullptr, SDL_FRect{10.5f, 20.25f, 123.4f, 77.7f}, 0xc08040ffu);
             draw_texture(t, nullptr, SDL_FRect{-30, 700, 120, 90}, 0xffffffffu);
             SDL_Rect part = {8, 2, 20, 20};
             draw_texture(t, &part, SDL_FRect{500, 300, 20, 20}, 0x80ffffffu);
             draw_texture(t, &part, SDL_FRect{600, 300, 7, 45}, 0xff00ff00u);
         }},
        {"sprites plain, mirrored, turned, and glows", [] {
             fill_rect(0, 0, 1000, 736, 0xff605040);
             draw_sprite(0, 0, 255, 200.5f, 300.25f, 150);
             draw_sprite(5, 1, 200, 400, 300, 80);
             draw_sprite_rotated(3, 255, 600, 300, 230, 7.5f);
             draw_sprite_rotated(9, 128, 800, 300, 110, -9.0f);
             draw_glow(0x5a78dcff, 100, 600, 57);
             draw_glow(0xc08ce6ff, 110, 610, 88);
         }},
        {"lines, clipped and not", [] {
             fill_rect(0, 0, 1000, 736, 0xff302010);
             draw_line(0x80ffffff, 10, 10, 990, 700, 8);
             SDL_Rect clip = {200, 104, 600, 400};
             draw_clip(&clip);
             for (int k = 0; k < 6; k++)
                 draw_line(0x28ffffff, 300 + 10.0f * k - 120, 524, 300 + 10.0f * k + 60, 84, 8);
             draw_clip(nullptr);
             draw_line(0xff0000ff, 500, 500, 500, 500, 4);
         }},
        {"glyphs and messages", [] {
             fill_rect(0, 0, 1000, 736, 0xff203040);
             draw_text("Varnheim 12:34", 1, 0, 0xfff2ffff, 20, 14, 0.83f);
             draw_text("*", 0, 1, 0xff78e2ff, 300, 300, 1.0f);
             draw_text("0:59", 0, 2, 0xffffffff, 975, 18, 1.45f);
             draw_message(21, 680, 6, 0, 1, 0xffffece6, number_text(3), number_text(150));
             draw_message_fit(4, 500, 320, 0, 1, 0xff78deff, 300);
         }},
    };
    for (const Case &c : cases) {
        frame_invalidate(FRAME_LOST_PIXELS);
        FrameCheck r = check_frame(s, c.draw);
        EXPECT_TRUE(r.drew) << c.what;
        EXPECT_EQ(r.differences, 0) << c.what << ", first " << r.first;
    }
    SDL_DestroyTexture(t);
}

// Catches a frame drawn again when nothing changed, one not drawn when only a texture's
// content changed, and partial redraws that leave stale pixels or miss what a move uncovers.
TEST(Frame, OnlyWhatChangedIsDrawn)
{
    Screen s;
    SDL_Texture *a = test_texture(), *b = test_texture();
    ASSERT_NE(texture_serial(a), 0u);
    EXPECT_NE(texture_serial(a), texture_serial(b)) << "two textures with one content number";
    SDL_Texture *unknown = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    EXPECT_EQ(texture_serial(unknown), 0u);
    auto scene = [&](float x, SDL_Texture *on_top, int extra) {
        return [=] {
            draw_texture(map_texture(), nullptr, SDL_FRect{0, 0, 1000, 736}, 0xffffffffu);
            fill_rect(0, 0, 1000, 56, 0xc81a120a);
            for (int k = 0; k < extra; k++)
                fill_rect(100 + 30 * k, 400, 20, 20, 0xff3219a5);
            draw_sprite(0, 0, 255, x, 300, 150);
            draw_texture(on_top, nullptr, SDL_FRect{x - 20, 280, 80, 60}, 0xffffffffu);
            draw_text("Vok", 0, 1, 0xffffffff, 500, 600, 1.0f);
        };
    };
    struct Step {
        const char *what;
        float x;
        SDL_Texture *on_top;
        int extra;
        bool drawn;     // frame_show draws something
        int max_percent;  // of the screen drawn again, at most
    } steps[] = {
        {"the first frame", 300, a, 0, true, 100},
        {"the same frame", 300, a, 0, false, 0},
        {"the sprite a third of a pixel on", 300.33f, a, 0, true, 5},
        {"the sprite moved", 340, a, 0, true, 8},
        {"another texture of the same look", 340, b, 0, true, 2},
        {"commands added before the sprite", 340, b, 3, true, 2},
        {"and removed again", 340, b, 0, true, 2},
        {"a texture of unknown content", 340, unknown, 0, true, 2},
        {"and again: unknown content is never taken for the same", 340, unknown, 0, true, 2},
    };
    for (const Step &st : steps) {
        FrameCheck r = check_frame(s, scene(st.x, st.on_top, st.extra));
        EXPECT_EQ(r.drew, st.drawn) << st.what;
        EXPECT_EQ(r.differences, 0) << st.what << ", first " << r.first;
        EXPECT_LE(r.drawn_percent, st.max_percent) << st.what;
    }
    // Invalidated, the same frame is drawn again, whole.
    frame_invalidate(FRAME_LOST_PIXELS);
    FrameCheck r = check_frame(s, scene(340, unknown, 0));
    EXPECT_TRUE(r.drew);
    EXPECT_EQ(r.drawn_percent, 100);
    EXPECT_EQ(r.differences, 0) << r.first;
    SDL_DestroyTexture(a);
    SDL_DestroyTexture(b);
    SDL_DestroyTexture(unknown);
}

// Catches a change under an opaque picture drawn later that is drawn again there anyway, and
// one under a picture that is faded, or transparent at its edges, that is left out.
TEST(Frame, WhatLaterPicturesHideIsNotDrawnAgain)
{
    Screen s;
    Picture cover(200, 200, 0xff30a040);  // opaque, but for a transparent border of 10
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 200; x++)
            if (x < 10 || y < 10 || x >= 190 || y >= 190)
                cover.at(x, y)[3] = 0;
    SDL_Texture *opaque = texture_from_pixels(cover.rgba.data(), cover.w, cover.h);
    ASSERT_NE(opaque, nullptr);
    auto scene = [&](float x, uint32_t cover_modulation) {
        return [=] {
            fill_rect(0, 0, 1000, 736, 0xff203040);
            draw_sprite(0, 0, 255, x, 300, 150);  // under the cover's middle
            draw_texture(opaque, nullptr, SDL_FRect{380, 200, 240, 200}, cover_modulation);
        };
    };
    struct Step {
        const char *what;
        float x;
        uint32_t modulation;
        int max_percent;
    } steps[] = {
        {"the first frame", 500, 0xffffffffu, 100},
        {"the sprite moves under the opaque middle", 503, 0xffffffffu, 1},
        {"and on under its transparent border", 420, 0xffffffffu, 4},
        {"the cover faded", 420, 0xc0ffffffu, 10},
        {"the sprite moves under the faded cover", 440, 0xc0ffffffu, 10},
    };
    for (const Step &st : steps) {
        FrameCheck r = check_frame(s, scene(st.x, st.modulation));
        EXPECT_EQ(r.differences, 0) << st.what << ", first " << r.first;
        EXPECT_LE(r.drawn_percent, st.max_percent) << st.what;
    }
    SDL_DestroyTexture(opaque);
}

// Catches a picture drawn over the screen (the picture modes) that is cleared first, or
// taken as the base of a partial redraw.
TEST(Frame, DrawnOverTheScreen)
{
    Screen s;
    s.clear(0xff0000ff);
    frame_begin(FRAME_OVER);
    fill_rect(0, 0, 10, 10, 0xff00ff00);
    EXPECT_TRUE(frame_show());
    EXPECT_EQ(s.pixel(5, 5), 0xff00ff00u);
    EXPECT_EQ(s.pixel(500, 500), 0xff0000ffu) << "the screen was cleared under the picture";
    frame_begin(FRAME_CLEARED);
    fill_rect(0, 0, 10, 10, 0xff00ff00);
    EXPECT_TRUE(frame_show());
    EXPECT_EQ(s.pixel(500, 500), 0xff000000u) << "a partial redraw over a picture drawn over the screen";
}

// Catches a loop that sleeps past the next tick, spins while nothing is due, or draws a
// waiting frame before the display is ready for it.
TEST(Frame, LoopSleepsUntilTheNextTickOrFrame)
{
    const double tick = 1.0 / 60, refresh = 1.0 / 60;
    struct Case {
        double accumulated, since_frame, period;
        bool waiting;
        double sleep;
    } cases[] = {
        {0, 0, refresh, false, tick},            // just ran a tick: a whole tick to wait
        {0.01, 0, refresh, false, tick - 0.01},  // part of the way there
        {tick, 0, refresh, false, 0},            // a tick is due now
        {0.25, 0, refresh, false, 0},            // a stall: ticks to catch up
        {0, 0, refresh, true, 0.9 * refresh},    // a frame waits: until the display is ready for it
        {0, 0.9 * refresh, refresh, true, 0},    // ready now
        {0, 0.004, 1.0 / 144, true, 0.9 / 144 - 0.004},  // a faster display is ready before the tick
        {0, 0, 1.0 / 30, true, tick},            // a slower display: the tick comes first
    };
    for (const Case &c : cases)
        EXPECT_NEAR(loop_sleep_seconds(c.accumulated, c.since_frame, c.period, c.waiting), c.sleep, 1e-9)
            << c.accumulated << " " << c.since_frame << " " << c.period << " " << c.waiting;
}

// ---- the game's screens, frame after frame ----

namespace {

// Runs the frames in order, each recorded and shown over the one before it, and checks each
// against the same frame drawn at once. Returns how many were drawn only in part.
int check_screen_frames(Screen &s, int count, const std::function<void(int)> &step, const std::function<void(bool)> &keep,
                        const char *what)
{
    int partial = 0;
    for (int k = 0; k < count; k++) {
        step(k);
        FrameCheck r = check_frame(s, [] { draw_screen(); }, keep);
        EXPECT_EQ(r.differences, 0) << what << ", frame " << k << ", first " << r.first;
        partial += r.drew && r.drawn_percent < 100;
    }
    return partial;
}

}  // namespace

// Catches cached or partly drawn title frames that differ from the title drawn at once:
// through a slide's cheering, blinking and cross-fade, the wrap from the last photo to the
// first, and a language change.
TEST(FrameScreens, TitleThroughASlideshowCycle)
{
    Screen s;
    load_records(nullptr);
    set_game_state(STATE_TITLE);
    int language = current_language();
    static const int ticks[] = {0,   1,   11,  12,  13,  29,  30,  31,  59,  60,  200, 359, 360, 361,
                                362, 380, 400, 418, 419, 420, 421, 431, 780, 781, 41999, 42000, 42001};
    const int n = (int)(sizeof ticks / sizeof ticks[0]);
    int partial = check_screen_frames(
        s, n + 2,
        [&](int k) {
            set_frame_counter(ticks[k < n ? k : n - 1]);
            if (k == n)
                set_language(LANGUAGE_DANISH);
            if (k == n + 1)
                set_language(21);  // Arabic, right to left
        },
        nullptr, "title");
    EXPECT_GE(partial, 6) << "the title is drawn whole every frame";
    set_language(language);
}

// Catches map frames that differ from the map drawn at once while the pointer hovers and the
// flags pulse, a dialog opens and its buttons light up, and Vok walks.
TEST(FrameScreens, MapWithAndWithoutTheDialog)
{
    Screen s;
    load_records(nullptr);
    for (int p : {0, 5, 12, 61})
        insert_record(p, 48, 3000 + p, "Ida");
    insert_record(5, 150, 9000, "Vok");
    map = MapState();
    set_game_state(STATE_MAP);
    int partial = check_screen_frames(
        s, 40,
        [](int k) {
            map_tick();
            if (k == 3)
                map_pointer(0, (int)PLACES[5].marker_x, (int)PLACES[5].marker_y);  // a label
            if (k == 6)
                map_pointer(0, 30, 120);  // no label again
            if (k == 9)
                map_pointer(1, (int)PLACES[5].marker_x, (int)PLACES[5].marker_y);  // the dialog
            if (k >= 10 && k < 20)
                map_pointer(0, 231 + 136 * (k % 5), 527);  // along the buttons
            if (k == 20)
                map_pointer(0, 500, 600);  // over Cancel
            if (k == 22)
                map_pointer(1, 500, 600);  // closed
            if (k == 25)
                map_start_walk(40, 12);  // Vok walks away
        },
        nullptr, "map");
    EXPECT_GT(partial, 20) << "the map is drawn whole every frame";
    load_records(nullptr);
}

// Catches puzzle frames that differ from the puzzle drawn at once while a piece is dragged,
// pieces land, the hint pulses, edges only and the picture are switched, and the finished
// picture fades in with Vok's leap and the confetti.
TEST(FrameScreens, PuzzleWhilePlaying)
{
    Screen s;
    load_records(nullptr);
    generate_test_puzzle(24, 3, 0, opaque_test_photo_pixels());
    set_game_state(STATE_PUZZLE);
    set_pause_flag(0);
    // Drawing the celebrating Vok throws confetti; the reference drawing puts them back.
    static PuzzleState saved;
    auto keep = [](bool save) {
        if (save)
            saved = puzzle;
        else
            puzzle = saved;
    };
    const Piece &top = puzzle.pieces[puzzle.z_order[puzzle.piece_count - 1]];
    int px = (int)(top.x + cell_width() / 2), py = (int)(top.y + cell_height() / 2);
    int partial = check_screen_frames(
        s, 60,
        [&](int k) {
            puzzle_tick();
            if (k == 2)
                puzzle_mouse(1, px, py);
            if (k > 2 && k < 12)
                puzzle_mouse(0, px + 7 * k, py - 5 * k);
            if (k == 12)
                puzzle_mouse(2, px + 84, py - 60);
            if (k == 14)
                puzzle_key('t');  // a hint
            if (k == 20)
                puzzle_key('k');  // edges only
            if (k == 24)
                puzzle_key('b');  // the picture
            if (k == 30) {        // every piece laid: finished
                for (int i = 0; i < puzzle.piece_count; i++) {
                    Piece &p = puzzle.pieces[i];
                    p.x = correct_x(p.col);
                    p.y = correct_y(p.row);
                    p.placed = 1;
                    p.group = 0;
                }
                puzzle.placed_count = puzzle.piece_count;
                puzzle.finished = 1;
                puzzle.final_time = puzzle.timer;
                puzzle.timer = 0;
            }
            if (k > 30)
                for (int i = 0; i < 3; i++)
                    puzzle_tick();  // through the fade, the shine and the leap sooner
        },
        keep, "puzzle");
    EXPECT_GT(partial, 10) << "the puzzle is drawn whole every frame";
    puzzle_free();
}

// Catches an untouched puzzle drawn again every tick because Vok's breathing moves him by
// fractions of a pixel: only a whole pixel of his, a blink or the clock may show a new frame,
// and each still equals the puzzle drawn at once.
TEST(FrameScreens, UntouchedPuzzleDrawsWhenVokMovesAWholePixel)
{
    Screen s;
    load_records(nullptr);
    generate_test_puzzle(24, 3, 0, opaque_test_photo_pixels());
    set_game_state(STATE_PUZZLE);
    set_pause_flag(0);
    check_frame(s, [] { draw_screen(); });  // the first frame, drawn whole
    int drawn = 0;
    const int ticks = 189;  // three breaths
    for (int k = 0; k < ticks; k++) {
        puzzle_tick();
        FrameCheck r = check_frame(s, [] { draw_screen(); });
        EXPECT_EQ(r.differences, 0) << "tick " << k << ", first " << r.first;
        drawn += r.drew;
    }
    EXPECT_LE(drawn, ticks / 4) << "frames drawn of " << ticks;
    EXPECT_GE(drawn, 12) << "Vok no longer breathes";
    puzzle_free();
}

// Catches piece images that draw otherwise from the puzzle's atlas than from a texture of
// their own in the software renderer (a scaled copy reading a neighbour's texels or the ring,
// a part shifted by a texel), and atlas parts whose clear and opaque texels the recorder
// judges otherwise than those of a texture of their own, which changes what it draws again.
TEST(FrameScreens, PiecesFromTheAtlasDrawAsTexturesOfTheirOwn)
{
    Screen s;
    for (int count : {12, 24, 48, 96, 150}) {
        generate_test_puzzle(count, 9);
        int w = puzzle.pieces[0].image_width, h = puzzle.pieces[0].image_height;
        PieceBuffers buffers;
        piece_buffers_alloc(&buffers, w, h);
        for (int i : {0, count / 2 + 1, count - 1}) {  // a corner, one inside, the opposite corner
            const Piece &p = puzzle.pieces[i];
            ASSERT_EQ(p.texture, puzzle.atlas);
            Piece one = p;
            one.mask = nullptr;
            build_piece_image(&one, test_photo_pixels(), &buffers);
            free(one.mask);
            SDL_Texture *own = texture_from_pixels(buffers.colour, w, h);
            ASSERT_NE(own, nullptr);
            float sw = (float)w * BOARD_SCALE, sh = (float)h * BOARD_SCALE;
            // The puzzle's copies: a shadow, the piece, a faded one, and one lying over the first.
            auto scene = [&](bool atlas, float dx) {
                SDL_Rect part = {p.atlas_x, p.atlas_y, w, h};
                SDL_Texture *t = atlas ? puzzle.atlas : own;
                const SDL_Rect *src = atlas ? &part : nullptr;
                fill_rect(0, 0, 1000, 736, 0xff304050);
                draw_texture(t, src, SDL_FRect{300.3f + dx, 200.6f, sw, sh}, 0x5a000000u);
                draw_texture(t, src, SDL_FRect{297.8f + dx, 197.1f, sw, sh}, 0xffffffffu);
                draw_texture(t, src, SDL_FRect{600.45f, 410.2f, sw, sh}, 0x32ffffffu);
                draw_texture(t, src, SDL_FRect{297.8f + 0.4f * sw, 197.1f + 0.3f * sh, sw, sh}, 0xffffffffu);
            };
            std::vector<uint32_t> at_once[2], recorded[2];
            std::vector<ScreenRect> drawn[2];
            for (int atlas = 0; atlas < 2; atlas++) {
                s.clear(0xff000000);
                scene(atlas, 7.3f);
                at_once[atlas] = screen_pixels(s);
                frame_invalidate(FRAME_LOST_PIXELS);
                frame_begin(FRAME_CLEARED);
                scene(atlas, 0);
                frame_show();
                frame_begin(FRAME_CLEARED);
                scene(atlas, 7.3f);
                ASSERT_TRUE(frame_show());
                recorded[atlas] = screen_pixels(s);
                ScreenRect rects[64];
                int n = frame_last_drawn(rects, 64);
                drawn[atlas].assign(rects, rects + (n < 64 ? n : 64));
            }
            std::string first;
            EXPECT_EQ(count_differences(at_once[0], at_once[1], &first), 0) << count << " piece " << i << ": " << first;
            EXPECT_EQ(count_differences(recorded[0], recorded[1], &first), 0) << count << " piece " << i << ": " << first;
            EXPECT_EQ(count_differences(at_once[0], recorded[1], &first), 0) << count << " piece " << i << ": " << first;
            ASSERT_EQ(drawn[0].size(), drawn[1].size()) << count << " piece " << i;
            EXPECT_GT(drawn[1].size(), 0u);
            for (size_t k = 0; k < drawn[0].size(); k++) {
                EXPECT_EQ(drawn[0][k].x, drawn[1][k].x) << count << " piece " << i << " rectangle " << k;
                EXPECT_EQ(drawn[0][k].y, drawn[1][k].y);
                EXPECT_EQ(drawn[0][k].width, drawn[1][k].width);
                EXPECT_EQ(drawn[0][k].height, drawn[1][k].height);
            }
            long area = 0;
            for (const ScreenRect &r : drawn[1])
                area += (long)r.width * r.height;
            EXPECT_LT(area, 1000L * 736 / 2) << "drawn whole: the rectangles say nothing";
            SDL_DestroyTexture(own);
        }
        piece_buffers_free(&buffers);
    }
    puzzle_free();
}
