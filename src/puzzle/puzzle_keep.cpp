// puzzle_keep.cpp -- the puzzle as it is kept when the player leaves it unfinished, and the
// same puzzle cut again when they come back to it

#include "puzzle/puzzle.h"

#include <cstdlib>
#include <cstring>

#include "core/kept_puzzles.h"
#include "core/sounds.h"
#include "puzzle/puzzle_local.h"

int puzzle_change_count() { return puzzle.changes; }

void puzzle_keep(KeptPuzzle *out)
{
    memset(out, 0, sizeof *out);
    out->place = puzzle.place;
    out->piece_count = puzzle.piece_count;
    out->clock = puzzle.timer;
    out->edges_only = puzzle.edges_only;
    out->show_picture = puzzle.show_picture;
    for (int i = 0; i < puzzle.piece_count; i++) {
        const Piece &p = puzzle.pieces[i];
        const Glide &g = puzzle.glides[i];
        KeptPiece &k = out->pieces[i];
        k.group = p.group;
        k.placed = p.placed;
        if (!p.placed) {
            // A glide is only the way there: the piece is kept where it comes to rest.
            k.x = g.ticks_left > 0 ? g.to_x : p.x;
            k.y = g.ticks_left > 0 ? g.to_y : p.y;
        }
        out->placed_count += p.placed;
    }
    memcpy(out->z_order, puzzle.z_order, sizeof(int) * (size_t)puzzle.piece_count);
    memcpy(out->tabs, puzzle.tabs, sizeof(EdgeTab) * (size_t)kept_tab_count(puzzle.piece_count));
}

void puzzle_restore(const KeptPuzzle *k)
{
    puzzle_cut(k->place, k->piece_count, k->tabs);
    puzzle_reset_play();
    int placed = 0;
    for (int i = 0; i < puzzle.piece_count; i++) {
        Piece &p = puzzle.pieces[i];
        p.group = k->pieces[i].group;
        p.placed = k->pieces[i].placed;
        p.x = p.placed ? correct_x(p.col) : k->pieces[i].x;
        p.y = p.placed ? correct_y(p.row) : k->pieces[i].y;
        placed += p.placed;
    }
    memcpy(puzzle.z_order, k->z_order, sizeof(int) * (size_t)puzzle.piece_count);
    puzzle.placed_count = placed;
    puzzle.timer = k->clock;
    puzzle.edges_only = k->edges_only;
    puzzle.show_picture = k->show_picture;
    puzzle_tune(TUNE_PUZZLE_1 + rand() % 3);
}
