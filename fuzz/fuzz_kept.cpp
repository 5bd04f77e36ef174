// fuzz_kept.cpp -- the reader of the puzzles under way: any bytes as "igangvaerende.txt";
// whatever it keeps must be playable, and must come back the same through its own lines
#include <cstdlib>
#include <cstring>

#include "core/kept_puzzles.h"
#include "core/piece_counts.h"
#include "fuzz/fuzz_support.h"

// Feeds the fuzzer's bytes to kept_read_text, which fills a table of puzzles and returns how many
// it kept. check_puzzle tests the piece count, z order, groups and tabs of each, then kept_format
// writes the puzzle out and a second read must give it back. The target frees both tables itself.
static void check_puzzle(const KeptPuzzle *k)
{
    int n = k->piece_count;
    FUZZ_CHECK(piece_count_exact_index(n) >= 0);
    FUZZ_CHECK(k->placed_count >= 0 && k->placed_count < n);
    bool seen[KEPT_MAX_PIECES] = {};
    for (int i = 0; i < n; i++) {
        // In range and without a repeat, n values make z_order a permutation of the pieces.
        FUZZ_CHECK((unsigned)k->z_order[i] < (unsigned)n && !seen[k->z_order[i]]);
        seen[k->z_order[i]] = true;
        int g = k->pieces[i].group;
        // A group is named by a piece that belongs to it: if piece 5 has group 3, piece 3 must
        // have group 3 too.
        FUZZ_CHECK((unsigned)g < (unsigned)n && k->pieces[g].group == g);
        FUZZ_CHECK(k->pieces[g].placed == k->pieces[i].placed);
    }
    for (int t = 0; t < kept_tab_count(n); t++)
        FUZZ_CHECK(k->tabs[t].size >= 0 && k->tabs[t].shift >= 0 && (k->tabs[t].side & ~1) == 0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KeptPuzzle *table[KEPT_TABLE_SIZE] = {};
    int read = kept_read_text((const char *)data, size, table);
    int found = 0;
    for (KeptPuzzle *k : table) {
        if (!k)
            continue;
        found++;
        check_puzzle(k);
        size_t n = kept_format(k, nullptr, 0);
        char *text = (char *)malloc(n + 1);
        kept_format(k, text, n + 1);
        KeptPuzzle *again[KEPT_TABLE_SIZE] = {};
        FUZZ_CHECK(kept_read_text(text, n, again) == 1);
        int key = k->place * PIECE_COUNT_CHOICES + piece_count_index(k->piece_count);
        // This compares every byte of the struct, not just the fields check_puzzle looks at.
        FUZZ_CHECK(again[key] && !memcmp(again[key], k, sizeof *k));
        for (KeptPuzzle *a : again)
            free(a);
        free(text);
    }
    FUZZ_CHECK(found == read);
    for (KeptPuzzle *k : table)
        free(k);
    return 0;
}
