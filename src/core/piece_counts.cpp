// piece_counts.cpp -- the five puzzle sizes a place can be played in

#include "core/piece_counts.h"

const int PIECE_COUNTS[PIECE_COUNT_CHOICES] = {12, 24, 48, 96, 150};
const int PIECE_COLUMNS[PIECE_COUNT_CHOICES] = {4, 6, 8, 12, 15};
const int PIECE_ROWS[PIECE_COUNT_CHOICES] = {3, 4, 6, 8, 10};

int piece_count_exact_index(int piece_count)
{
    for (int i = 0; i < PIECE_COUNT_CHOICES; i++)
        if (PIECE_COUNTS[i] == piece_count)
            return i;
    return -1;
}

int piece_count_index(int piece_count)
{
    int i = piece_count_exact_index(piece_count);
    return i < 0 ? 0 : i;
}
