// map_draw.cpp -- drawing the map screen

#include "map/map.h"

void draw_map() {}
