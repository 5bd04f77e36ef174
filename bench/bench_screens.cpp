// bench_screens.cpp -- one frame of the title and map screens in the software renderer, and
// the first map frame of a player who has done every place (it makes all 100 thumbnails).
//
// A frame is what the main loop does per frame without the ticks: draw_screen recorded, the
// frame shown (drawn where it changed since the frame before), and the flush that stands in
// for the present. Each benchmark changes its screen between frames the way playing does, so
// no frame is the one before it again. Photos that are not in the game yet are stood in for
// by one generated 960 x 640 JPEG.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "bench/bench_support.h"
#include "core/places.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/photo_cache.h"
#include "map/map.h"
#include "map/records.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_local.h"
#include "shell/loop.h"
#include "shell/shell_local.h"

static void frame(SDL_Renderer *renderer)
{
    frame_begin(FRAME_CLEARED);
    draw_screen();
    frame_show();
    SDL_RenderFlush(renderer);
}

// Every place done with a 150-piece time, so every marker is a thumbnail with five stars.
static void all_places_done()
{
    load_records(nullptr);
    for (int p = 0; p < PLACE_COUNT; p++)
        insert_record(p, 150, 20000 + 37 * p, "Vok");
}

// The cross-fade from photo 0 to photo 1, ticks 361 to 419 over and over: a new alpha for
// the photo fading in every frame, so every pixel is drawn again each time.
static void BM_TitleFrameCrossFade(benchmark::State &state)
{
    PhotoStandIns photos;
    Screen screen;
    load_records(nullptr);
    set_game_state(STATE_TITLE);
    set_frame_counter(400);
    frame(screen.renderer);  // both photos into the cache
    int tick = 0;
    for (auto _ : state) {
        set_frame_counter(361 + tick++ % 59);
        frame(screen.renderer);
    }
    state.SetLabel(photos.label());
}
BENCHMARK(BM_TitleFrameCrossFade)->Unit(benchmark::kMillisecond);

// All 100 places done, place 5's dialog open, the pointer going from the 150-piece button to
// the 96-piece one and back: the buttons light up and the best-time list changes each frame.
static void BM_MapFrameDialog(benchmark::State &state)
{
    PhotoStandIns photos;
    Screen screen;
    all_places_done();
    set_game_state(STATE_MAP);
    map_escape(27);
    map_pointer(0, (int)PLACES[5].marker_x, (int)PLACES[5].marker_y);
    map_pointer(1, (int)PLACES[5].marker_x, (int)PLACES[5].marker_y);
    map_pointer(0, 775, 527);
    frame(screen.renderer);  // thumbnails, map picture and the dialog photo made
    int step = 0;
    for (auto _ : state) {
        map_pointer(0, step++ % 2 ? 639 : 775, 527);
        frame(screen.renderer);
    }
    map_escape(27);
    load_records(nullptr);
    state.SetLabel(photos.label());
}
BENCHMARK(BM_MapFrameDialog)->Unit(benchmark::kMillisecond);

// The first map frame after the title screen: the map picture and 100 thumbnails are made.
static void BM_FirstMapFrame(benchmark::State &state)
{
    PhotoStandIns photos;
    all_places_done();
    map_escape(27);
    map_pointer(0, 0, 0);
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>();  // a new renderer: nothing made yet
        set_game_state(STATE_TITLE);
        set_frame_counter(0);
        frame(screen->renderer);
        set_game_state(STATE_MAP);
        state.ResumeTiming();
        frame(screen->renderer);
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
    load_records(nullptr);
    state.SetLabel(photos.label());
}
BENCHMARK(BM_FirstMapFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// A new 150-piece puzzle of place 0, every piece loose; the top piece is picked up.
static void puzzle_with_drag()
{
    srand(1);
    puzzle_generate(0, 150);
    set_game_state(STATE_PUZZLE);
    const Piece &top = puzzle.pieces[puzzle.z_order[puzzle.piece_count - 1]];
    int x = (int)(top.x + cell_width() / 2), y = (int)(top.y + cell_height() / 2);
    puzzle_mouse(0, x, y);
    puzzle_mouse(1, x, y);
}

// 150 loose pieces, one being dragged around in a small circle.
static void BM_PuzzleFrameDragging(benchmark::State &state)
{
    PhotoStandIns photos;
    Screen screen;
    puzzle_with_drag();
    if (puzzle.drag_group < 0) {
        state.SkipWithError("no piece under the pointer");
        return;
    }
    float cx = puzzle.drag_x, cy = puzzle.drag_y;
    frame(screen.renderer);  // the backdrop thumbnail into the photo cache
    int step = 0;
    for (auto _ : state) {
        step++;
        puzzle_mouse(0, (int)(cx + 30 * cosf(step * 0.1f)), (int)(cy + 30 * sinf(step * 0.1f)));
        frame(screen.renderer);
    }
    puzzle_mouse(2, (int)puzzle.drag_x, (int)puzzle.drag_y);
    puzzle_free();
    state.SetLabel(photos.label());
}
BENCHMARK(BM_PuzzleFrameDragging)->Unit(benchmark::kMillisecond);

// The first 6 s after the last piece: the picture fading in, the shine, the panel, Vok's
// leap and hops and the confetti, frame by frame with a tick between frames.
static void BM_PuzzleFrameCompletion(benchmark::State &state)
{
    PhotoStandIns photos;
    Screen screen;
    puzzle_with_drag();
    puzzle_mouse(2, (int)puzzle.drag_x, (int)puzzle.drag_y);
    for (int i = 0; i < puzzle.piece_count; i++) {
        Piece &p = puzzle.pieces[i];
        p.x = correct_x(p.col);
        p.y = correct_y(p.row);
        p.placed = 1;
        p.group = 0;
    }
    puzzle.placed_count = puzzle.piece_count;
    puzzle.finished = 1;
    puzzle.final_time = 54321;
    puzzle.timer = 0;
    frame(screen.renderer);
    for (auto _ : state) {
        frame(screen.renderer);
        puzzle_tick();
        if (puzzle.timer >= 360)
            puzzle.timer = 0;  // the confetti in the air stay
    }
    puzzle_free();
    state.SetLabel(photos.label());
}
BENCHMARK(BM_PuzzleFrameCompletion)->Unit(benchmark::kMillisecond);

// Each screen drawn whole, as after the window was uncovered or resized: the title during the
// cross-fade, the map with the dialog, the 150-piece puzzle. The argument picks the screen.
static void BM_FrameWhole(benchmark::State &state)
{
    PhotoStandIns photos;
    Screen screen;
    const char *names[] = {"title, cross-fade", "map, 100 done markers, dialog open", "puzzle, 150 loose pieces"};
    int which = (int)state.range(0);
    load_records(nullptr);
    if (which == 0) {
        set_game_state(STATE_TITLE);
        set_frame_counter(400);
    } else if (which == 1) {
        all_places_done();
        set_game_state(STATE_MAP);
        map_escape(27);
        map_pointer(0, (int)PLACES[5].marker_x, (int)PLACES[5].marker_y);
        map_pointer(1, (int)PLACES[5].marker_x, (int)PLACES[5].marker_y);
        map_pointer(0, 775, 527);
    } else {
        puzzle_with_drag();
    }
    frame(screen.renderer);
    for (auto _ : state) {
        frame_invalidate(FRAME_LOST_PIXELS);
        frame(screen.renderer);
    }
    if (which == 1) {
        map_escape(27);
        load_records(nullptr);
    }
    if (which == 2)
        puzzle_free();
    state.SetLabel(names[which]);
}
BENCHMARK(BM_FrameWhole)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The full-screen layers each screen must draw, alone, with the game's own textures: what
// they cost in SDL's software renderer bounds the frames above from below. The argument
// picks the layer.
static void BM_ScreenLayer(benchmark::State &state)
{
    PhotoStandIns photos;
    Screen screen;
    SDL_Renderer *r = screen.renderer;
    SDL_Rect slideshow = {-52, 0, 1104, 736}, all = {0, 0, 1000, 736};
    const char *names[] = {"title photo 1104 x 736",
                           "title photo 1104 x 736 at alpha 170",
                           "title bands and shade",
                           "map picture 1000 x 736",
                           "map dialog dim and panel",
                           "puzzle backdrop 60 x 40 to 1000 x 736",
                           "puzzle board and bars"};
    int layer = (int)state.range(0);
    srand(1);
    if (layer >= 5)
        puzzle_generate(0, 150);
    for (auto _ : state) {
        switch (layer) {
        case 0:
            SDL_RenderCopy(r, photo_texture(0), nullptr, &slideshow);
            break;
        case 1:
            SDL_SetTextureAlphaMod(photo_texture(1), 170);
            SDL_RenderCopy(r, photo_texture(1), nullptr, &slideshow);
            SDL_SetTextureAlphaMod(photo_texture(1), 255);
            break;
        case 2:
            for (int i = 0; i < 26; i++)
                fill_rect(0, 8 * i, 1000, 8, 0xbe1e140au - ((uint32_t)(7 * i) << 24));
            draw_band(290, 290);
            draw_band(600, 64);
            fill_rect(0, 702, 1000, 34, 0xaa1e140a);
            break;
        case 3:
            SDL_RenderCopy(r, map_texture(), nullptr, &all);
            break;
        case 4:
            fill_rect(0, 56, 1000, 680, 0x78000000);
            fill_rect(140, 96, 720, 540, 0xF064BEE6);
            fill_rect(144, 100, 712, 532, 0xFA281A10);
            break;
        case 5:
            SDL_SetTextureColorMod(photo_thumbnail(0), 60, 70, 60);
            SDL_RenderCopy(r, photo_thumbnail(0), nullptr, nullptr);
            SDL_SetTextureColorMod(photo_thumbnail(0), 255, 255, 255);
            break;
        case 6:
            fill_rect(0, 0, 1000, 56, 0xc81a120a);
            fill_rect(192, 96, 616, 416, 0xff285078);
            fill_rect(195, 99, 610, 410, 0xff64a0c8);
            fill_rect(200, 104, 600, 400, 0xff22241e);
            break;
        }
        SDL_RenderFlush(r);
    }
    if (layer >= 5)
        puzzle_free();
    state.SetLabel(names[layer]);
}
BENCHMARK(BM_ScreenLayer)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
