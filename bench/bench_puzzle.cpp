// bench_puzzle.cpp -- the cost of cutting a puzzle (decode, pieces, upload) and of one frame
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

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

struct Screen {
    SDL_Surface *surface = nullptr;
    SDL_Renderer *renderer = nullptr;
};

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
}
BENCHMARK(BM_PhotoDecode)->Unit(benchmark::kMillisecond);

#include <stb_image.h>
static void BM_StbDecode(benchmark::State &state)
{
    make_photo();
    for (auto _ : state) {
        int w, h, n;
        unsigned char *pixels = stbi_load_from_memory(photo_jpeg.data(), (int)photo_jpeg.size(), &w, &h, &n, 4);
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
    state.counters["kB"] = photo_jpeg.size() / 1000.0;
}
BENCHMARK(BM_StbDecode)->Unit(benchmark::kMillisecond);

// Outlines and piece images with the texture step failing at once (no renderer yet).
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
BENCHMARK(BM_PiecesWithoutUpload)->Arg(12)->Arg(24)->Arg(48)->Arg(96)->Arg(150)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
