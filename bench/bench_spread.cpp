// bench_spread.cpp -- the cost of laying the loose pieces out (S), and how much of the loose
// pieces lies hidden under others after generation, after Shuffle and after S
#include <benchmark/benchmark.h>

#include "puzzle/puzzle.h"
#include "tests/test_puzzle_support.h"

// spread_layout for a fresh puzzle, every piece loose.
static void BM_SpreadLayout(benchmark::State &state)
{
    generate_test_puzzle((int)state.range(0), 3, 44);
    static float x[MAX_PIECES], y[MAX_PIECES];
    static int z[MAX_PIECES];
    for (auto _ : state) {
        spread_layout(x, y, z);
        benchmark::DoNotOptimize(x);
    }
    puzzle_free();
}

// The same in a puzzle in play: a fifth of the pieces laid and 20 pairs joined.
static void BM_SpreadLayoutInPlay150(benchmark::State &state)
{
    generate_test_puzzle(150, 3, 44);
    for (int i = 0; i < 150; i += 5) {
        Piece *p = &puzzle.pieces[i];
        p->placed = 1;
        p->x = correct_x(p->col);
        p->y = correct_y(p->row);
    }
    for (int i = 1, pairs = 0; i + 1 < 150 && pairs < 20; i += 5)
        if (puzzle.pieces[i].col + 1 < puzzle.columns && !puzzle.pieces[i + 1].placed) {
            puzzle.pieces[i + 1].group = puzzle.pieces[i].group;
            puzzle.pieces[i + 1].x = puzzle.pieces[i].x + cell_width();
            puzzle.pieces[i + 1].y = puzzle.pieces[i].y;
            pairs++;
        }
    static float x[MAX_PIECES], y[MAX_PIECES];
    static int z[MAX_PIECES];
    for (auto _ : state) {
        spread_layout(x, y, z);
        benchmark::DoNotOptimize(x);
    }
    puzzle_free();
}

// The share of each loose piece's cell hidden under the pieces drawn over it (by their
// opaque texels; "cells": by their cells), averaged and at the most, in per cent, for a
// 150-piece puzzle of seed N: as generated, after Shuffle (R) and after S. The time is
// that of the measuring.
static void BM_CoveredShare150(benchmark::State &state)
{
    int seed = (int)state.range(0);
    struct Figures {
        double mean, most, cells_mean, cells_most;
    } figures[3] = {};
    for (auto _ : state) {
        generate_test_puzzle(150, (unsigned)seed, 10 * seed);
        for (int stage = 0; stage < 3; stage++) {
            if (stage == 1)
                puzzle_command(COMMAND_SHUFFLE);
            if (stage == 2) {
                puzzle_key('s');
                for (int t = 0; t < GLIDE_TICKS; t++)
                    puzzle_tick();
            }
            Figures f = {};
            for (int i = 0; i < 150; i++) {
                double image = covered_share(i, true), cells = covered_share(i, false);
                f.mean += image / 150;
                f.cells_mean += cells / 150;
                f.most = image > f.most ? image : f.most;
                f.cells_most = cells > f.cells_most ? cells : f.cells_most;
            }
            figures[stage] = f;
        }
    }
    static const char *STAGES[3] = {"generated", "shuffled", "spread"};
    for (int stage = 0; stage < 3; stage++) {
        std::string s = STAGES[stage];
        state.counters[s + "_mean_%"] = 100 * figures[stage].mean;
        state.counters[s + "_most_%"] = 100 * figures[stage].most;
        state.counters[s + "_cells_mean_%"] = 100 * figures[stage].cells_mean;
        state.counters[s + "_cells_most_%"] = 100 * figures[stage].cells_most;
    }
    puzzle_free();
}

BENCHMARK(BM_SpreadLayout)->Arg(12)->Arg(24)->Arg(48)->Arg(96)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpreadLayoutInPlay150)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoveredShare150)->DenseRange(1, 5)->Iterations(1)->Unit(benchmark::kMillisecond);
