// piece_counts.cpp -- the five puzzle sizes a place can be played in

#include "core/piece_counts.h"

const int PIECE_COUNTS[PIECE_COUNT_CHOICES] = {12, 24, 48, 96, 150};

int piece_count_index(int piece_count)
{
    for (int i = 0; i < PIECE_COUNT_CHOICES; i++)
        if (PIECE_COUNTS[i] == piece_count)
            return i;
    return 0;
}
