// piece_counts.h -- the five puzzle sizes a place can be played in

#pragma once

constexpr int PIECE_COUNT_CHOICES = 5;
extern const int PIECE_COUNTS[PIECE_COUNT_CHOICES];  // 12, 24, 48, 96, 150

// The grid of each size, columns x rows: 4 x 3, 6 x 4, 8 x 6, 12 x 8, 15 x 10.
extern const int PIECE_COLUMNS[PIECE_COUNT_CHOICES];
extern const int PIECE_ROWS[PIECE_COUNT_CHOICES];

// Index 0..4 of a piece count in PIECE_COUNTS (the map dialog's button, the best-time list);
// any other count gives 0, so it is played and filed as 12 pieces.
int piece_count_index(int piece_count);

// Index 0..4 of a piece count that is exactly one of PIECE_COUNTS, else -1.
int piece_count_exact_index(int piece_count);
