// bench_sound.cpp -- how fast the mixer fills the audio device's buffers
#include <benchmark/benchmark.h>

#include <cstdint>

#include "sound/music.h"
#include "sound/sound_local.h"
#include "sound/synth.h"

// The busiest case the game can reach: the four-voice tune and all six effect slots
// sounding, with effects of both kinds restarted as they end. The "realtime" counter
// is seconds of sound made per second: the multiple of real time.
static void BM_AudioRenderFull(benchmark::State &state)
{
    static const int KEEP[EFFECT_SLOTS] = {9, 5, 8, 2, 4, 3};
    synth = Synth{};
    play_tune(4);
    int16_t buffer[1024];
    for (auto _ : state) {
        for (int s = 0; s < EFFECT_SLOTS; s++)
            if (!synth.slots[s].effect)
                play_effect(KEEP[s]);
        audio_render(buffer, 1024);
        benchmark::DoNotOptimize(buffer);
    }
    state.counters["realtime"] =
        benchmark::Counter((double)state.iterations() * 1024 / AUDIO_RATE, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AudioRenderFull);

// Each music tune alone, as heard on the map and during a puzzle.
static void BM_AudioRenderTune(benchmark::State &state)
{
    synth = Synth{};
    play_tune((int)state.range(0));
    int16_t buffer[1024];
    for (auto _ : state) {
        audio_render(buffer, 1024);
        benchmark::DoNotOptimize(buffer);
    }
    state.counters["realtime"] =
        benchmark::Counter((double)state.iterations() * 1024 / AUDIO_RATE, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AudioRenderTune)->DenseRange(0, 2);
