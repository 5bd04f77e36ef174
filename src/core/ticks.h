// ticks.h -- game time: the fixed tick and how a count of ticks is shown

#pragma once

// Every game time (the puzzle's clock, final and best times, animations) counts these.
constexpr int TICKS_PER_SECOND = 60;

// "%d:%02d" minutes and seconds of a tick count into buffer (size bytes with the NUL);
// nothing for a null buffer or a size below 1.
void format_time(int ticks, char *buffer, int size);
