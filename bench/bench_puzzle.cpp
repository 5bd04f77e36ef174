// bench_puzzle.cpp -- the cost of cutting a puzzle (decode, pieces, upload) and of one frame
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include "gfx/frame.h"
#include "assets/embedded.h"
#include "gfx/images.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_local.h"

// A photograph-like 960 x 640 picture (smooth colour fields with fine detail), as a
// baseline JPEG with 2 x 2 chroma subsampling, standing in for the place photos.
static std::vector<unsigned char> photo_pixels, photo_jpeg;

static void make_photo()
{
    if (!photo_pixels.empty())
        return;
    photo_pixels.resize(960 * 640 * 4);
    unsigned seed = 12345;
    for (int y = 0; y < 640; y++)
        for (int x = 0; x < 960; x++) {
            seed = seed * 1103515245u + 12345u;
            int noise = (int)((seed >> 16) & 31) - 16;
            unsigned char *p = &photo_pixels[((size_t)y * 960 + x) * 4];
            p[0] = (unsigned char)std::max(0, std::min(255, (int)(128 + 100 * sinf(x * 0.013f + y * 0.007f)) + noise));
            p[1] = (unsigned char)std::max(0, std::min(255, (int)(120 + 90 * sinf(y * 0.021f)) + noise));
            p[2] = (unsigned char)std::max(0, std::min(255, (int)(110 + 80 * cosf(x * 0.009f - y * 0.015f)) + noise));
            p[3] = 255;
        }
    stbi_write_jpg_to_func(
        [](void *context, void *data, int size) {
            auto *out = (std::vector<unsigned char> *)context;
            out->insert(out->end(), (unsigned char *)data, (unsigned char *)data + size);
        },
        &photo_jpeg, 960, 640, 4, photo_pixels.data(), 90);
}

namespace {  // the benchmarks' one lazily made screen; not the tests' Screen
struct Screen {
    SDL_Surface *surface = nullptr;
    SDL_Renderer *renderer = nullptr;
};
}  // namespace

static Screen &screen()
{
    static Screen s;
    if (!s.surface) {
        s.surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_ARGB8888);
        s.renderer = SDL_CreateSoftwareRenderer(s.surface);
        init_images(s.renderer);
    }
    return s;
}

static void BM_PhotoDecode(benchmark::State &state)
{
    make_photo();
    AssetBytes saved = asset_photo[0];
    asset_photo[0] = {photo_jpeg.data(), (uint32_t)photo_jpeg.size()};
    for (auto _ : state) {
        unsigned char *pixels = decode_photo(0);
        benchmark::DoNotOptimize(pixels);
        free(pixels);
    }
    asset_photo[0] = saved;
    state.counters["jpeg_kB"] = (double)photo_jpeg.size() / 1000.0;
}

// Outlines and piece images alone (on several threads; wall time): runs before any
// renderer exists, so every texture request fails at once.
static void BM_PiecesWithoutUpload(benchmark::State &state)
{
    make_photo();
    int count = (int)state.range(0);
    puzzle_set_test_photo(photo_pixels.data());
    for (auto _ : state) {
        srand(1);
        puzzle_generate(0, count);
    }
    puzzle_set_test_photo(nullptr);
    puzzle_free();
}

// The uploads of one generation: the picture and the piece images into the atlas.
static void BM_TextureUpload(benchmark::State &state)
{
    screen();
    int count = (int)state.range(0);
    srand(1);
    puzzle_generate(0, count);
    int w = puzzle.pieces[0].image_width, h = puzzle.pieces[0].image_height, columns = puzzle.columns;
    int rows = puzzle.rows, step_x, step_y;
    puzzle_free();
    atlas_steps(w, h, &step_x, &step_y);
    std::vector<unsigned char> piece((size_t)(w + 2) * (h + 2) * 4, 200), picture(960 * 640 * 4, 100);
    for (auto _ : state) {
        SDL_Texture *photo = texture_from_pixels(picture.data(), 960, 640);
        SDL_Texture *atlas = texture_for_parts(columns * step_x, rows * step_y);
        for (int i = 0; i < count; i++)
            texture_put_part(atlas, i % columns * step_x, i / columns * step_y, w, h, piece.data());
        state.PauseTiming();
        texture_destroy(photo);
        texture_destroy(atlas);
        state.ResumeTiming();
    }
}

// The whole of puzzle_generate with nothing decoded ahead: decode, pieces, uploads. Wall
// time, as the pieces are cut on several threads.
static void BM_Generate(benchmark::State &state)
{
    make_photo();
    screen();
    int count = (int)state.range(0);
    AssetBytes saved = asset_photo[0];
    asset_photo[0] = {photo_jpeg.data(), (uint32_t)photo_jpeg.size()};
    for (auto _ : state) {
        srand(1);
        puzzle_generate(0, count);
    }
    asset_photo[0] = saved;
    puzzle_free();
}

// The work of the frame that shows a new puzzle, as the game does it on arrival: the photo
// was decoded on a worker while Vok walked (here 50 ms), and its place's photo is in the
// photo cache from the dialog; the outlines, the pieces cut on the workers and the main
// thread, the uploads. Wall time. `waited` counts the generations that found the decode
// still running.
static void BM_ArrivalGenerate(benchmark::State &state)
{
    make_photo();
    screen();
    int count = (int)state.range(0);
    AssetBytes saved = asset_photo[0];
    asset_photo[0] = {photo_jpeg.data(), (uint32_t)photo_jpeg.size()};
    int waits_before, waits_after;
    double ms_before, ms_after;
    image_wait_totals(&waits_before, &ms_before);
    for (auto _ : state) {
        state.PauseTiming();
        prefetch_photo(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        srand(1);
        state.ResumeTiming();
        puzzle_generate(0, count);
    }
    image_wait_totals(&waits_after, &ms_after);
    state.counters["waited"] = waits_after - waits_before;
    asset_photo[0] = saved;
    puzzle_free();
}

// One frame of a 150-piece puzzle in the software renderer, with the picture shown faintly,
// a tick after the one before: what the game draws of a puzzle nobody touches.
static void BM_DrawFrame150(benchmark::State &state)
{
    make_photo();
    Screen &s = screen();
    puzzle_set_test_photo(photo_pixels.data());
    srand(1);
    puzzle_generate(0, 150);
    puzzle_set_test_photo(nullptr);
    for (int i = 0; i < 150; i += 3) {  // a third laid on the board
        puzzle.pieces[i].placed = 1;
        puzzle.pieces[i].x = correct_x(puzzle.pieces[i].col);
        puzzle.pieces[i].y = correct_y(puzzle.pieces[i].row);
    }
    puzzle.placed_count = 50;
    puzzle.show_picture = 1;
    for (auto _ : state) {
        frame_begin(FRAME_CLEARED);
        puzzle_draw();
        frame_show();
        SDL_RenderFlush(s.renderer);
        puzzle_tick();
    }
    puzzle_free();
}

BENCHMARK(BM_PhotoDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PiecesWithoutUpload)->Arg(12)->Arg(24)->Arg(48)->Arg(96)->Arg(150)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TextureUpload)->Arg(12)->Arg(24)->Arg(48)->Arg(96)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate)->Arg(12)->Arg(24)->Arg(48)->Arg(96)->Arg(150)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArrivalGenerate)->Arg(12)->Arg(150)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawFrame150)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
