// ticks.cpp -- game time: how a count of ticks is shown

#include "core/ticks.h"

#include <cstdio>

void format_time(int ticks, char *buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    const int TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    snprintf(buffer, (size_t)size, "%d:%02d", ticks / TICKS_PER_MINUTE,
             (ticks / TICKS_PER_SECOND) - 60 * (ticks / TICKS_PER_MINUTE));
}
