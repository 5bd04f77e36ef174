// places.h -- the 100 sights of Varnheim: names and map points
//
// The place number 0..99 is a row of this table, a photograph, a best-time list and a
// map marker at once. Users index the table only with numbers already known to be in range.

#pragma once

constexpr int PLACE_COUNT = 100;

struct Place {
    const char *name;              // Danish title, UTF-8, 7..39 bytes
    float location_x, location_y;  // where the sight lies on the map (logical pixels)
    float marker_x, marker_y;      // where its marker is drawn and clicked
};

extern const Place PLACES[PLACE_COUNT];
