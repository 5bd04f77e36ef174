// bench_gfx.cpp -- cost of a photo cache miss (decode + photo and thumbnail textures), of the
// first title frame and of making each start-up texture. Embedded pictures that are still missing are stood in for by
// generated ones of the game's own sizes and encodings.
#include <benchmark/benchmark.h>

#include <stb_image.h>

#include <cstdlib>
#include <cstring>

#include "gfx/photo_cache.h"
#include "map/title_screen.h"
#include "tests/gfx_fixtures.h"

// Smooth colour fields with a little noise, so the encoders work about as hard as on real art.
static Picture busy_picture(int w, int h, unsigned seed)
{
    Picture p(w, h);
    srand(seed);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            unsigned char *px = p.at(x, y);
            px[0] = (unsigned char)((x * 255 / w + rand() % 24) & 0xff);
            px[1] = (unsigned char)((y * 255 / h + rand() % 24) & 0xff);
            px[2] = (unsigned char)(((x + y) / 4 + rand() % 24) & 0xff);
            px[3] = 255;
        }
    return p;
}

static bool asset_decodes(const AssetBytes &a)
{
    int w, h, n;
    return a.size > 0 && stbi_info_from_memory(a.data, (int)a.size, &w, &h, &n);
}

static void BM_PhotoCacheMiss(benchmark::State &state)
{
    static std::string jpeg = encode_jpeg(busy_picture(960, 640, 1), 90);  // 2 x 2 subsampled
    AssetBytes saved[100];
    memcpy(saved, asset_photo, sizeof saved);
    bool real = true;
    for (int i = 0; i < 100; i++)
        if (!asset_decodes(asset_photo[i])) {
            asset_photo[i] = AssetBytes{(const unsigned char *)jpeg.data(), (uint32_t)jpeg.size()};
            real = false;
        }
    Screen screen;
    int place = 0;
    for (auto _ : state) {
        photo_cache_lookup(place);  // 100 places through three slots: every lookup misses
        place = (place + 1) % 100;
    }
    state.SetLabel(real ? "game photos" : "generated 960 x 640 JPEG");
    memcpy(asset_photo, saved, sizeof saved);
}
BENCHMARK(BM_PhotoCacheMiss)->Unit(benchmark::kMillisecond);

// The first title frame of a new game: the title's pictures decoded on the workers side by
// side, their textures made, the frame drawn into the software renderer and flushed. The
// game asks for the decodes before SDL, the window and the renderer start, which takes it
// 100 ms and more; here the frame is drawn at once and waits for them (`waited`, pictures
// found still decoding). Wall time.
static void BM_FirstTitleFrame(benchmark::State &state)
{
    int waits_before, waits_after;
    double ms_before, ms_after;
    image_wait_totals(&waits_before, &ms_before);
    for (auto _ : state) {
        state.PauseTiming();
        SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer *renderer = SDL_CreateSoftwareRenderer(surface);
        state.ResumeTiming();
        init_images(renderer);     // forgets the textures of the iteration before
        title_screen_prefetch(0);  // in the game, before SDL starts
        draw_title_screen(0);
        SDL_RenderFlush(renderer);
        state.PauseTiming();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        state.ResumeTiming();
    }
    image_wait_totals(&waits_after, &ms_after);
    state.counters["waited"] = benchmark::Counter(waits_after - waits_before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstTitleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// One picture decoded and uploaded; the argument is its ASSET_IMAGE_* number. Skipped while
// the picture is still missing.
static void BM_TextureFromImage(benchmark::State &state)
{
    const AssetBytes &a = asset_image[state.range(0)];
    if (!asset_decodes(a)) {
        state.SkipWithError("picture not in the game yet");
        return;
    }
    Screen screen;
    for (auto _ : state)
        SDL_DestroyTexture(texture_from_image(a.data, a.size));
}
BENCHMARK(BM_TextureFromImage)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
