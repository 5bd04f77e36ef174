// bench_screens.cpp -- one frame of the title and map screens in the software renderer, and
// the first map frame of a player who has done every place (it makes all 100 thumbnails).
//
// A frame is what the main loop does per frame without the ticks: clear, draw_screen, and
// the flush that stands in for the present. Photos that are not in the game yet are stood in
// for by one generated 960 x 640 JPEG.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_support.h"
#include "map/map.h"
#include "map/places.h"
#include "map/records.h"
#include "puzzle/puzzle.h"
#include "shell/loop.h"

static void frame(SDL_Renderer *renderer)
{
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    draw_screen();
    SDL_RenderFlush(renderer);
}

// Every place done with a 150-piece time, so every marker is a thumbnail with five stars.
static void all_places_done()
{
    load_records(nullptr);
    for (int p = 0; p < PLACE_COUNT; p++)
        insert_record(p, 150, 20000 + 37 * p, "Vok");
}

// Tick 400 of the slideshow: photo 0 with photo 1 fading in over it at alpha 170.
static void BM_TitleFrameCrossFade(benchmark::State &state)
{
    PhotoStandIns photos;
    Screen screen;
    load_records(nullptr);
    set_game_state(STATE_TITLE);
    set_frame_counter(400);
    frame(screen.renderer);  // both photos into the cache
    for (auto _ : state)
        frame(screen.renderer);
    state.SetLabel(photos.label());
}
BENCHMARK(BM_TitleFrameCrossFade)->Unit(benchmark::kMillisecond);

// All 100 places done, the pointer on the 150-piece button of place 5's open dialog.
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
    for (auto _ : state)
        frame(screen.renderer);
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
