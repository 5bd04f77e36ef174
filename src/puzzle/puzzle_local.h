// puzzle_local.h -- the puzzle's pieces, outlines and play state, shared by src/puzzle/*.cpp
//
// Only the puzzle's own files (and its tests) include this; the rest of the game goes
// through puzzle.h.

#pragma once

#include <cstdint>

#include "core/kept_puzzles.h"
#include "core/screen.h"

struct SDL_Texture;

constexpr int MAX_PIECES = 150;
constexpr int MAX_COLUMNS = 15;
constexpr int MAX_ROWS = 10;
constexpr int EDGE_POINTS_MAX = 200;
constexpr int CONFETTI_SLOTS = 260;

constexpr float BOARD_SCALE = 0.625f;  // photo pixels to screen pixels
constexpr float BOARD_X = 200.0f;      // top-left corner of the 600 x 400 board
constexpr float BOARD_Y = 104.0f;
constexpr float BOARD_FRAME = 8.0f;    // the wooden frame around it

// Loose pieces are played between the top bar and the button row, over the whole width:
// a cell under either bar is hidden and hard to pick up.
constexpr int TOP_BAR_HEIGHT = 56;
constexpr int BUTTON_ROW_TOP = 688;  // the buttons' frames start here
constexpr int BUTTON_FRAME = 2;      // the frame round each button's face

// Vok's corner while the puzzle is played: the point below his feet and his height.
constexpr float MASCOT_X = 936, MASCOT_Y = 732, MASCOT_SIZE = 150;

struct Piece {
    float x, y;                     // screen position of the top-left corner of the grid cell
    int col, row;                   // index = row * columns + col
    int group;                      // a piece index; initially the piece's own
    int placed;                     // 1 once fixed in its correct place
    int is_edge;                    // 1 in the first or last column or row
    int image_dx, image_dy;         // image corner relative to (x, y), photo pixels: -(M + 3)
    int image_width, image_height;  // photo pixels
    unsigned char *mask;            // image_width * image_height alpha values, owned
    SDL_Texture *texture;           // puzzle.atlas, which holds the piece image; null without image
    int atlas_x, atlas_y;           // where the image lies in it, a multiple of 8 each
};

struct OutlinePoint {
    float x, y;  // photo pixels
};

struct EdgeOutline {
    int count;  // 2 for a straight edge, 31 with a tab
    OutlinePoint points[EDGE_POINTS_MAX];
};

struct Confetti {
    float x, y;    // screen position
    float vx, vy;  // pixels per tick
    float phase;   // flutter angle, radians
    float spin;    // change of phase per tick
    int colour;    // 0..4 into CONFETTI_COLOURS
    int life;      // ticks left; 0 or less is a free slot
};

// A piece on its way to a new place: after "spread out", or back out from under a bar.
struct Glide {
    float from_x, from_y;  // where the cell set off
    float to_x, to_y;      // where it comes to rest
    int ticks_left;        // 0: at rest; counts down from GLIDE_TICKS
};
constexpr int GLIDE_TICKS = 15;  // a quarter of a second

struct BotState {
    int dragging;  // 1 while the bot holds a group
    int chosen;    // the piece it steers towards its place
    int steps;     // move steps since the pick-up
};

struct PuzzleState {
    int place;  // 0..99
    int piece_count, columns, rows;
    float pw, ph;  // cell size in photo pixels
    Piece pieces[MAX_PIECES];
    int z_order[MAX_PIECES];  // permutation of 0..count-1; the last is on top
    EdgeOutline horizontal[MAX_ROWS + 1][MAX_COLUMNS];  // [line r][segment c]
    EdgeOutline vertical[MAX_ROWS][MAX_COLUMNS + 1];    // [row r][line c]
    EdgeTab tabs[KEPT_MAX_TABS];  // the numbers the tabbed edges were drawn from, by kept_tab_index
    SDL_Texture *atlas;    // every piece image, each with a ring of its edge texels; owned
    SDL_Texture *picture;  // the whole photograph: the photo cache's (pinned) or, with a test photo, owned
    bool picture_owned;
    int finished;
    int final_time;     // ticks
    int timer;          // ticks since the start; restarts at 0 on completion
    int placed_count;
    int name_state;     // NAME_STATE_TYPING while a name is typed for the best-time list
    int show_picture, edges_only;
    int drag_group;     // -1 for none
    float drag_x, drag_y;
    int pointer_x, pointer_y;
    int hint_piece;     // -1 for none
    int hint_timer, hint_pose_timer;
    int jump_timer, milestone_timer, wiggle_timer;
    Confetti confetti[CONFETTI_SLOTS];
    Glide glides[MAX_PIECES];  // by piece index; only loose pieces glide
    BotState bot;  // kept across generations
    int changes;   // puzzle_change_count
};

extern PuzzleState puzzle;

// The confetti colours, packed 0xAABBGGRR with alpha 0.
extern const uint32_t CONFETTI_COLOURS[5];

// ---- geometry (puzzle_model.cpp)

float cell_width();   // a cell's size on screen
float cell_height();
float correct_x(int col);  // where a cell lies on the board
float correct_y(int row);
int image_margin();   // M: room for tabs and anti-aliasing, photo pixels
double random_unit(); // rand() / 2^31, in [0, 1)

// ---- generation (puzzle_model.cpp)

// Releases any previous puzzle and cuts the photo of `place` into `piece_count` pieces: the
// grid, the edge outlines, the picture and the piece images, every piece its own group at
// (0, 0) and the z-order 0..count-1. The tabs are drawn from the random sequence when `tabs`
// is null, else built from those numbers (kept_tab_index order) without drawing any; either
// way puzzle.tabs holds them afterwards.
void puzzle_cut(int place, int piece_count, const EdgeTab *tabs);

// The play state of a puzzle that starts: clock 0, nothing finished or placed, no drag,
// hint, timers, confetti or glides, both switches off.
void puzzle_reset_play();

// Moves the entries of `group` to the end (top) or the front (bottom) of the z-order,
// keeping the order within both parts.
void z_order_group_to_top(int group);
void z_order_group_to_bottom(int group);

// ---- outlines and piece images (puzzle_outline.cpp)

// Overwrites the outline with a straight edge or a tabbed one (three random numbers).
void build_edge_outline(EdgeOutline *outline, bool has_tab, float x0, float y0, float x1, float y1);

// The three numbers of a tab, drawn from the random sequence in the order the outline uses them.
EdgeTab draw_edge_tab();

// The outline of an edge from its tab's numbers (null: a straight edge); draws nothing.
void build_edge_outline_from(EdgeOutline *outline, const EdgeTab *tab, float x0, float y0, float x1, float y1);

// The closed outline of cell (col, row) from the current edge outlines; returns the
// point count (at most 121) with the last point equal to the first.
int piece_outline(int col, int row, OutlinePoint *points);

// Working buffers for cutting piece images, sized for the largest piece of a puzzle. One set
// serves one thread at a time.
struct PieceBuffers {
    int width, height;       // the largest piece image they serve
    float *coverage;         // padded by 3 zero texels on every side
    unsigned char *colour;   // RGBA, for build_piece_image; null without with_colour
    int *row_counts;         // per sub-row crossing bookkeeping
    float *crossings;        // crossing x per sub-row, crossing_room of them
    int crossing_room;
    void *runs;              // per texel row: where it is solid and where empty
};
void piece_buffers_alloc(PieceBuffers *b, int width, int height, bool with_colour = true);
void piece_buffers_free(PieceBuffers *b);

// Sets the piece's image_dx, image_dy, image_width and image_height for the current grid.
void piece_image_geometry(Piece *piece);

// Cuts the piece's image (geometry set, col and row given) from the 960 x 640 RGBA photo
// into mask (image_width * image_height alpha bytes) and colour (4 bytes a texel, the mask's
// alpha included). Reads only the puzzle's edge outlines and cell size and writes only the
// three buffers, so several pieces may be cut at once on worker threads while the puzzle
// holds still. False, with nothing written, when a buffer is missing or too small.
bool rasterise_piece(const Piece *piece, const unsigned char *photo, PieceBuffers *buffers, unsigned char *mask,
                     unsigned char *colour);

// rasterise_piece into a new mask and buffers->colour: sets image_dx, image_dy, image_width,
// image_height and mask, and leaves the texture alone (a puzzle's pieces are drawn from its
// atlas, which puzzle_cut fills).
void build_piece_image(Piece *piece, const unsigned char *photo, PieceBuffers *buffers);

// Where the piece images of a grid of columns x rows pieces of image_width x image_height lie
// in the puzzle's atlas: piece (col, row) at (col * step_x, row * step_y), each step a
// multiple of 8 and 2 texels or more wider than the image, so that the rings between them
// never meet; the atlas is columns * step_x by rows * step_y.
void atlas_steps(int image_width, int image_height, int *step_x, int *step_y);

// Test hook: generation uses these pixels (960 x 640 RGBA, kept by the caller) in place
// of the decoded photograph while set; null to decode again.
void puzzle_set_test_photo(const unsigned char *pixels);

// The puzzle's sounds go through these, so that a test can listen in.
void puzzle_effect(int effect);  // play_effect
void puzzle_tune(int tune);      // play_tune; -1 stops the music
// Test hook: when set, told of every effect (is_tune 0) and tune (is_tune 1) the puzzle starts.
extern void (*puzzle_sound_observer)(int is_tune, int number);

// ---- input (puzzle_input.cpp)

// Where the button of command i (0..4, a PuzzleCommand) lies: the area a press hits and the
// face that is drawn, with its hover colour while the pointer is inside.
ScreenRect puzzle_button_rect(int i);

// ---- spreading out and gliding (puzzle_spread.cpp)

// Where every loose group would lie after "spread out", as a position per piece (the
// placed pieces and the dragged group keep theirs), and the z-order that goes with it.
// The same puzzle state always gives the same layout; nothing random is drawn.
void spread_layout(float *x, float *y, int *z_order);

// The S key: every loose group but the dragged one glides to its place in spread_layout
// and the z-order becomes the layout's.
void spread_out_loose_groups();

// Starts the group gliding by (dx, dy) from where it is now.
void glide_group(int group, float dx, float dy);
// The group, or every piece, stops where it is this moment.
void glide_stop_group(int group);
void glide_stop_all();
void glide_tick();  // one tick of every glide, eased in and out

// A group left with any cell mostly under the top bar or the button row glides up or down
// until all its cells are just inside the play area; others stay.
void pull_group_into_play_area(int group);

// ---- drawing (puzzle_draw.cpp)

void puzzle_draw_mascot();
