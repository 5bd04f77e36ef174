// map_state.cpp -- the map screen's state: hover, the piece-count dialog and the walk

#include "map/map.h"
#include "map/map_local.h"

#include <cmath>

#include "core/kept_puzzles.h"
#include "core/piece_counts.h"
#include "core/places.h"
#include "core/screen.h"
#include "core/sounds.h"
#include "gfx/images.h"
#include "gfx/photo_cache.h"
#include "map/records.h"
#include "sound/music.h"

// Turns pointer input on the map into a walk to a puzzle. A press on a marker opens that place's
// dialog, and a press on a piece count stores the choice and starts the walk. map_tick then moves
// the mascot one step per call and returns 1 on arrival, when chosen_place and chosen_piece_count
// tell which puzzle to cut. Everything works on the shared map state, where walking and
// dialog_place decide how the next pointer event is taken.
static const float HIT_RADIUS_SQUARED = 324.0f;  // 18 pixels

// The dialog's row of piece-count buttons, 124 x 64 pixels and 136 apart, above Cancel.
static const int BUTTON_LEFT = 170, BUTTON_TOP = 496, BUTTON_WIDTH = 124, BUTTON_HEIGHT = 64;
// The step leaves 12 pixels between buttons, where a press chooses nothing.
static const int BUTTON_STEP = 136;
static const ScreenRect CANCEL_RECT = {410, 580, 180, 38};
static const ScreenRect AFRESH_RECT = {656, 580, 180, 38};  // its right edge the last button's

MapState map;

int count_places_done()
{
    int done = 0;
    for (int p = 0; p < PLACE_COUNT; p++)
        for (int c = 0; c < PIECE_COUNT_CHOICES; c++)
            if (record_list(p, c)[0].time != 0) {
                done++;
                // A place counts once, however many of its lists hold a time.
                break;
            }
    return done;
}

int map_marker_at(float x, float y)
{
    int found = -1;
    float best = HIT_RADIUS_SQUARED;
    for (int p = 0; p < PLACE_COUNT; p++) {
        float dx = x - PLACES[p].marker_x, dy = y - PLACES[p].marker_y;
        float d = dx * dx + dy * dy;
        // Starting from the squared radius, the strict comparison sets the limit and settles ties:
        // an offset of (10, 14) gives 296 and hits, (18, 0) gives 324 and misses.
        if (d < best) {
            found = p;
            best = d;
        }
    }
    return found;
}

ScreenRect map_dialog_button_rect(int index)
{
    return ScreenRect{BUTTON_LEFT + BUTTON_STEP * index, BUTTON_TOP, BUTTON_WIDTH, BUTTON_HEIGHT};
}

ScreenRect map_dialog_cancel_rect() { return CANCEL_RECT; }
ScreenRect map_dialog_afresh_rect() { return AFRESH_RECT; }

bool map_place_has_kept(int place)
{
    for (int c = 0; c < PIECE_COUNT_CHOICES; c++)
        if (kept_find(place, PIECE_COUNTS[c]))
            return true;
    return false;
}

int map_button_at(int x, int y)
{
    for (int j = 0; j < PIECE_COUNT_CHOICES; j++)
        if (rect_contains(map_dialog_button_rect(j), x, y))
            return j;
    return -1;
}

void map_pointer(int mode, int x, int y)
{
    map.pointer_x = x;
    map.pointer_y = y;
    // During a walk only the pointer position is kept, so a click can't change the destination.
    if (map.walking)
        return;
    if (map.dialog_place < 0) {
        int was = map.hovered_place;
        map.hovered_place = map_marker_at((float)x, (float)y);
        if (map.hovered_place >= 0 && map.hovered_place != was)
            photo_cache_prefetch(map.hovered_place);  // the dialog a click opens shows it
        if (mode == POINTER_PRESS && map.hovered_place >= 0) {
            map.dialog_place = map.hovered_place;
            map.new_record_rank = -1;
            map.afresh_armed = false;
            map.highlighted_button = 0;
            // Ends on the highest index with a best time: times at 1 and 3 select 3, none leaves
            // 0.
            for (int c = 1; c < PIECE_COUNT_CHOICES; c++)
                if (record_list(map.dialog_place, c)[0].time != 0)
                    map.highlighted_button = c;
            // A puzzle of this place may follow: its photo decodes while the player chooses.
            prefetch_photo(map.dialog_place);
            play_effect(EFFECT_CLICK);
        }
        // Without this return the press that opened the dialog could also hit one of its buttons.
        return;
    }
    int j = map_button_at(x, y);
    if (j >= 0 && map.highlighted_button != j) {
        map.highlighted_button = j;
        map.new_record_rank = -1;
    }
    if (mode == POINTER_PRESS && j >= 0) {
        // Armed, the click throws the puzzle under way away: Vok sets off for a new one.
        if (map.afresh_armed && kept_find(map.dialog_place, PIECE_COUNTS[j])) {
            kept_remove(map.dialog_place, PIECE_COUNTS[j]);
            kept_save();
        }
        map.afresh_armed = false;
        // Copied before dialog_place is cleared below.
        map.chosen_place = map.dialog_place;
        map.chosen_piece_count = PIECE_COUNTS[j];
        map.dialog_place = -1;
        map.walking = true;
        map.walk_ticks = 0;
        prefetch_photo(map.chosen_place);  // the puzzle cut on arrival takes it, decoded during the walk
        play_effect(EFFECT_SET_OFF);
    } else if (mode == POINTER_PRESS && rect_contains(CANCEL_RECT, x, y)) {
        map.dialog_place = -1;
        map.afresh_armed = false;
        play_effect(EFFECT_CLICK);
    } else if (mode == POINTER_PRESS && rect_contains(AFRESH_RECT, x, y) && map_place_has_kept(map.dialog_place)) {
        map.afresh_armed = !map.afresh_armed;
        play_effect(EFFECT_CLICK);
    }
}

int map_escape(int key)
{
    if (key == 27 && map.dialog_place >= 0) {
        map.dialog_place = -1;
        map.afresh_armed = false;
        return 1;
    }
    return 0;
}

int map_tick()
{
    map.map_ticks++;
    if (!map.walking)
        return 0;
    const Place &target = PLACES[map.chosen_place];
    float tx = target.marker_x, ty = target.marker_y + 2;
    float dx = tx - map.mascot_x, dy = ty - map.mascot_y;
    float dist = std::hypot(dx, dy);
    // A 600 pixel walk takes 34 steps of 9, then 49 of 6, the last landing exactly: 83 ticks.
    float step = dist > 300 ? 9.0f : 6.0f;
    int n = map.walk_ticks++;
    // Within one pixel of vertical the old direction stays.
    if (std::fabs(dx) > 1)
        map.facing_left = dx < 0;
    // Arrival also covers a distance of zero, which would otherwise be divided by below. A walk
    // still going on its 151st tick jumps to the marker.
    if (step >= dist || n >= 150) {
        map.mascot_x = tx;
        map.mascot_y = ty;
        map.walking = false;
        return 1;
    }
    map.mascot_x += dx / dist * step;
    map.mascot_y += dy / dist * step;
    if ((n + 1) % 10 == 0)
        play_effect(EFFECT_FOOTSTEP);
    return 0;
}

int chosen_place() { return map.chosen_place; }
int chosen_piece_count() { return map.chosen_piece_count; }

// Does what a piece-count click does, but without sound and without removing a kept puzzle.
void map_start_walk(int place, int piece_count)
{
    map.chosen_place = place;
    map.chosen_piece_count = piece_count;
    map.dialog_place = -1;
    map.afresh_armed = false;
    map.walking = true;
    map.walk_ticks = 0;
    prefetch_photo(place);
}

void map_show_new_record(int place, int piece_count, int rank)
{
    int index = piece_count_index(piece_count);
    map.dialog_place = place;
    map.afresh_armed = false;
    map.highlighted_button = index;
    map.new_record_button = index;
    // The mark lasts until the pointer reaches a different button or a marker press opens a
    // dialog; a rank of -1 marks nothing.
    map.new_record_rank = rank;
}

void map_mascot_position(float *x, float *y)
{
    *x = map.mascot_x;
    *y = map.mascot_y;
}

// The coordinates must be finite, since map_tick measures the remaining way from them.
void map_set_mascot_position(float x, float y)
{
    map.mascot_x = x;
    map.mascot_y = y;
}
