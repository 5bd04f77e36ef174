// map.h -- the map screen: markers, hover, the piece-count dialog and the mascot's walk

#pragma once

// Number of places (0..100) with at least one best time.
int count_places_done();

// mode a PointerKind, x and y in logical pixels.
void map_pointer(int mode, int x, int y);

// 1 when the key (27 = Escape) closed an open dialog, else 0.
int map_escape(int key);

// One tick of the walk; 1 on the tick the mascot arrives at the chosen place.
int map_tick();

int chosen_place();
int chosen_piece_count();

// Sends the mascot walking to place (0..99) without a sound; closes the dialog.
void map_start_walk(int place, int piece_count);

// Opens the dialog of place on the list of piece_count with row `rank` marked.
void map_show_new_record(int place, int piece_count, int rank);

// The mascot's standing point, kept in the results file.
void map_mascot_position(float *x, float *y);
void map_set_mascot_position(float x, float y);

void draw_map();

// Starts decoding, on the workers, the pictures every map frame draws: the map, the sprite
// sheet, both glyph atlases and the language's atlas and title image.
void map_prefetch();

// Lets the photos go that the slideshow and the dialogs showed, but the chosen place's, which
// the puzzle shows (their thumbnails stay): a puzzle is cut while they would still be held.
// A photo let go is decoded again when a dialog or the slideshow shows it next.
void map_release_pictures();
