// kept_puzzles.h -- the unfinished puzzles the player left, one for each place and piece
// count, and the file "igangvaerende.txt" in the data folder that keeps them between runs
//
// A kept puzzle holds what cannot be made again: the numbers every tabbed edge was drawn
// from, where every piece lies, the groups, the drawing order, the clock and the two
// switches. The piece images are cut again from the same numbers and the same photo, so
// they come out byte for byte as they were.
//
// The file is written by a writer thread, so a save never holds up a frame; everything
// else here runs on the main thread.

#pragma once

#include <cstddef>

constexpr const char *KEPT_FILE_NAME = "igangvaerende.txt";
constexpr int KEPT_MAX_PIECES = 150;
constexpr int KEPT_MAX_TABS = 275;  // the tabbed edges of the 15 x 10 grid

// The numbers a tabbed edge was drawn from, in the order they were drawn.
struct EdgeTab {
    int size;   // 0..RAND_MAX: the knob's size
    int side;   // 0 or 1 (rand() & 1): which of the two cells gets the knob
    int shift;  // 0..RAND_MAX: how far from the middle of the edge the knob sits
};

struct KeptPiece {
    float x, y;  // screen position of the cell while loose; a placed piece lies in its place
    int group;   // a piece index, as in play
    int placed;  // 0 or 1
};

struct KeptPuzzle {
    int place;         // 0..99
    int piece_count;   // exactly one of PIECE_COUNTS
    int clock;         // ticks played, 0 or more
    int edges_only;    // 0 or 1
    int show_picture;  // 0 or 1
    int placed_count;  // pieces placed: fewer than piece_count, or it would be finished
    KeptPiece pieces[KEPT_MAX_PIECES];  // by piece index, row by row
    int z_order[KEPT_MAX_PIECES];       // a permutation of the piece indices, bottom first
    EdgeTab tabs[KEPT_MAX_TABS];        // by kept_tab_index
};

// Tabbed edges of a grid: (rows - 1) x columns horizontal and rows x (columns - 1)
// vertical ones. piece_count must be one of PIECE_COUNTS.
int kept_tab_count(int piece_count);

// Where an edge's numbers lie in tabs, in the order a puzzle is cut: first the horizontal
// edges, grid line r = 1..rows-1 under columns c = 0..columns-1, then the vertical ones,
// row r = 0..rows-1 beside grid lines c = 1..columns-1. -1 for an edge without a tab.
int kept_tab_index(int piece_count, bool horizontal, int r, int c);

//
// The store
//

// Remembers path as the file of the kept puzzles and reads it. Returns FILE_READ,
// FILE_MISSING or FILE_UNREADABLE (core/file_save.h); with FILE_UNREADABLE the puzzles
// read whole are kept, the file is never written in this run and reason (reason_size
// bytes, when given) says why. A null or empty path keeps puzzles in memory only.
int kept_load(const char *path, char *reason = nullptr, int reason_size = 0);

// Reads a file of kept puzzles only to show them (the picture mode): it is never written.
void kept_show_file(const char *path);

// Whether the kept puzzles go to a file (a data folder was given, the file is writable).
bool kept_saving();

// The puzzle kept for place and piece count, or null. Valid until the next call of any
// function here but kept_saving and kept_find.
const KeptPuzzle *kept_find(int place, int piece_count);

int kept_count();  // puzzles kept

// Keeps a copy of k (valid: as kept_read_text accepts), replacing one of the same place
// and piece count, and remove forgets one. Both count as this copy's own changes for the
// merge of the next save.
void kept_put(const KeptPuzzle *k);
void kept_remove(int place, int piece_count);

// Asks the writer thread to save (returns at once): under the data lock it reads the file
// again, takes the other copy's puzzles for every place and piece count this copy has not
// changed, puts in its own changes, and replaces the file through a temporary file and a
// rename. Nothing without a file in use.
void kept_save();

// Waits until every save asked for is on disk and stops the writer thread. Call before the
// program ends; a later kept_save starts it again.
void kept_flush();

// Forgets every kept puzzle and the file (after waiting for the writer); for tests.
void kept_reset();

//
// The text of the file
//

// Writes the lines of k into out (size bytes, NUL-terminated when size > 0) and returns
// their length, as snprintf does: a larger return than size - 1 means it was cut.
size_t kept_format(const KeptPuzzle *k, char *out, size_t size);

// Reads every kept puzzle of text (length bytes) into table, indexed by place * 5 +
// piece-count index; an entry already there is replaced. The entries are malloc()ed and
// owned by the caller (free each). A damaged, cut or foreign line is skipped; a puzzle
// some of whose lines are missing, doubled or do not fit its piece count is dropped
// whole. Returns the number of puzzles read.
int kept_read_text(const char *text, size_t length, KeptPuzzle **table);
constexpr int KEPT_TABLE_SIZE = 100 * 5;  // places x piece counts
