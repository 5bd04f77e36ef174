// piece_counts.h -- the five puzzle sizes a place can be played in

#pragma once

constexpr int PIECE_COUNT_CHOICES = 5;
extern const int PIECE_COUNTS[PIECE_COUNT_CHOICES];  // 12, 24, 48, 96, 150

// Index 0..4 of a piece count in PIECE_COUNTS (the map dialog's button, the best-time list);
// any other count gives 0, so it is played and filed as 12 pieces.
int piece_count_index(int piece_count);
