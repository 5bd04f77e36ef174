// bench_text.cpp -- cost of glyph lookup and measuring, of laying out and drawing a message,
// and of the first message drawn after a language change (the atlas decode)
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "gfx/images.h"
#include "text/glyphs.h"
#include "text/language.h"
#include "text/message_layout.h"
#include "text/text_local.h"

// A software screen of the game's logical size, as the headless modes draw on.
struct BenchScreen {
    SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer *renderer = SDL_CreateSoftwareRenderer(surface);
    BenchScreen() { init_images(renderer); }
    ~BenchScreen()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

static void BM_TextWidthPlaceName(benchmark::State &state)
{
    const char *name = "Skovhytten ved Østre Sø – Ærø";
    for (auto _ : state)
        benchmark::DoNotOptimize(text_width(name, 1));
}
BENCHMARK(BM_TextWidthPlaceName);

static void BM_LayoutProgress(benchmark::State &state)
{
    set_language(LANGUAGE_ENGLISH);
    const char *args[2] = {"37", "100"};
    MessageLayout layout;
    for (auto _ : state) {
        layout_message(&layout, 11, 0, args, 2);
        benchmark::DoNotOptimize(layout.width);
    }
}
BENCHMARK(BM_LayoutProgress);

// The title screen's texts, drawn once per frame.
static void BM_DrawTitleScreenTexts(benchmark::State &state)
{
    BenchScreen screen;
    set_language(LANGUAGE_ENGLISH);
    for (auto _ : state) {
        for (int n = 4; n <= 7; n++)
            draw_message_fit(n, 500, 320 + 34 * n, 0, 1, 0xffc8ecff, 940);
        draw_message(8, 500, 500, 0, 1, 0xffafbeff, message_ref_text(3));
        draw_message(11, 500, 536, 0, 1, 0xff78deff, number_text(12), number_text(100));
        draw_message(9, 500, 608, 1, 1, 0xff78deff);
        SDL_RenderFlush(screen.renderer);
    }
}
BENCHMARK(BM_DrawTitleScreenTexts)->Unit(benchmark::kMicrosecond);

// The L key: the next message decodes the new language's atlas.
static void BM_LanguageChangeAtlas(benchmark::State &state)
{
    BenchScreen screen;
    int language = 0;
    for (auto _ : state) {
        language = (language + 1) % LANGUAGE_COUNT;
        set_language(language);
        benchmark::DoNotOptimize(language_atlas_texture());
    }
    set_language(LANGUAGE_ENGLISH);
}
BENCHMARK(BM_LanguageChangeAtlas)->Unit(benchmark::kMillisecond);
