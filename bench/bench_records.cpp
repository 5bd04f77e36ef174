// bench_records.cpp -- saving the results file of a player with every list full (2500
// records, 64 KB): the whole save (data lock, clean-up, re-reading and merging the file on
// disk, writing and renaming) against writing the same bytes alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/file_save.h"
#include "core/piece_counts.h"
#include "core/places.h"
#include "map/records.h"

static std::string full_results_file()
{
    char dir[] = "/tmp/vok-bench-XXXXXX";
    if (!mkdtemp(dir))
        return "";
    std::string path = std::string(dir) + "/resultater.txt";
    load_records(path.c_str());
    for (int p = 0; p < PLACE_COUNT; p++)
        for (int c = 0; c < PIECE_COUNT_CHOICES; c++)
            for (int k = 0; k < RECORD_ENTRIES; k++)
                insert_record(p, PIECE_COUNTS[c], 1000 + 17 * p + 5 * c + k, "Åse Marie");
    return path;
}

static void BM_SaveRecordsFull(benchmark::State &state)
{
    std::string path = full_results_file();
    for (auto _ : state)
        save_records();
    FileText f = read_file_carefully(path.c_str(), TEXT_FILE_LIMIT);
    state.SetLabel(std::to_string(f.length) + " bytes");
    free(f.text);
}
BENCHMARK(BM_SaveRecordsFull)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

static void BM_WriteResultsBytesAlone(benchmark::State &state)
{
    std::string path = full_results_file();
    FileText f = read_file_carefully(path.c_str(), TEXT_FILE_LIMIT);
    for (auto _ : state)
        write_file_atomically(path.c_str(), f.text, f.length);
    state.SetLabel(std::to_string(f.length) + " bytes");
    free(f.text);
}
BENCHMARK(BM_WriteResultsBytesAlone)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
