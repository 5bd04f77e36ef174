// puzzle_model.cpp -- the puzzle's pieces, generation and scatter

#include "puzzle/puzzle.h"

#include <cstdio>

const int PIECE_COUNTS[PIECE_COUNT_CHOICES] = {12, 24, 48, 96, 150};

static struct {
    int place;
    int piece_count;
} puzzle;

int piece_count_index(int piece_count)
{
    for (int i = 0; i < PIECE_COUNT_CHOICES; i++)
        if (PIECE_COUNTS[i] == piece_count)
            return i;
    return 0;
}

void puzzle_generate(int place, int piece_count)
{
    puzzle.place = place;
    puzzle.piece_count = PIECE_COUNTS[piece_count_index(piece_count)];
}
void puzzle_free() {}
int puzzle_is_finished() { return 0; }
int puzzle_time() { return 0; }
int puzzle_place() { return puzzle.place; }
int puzzle_piece_count() { return puzzle.piece_count; }
int puzzle_pieces_placed() { return 0; }
void puzzle_set_name_state(int) {}
void format_time(int ticks, char *buffer, int size)
{
    snprintf(buffer, (size_t)size, "%d:%02d", ticks / 3600, (ticks / 60) - 60 * (ticks / 3600));
}
void puzzle_scatter_group(int) {}
int puzzle_mouse(int, int, int) { return 0; }
int puzzle_key(int) { return 0; }
int puzzle_command(int command) { return command == 0 ? 1 : 0; }
void puzzle_tick() {}
void puzzle_spawn_confetti(int, float, float, float) {}
void puzzle_draw() {}
void puzzle_bot_step() {}
