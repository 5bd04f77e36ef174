// map_state.cpp -- the map screen's state: hover, the piece-count dialog and the walk

#include "map/map.h"

static struct {
    float mascot_x = 547, mascot_y = 262;
    int chosen_place = -1;
    int chosen_piece_count;
    bool walking;
} map;

int count_places_done() { return 0; }
void map_pointer(int, int, int) {}
int map_escape(int) { return 0; }
int map_tick()
{
    if (!map.walking)
        return 0;
    map.walking = false;
    return 1;
}
int chosen_place() { return map.chosen_place; }
int chosen_piece_count() { return map.chosen_piece_count; }
void map_start_walk(int place, int piece_count)
{
    map.chosen_place = place;
    map.chosen_piece_count = piece_count;
    map.walking = true;
}
void map_show_new_record(int, int, int) {}
void map_mascot_position(float *x, float *y)
{
    *x = map.mascot_x;
    *y = map.mascot_y;
}
void map_set_mascot_position(float x, float y)
{
    map.mascot_x = x;
    map.mascot_y = y;
}
