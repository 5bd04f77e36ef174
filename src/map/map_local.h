// map_local.h -- the map screen's state, shared by its input and its drawing

#pragma once

#include "core/screen.h"

struct MapState {
    float mascot_x = 547, mascot_y = 262;  // the mascot's standing point on the map
    int dialog_place = -1;        // place whose piece-count dialog is open; -1 closed
    int highlighted_button = 0;   // piece-count index shown as selected in the dialog
    int new_record_button = -1;   // piece-count index of the list with a just-entered record
    int new_record_rank = -1;     // its row 0..4; -1 no row marked
    int chosen_place = -1;        // place to be puzzled when the mascot arrives
    int chosen_piece_count = 0;
    int hovered_place = -1;       // marker under the pointer; kept while the dialog is open
    int pointer_x = 0, pointer_y = 0;
    bool walking = false;
    int walk_ticks = 0;           // ticks since the walk began
    int map_ticks = 0;            // ticks on the map screen: the drawing's animation clock
    bool facing_left = false;     // the mascot's last clear horizontal direction
    bool afresh_armed = false;    // "Start afresh" is on: the next piece-count click throws
                                  // that count's puzzle under way away
};

extern MapState map;

// The place whose marker is nearest to (x, y) and closer than 18 pixels (the lower
// number on an exact tie), or -1.
int map_marker_at(float x, float y);

// The piece-count dialog's buttons: the areas a press hits and the faces that are drawn,
// lit while the pointer is inside.
ScreenRect map_dialog_button_rect(int index);  // piece-count index 0..4, left to right
ScreenRect map_dialog_cancel_rect();
// "Start afresh", beside Cancel at the right of the button row: shown, and hit, only while
// the dialog's place has a puzzle under way.
ScreenRect map_dialog_afresh_rect();

// Whether place has a puzzle under way at any piece count.
bool map_place_has_kept(int place);

// Piece-count button 0..4 of the dialog under (x, y), or -1.
int map_button_at(int x, int y);
