// bench_kept.cpp -- keeping a puzzle under way: what the main thread spends when it keeps a
// 150-piece puzzle (the copy and the hand-over to the writer thread), the writer's whole save
// (data lock, clean-up, re-reading and merging the file, writing, fsync and rename), and the
// lines of one puzzle written and read; and coming back to a kept puzzle against a new one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_support.h"
#include "core/kept_puzzles.h"
#include "puzzle/puzzle.h"
#include "tests/gfx_fixtures.h"

static KeptPuzzle puzzle_150()
{
    KeptPuzzle k;
    memset(&k, 0, sizeof k);
    k.place = 42;
    k.piece_count = 150;
    k.clock = 123456;
    unsigned seed = 7;
    for (int t = 0; t < kept_tab_count(150); t++) {
        seed = seed * 1103515245u + 12345u;
        k.tabs[t] = EdgeTab{(int)(seed & 0x7fffffff), (int)(seed >> 31), (int)((seed * 7u) & 0x7fffffff)};
    }
    for (int i = 0; i < 150; i++) {
        k.pieces[i] = KeptPiece{6.0f + 6.37f * (float)i, 512.0f + 0.91f * (float)(i % 50), i, 0};
        k.z_order[i] = (i * 7) % 150;
    }
    for (int i = 0; i < 40; i++)  // a quarter laid
        k.pieces[i] = KeptPiece{0, 0, i, 1};
    k.placed_count = 40;
    return k;
}

static std::string kept_file()
{
    char dir[] = "/tmp/vok-bench-XXXXXX";
    if (!mkdtemp(dir))
        return "";
    return std::string(dir) + "/igangvaerende.txt";
}

// The main thread's share: the record copied in and handed to the writer.
static void BM_KeepOnMainThread150(benchmark::State &state)
{
    std::string path = kept_file();
    kept_load(path.c_str());
    KeptPuzzle k = puzzle_150();
    for (auto _ : state) {
        k.clock++;
        kept_put(&k);
        kept_save();
        state.PauseTiming();
        kept_flush();
        state.ResumeTiming();
    }
    kept_reset();
}
BENCHMARK(BM_KeepOnMainThread150)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The writer's whole save, waited for.
static void BM_KeptSaveWhole150(benchmark::State &state)
{
    std::string path = kept_file();
    kept_load(path.c_str());
    KeptPuzzle k = puzzle_150();
    for (auto _ : state) {
        k.clock++;
        kept_put(&k);
        kept_save();
        kept_flush();
    }
    kept_reset();
}
BENCHMARK(BM_KeptSaveWhole150)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_KeptFormatAndRead150(benchmark::State &state)
{
    KeptPuzzle k = puzzle_150();
    static char text[16384];
    size_t n = 0;
    for (auto _ : state) {
        n = kept_format(&k, text, sizeof text);
        KeptPuzzle *table[KEPT_TABLE_SIZE] = {};
        benchmark::DoNotOptimize(kept_read_text(text, n, table));
        for (KeptPuzzle *e : table)
            free(e);
    }
    state.SetLabel(std::to_string(n) + " bytes");
}
BENCHMARK(BM_KeptFormatAndRead150)->Unit(benchmark::kMicrosecond);

// Coming back to a kept puzzle against starting a new one, as the game runs them: the photo
// decoded, the pieces cut (from the kept tabs, or from new draws) and uploaded.
struct BenchScreen {
    Screen screen;
    PhotoStandIns photos;
};

static void BM_GenerateNew(benchmark::State &state)
{
    static BenchScreen s;
    int count = (int)state.range(0);
    for (auto _ : state) {
        srand(1);
        puzzle_generate(0, count);
    }
    puzzle_free();
}
BENCHMARK(BM_GenerateNew)->Arg(12)->Arg(150)->Unit(benchmark::kMillisecond);

static void BM_RestoreKept(benchmark::State &state)
{
    static BenchScreen s;
    int count = (int)state.range(0);
    srand(1);
    puzzle_generate(0, count);
    KeptPuzzle k;
    puzzle_keep(&k);
    for (auto _ : state)
        puzzle_restore(&k);
    puzzle_free();
}
BENCHMARK(BM_RestoreKept)->Arg(12)->Arg(150)->Unit(benchmark::kMillisecond);
