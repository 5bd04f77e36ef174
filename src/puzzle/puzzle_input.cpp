// puzzle_input.cpp -- picking up, dragging and dropping groups; snapping, joining and the commands

#include <cmath>
#include <cstdlib>

#include "core/screen.h"
#include "core/sounds.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_local.h"

// The buttons sit in a row along the bottom of the screen, 146 x 38 pixels, 156 apart.
static const int BUTTON_LEFT = 20, BUTTON_TOP = BUTTON_ROW_TOP + BUTTON_FRAME, BUTTON_WIDTH = 146, BUTTON_HEIGHT = 38;
static const int BUTTON_STEP = 156;
// Limits how many groups one drop can pull in; further fitting neighbours stay loose until a later
// drop.
static const int MAX_JOINS_PER_DROP = 4;
static const int MASK_HIT = 90;          // mask values above this catch the pointer
static const int LEAVE_AFTER_TICKS = 61; // after completion, presses leave from this timer value

// Snapping allows 22% of a cell's width, but at least 9 pixels so that small pieces stay easy to
// place. A 60 pixel cell gives 13.2; a 40 pixel cell would give 8.8 and gets 9.
static float snap_tolerance()
{
    float t = cell_width() * 0.22f;
    return t > 9.0f ? t : 9.0f;
}

ScreenRect puzzle_button_rect(int i)
{
    return ScreenRect{BUTTON_LEFT + BUTTON_STEP * i, BUTTON_TOP, BUTTON_WIDTH, BUTTON_HEIGHT};
}

static int button_at(int x, int y)
{
    for (int i = 0; i < PUZZLE_COMMAND_COUNT; i++)
        if (rect_contains(puzzle_button_rect(i), x, y))
            return i;
    return -1;
}

// Adds the same offset to all members, so the pieces of a group keep their places relative to one
// another.
static void move_group(int group, float dx, float dy)
{
    for (int i = 0; i < puzzle.piece_count; i++)
        if (puzzle.pieces[i].group == group) {
            puzzle.pieces[i].x += dx;
            puzzle.pieces[i].y += dy;
        }
}

// ============================================================================ commands

static void shuffle_loose_groups()
{
    glide_stop_all();
    int count = puzzle.piece_count;
    // A group number is a piece index, so counting through the indices reaches every group.
    // Numbers emptied by joins match no piece and are passed over, as are groups already placed.
    for (int g = 0; g < count; g++) {
        int loose = 0;
        for (int i = 0; i < count && !loose; i++)
            loose = puzzle.pieces[i].group == g && !puzzle.pieces[i].placed;
        if (loose)
            puzzle_scatter_group(g);
    }
    puzzle_effect(EFFECT_SHUFFLE);
}

// Returns 0 outside the grid, which lets give_hint ask about all four neighbours of a border piece
// without checking. The lookup relies on pieces being stored row by row.
static int placed_at(int col, int row)
{
    if (col < 0 || col >= puzzle.columns || row < 0 || row >= puzzle.rows)
        return 0;
    return puzzle.pieces[row * puzzle.columns + col].placed;
}

// Prefers pieces that fit beside pieces already laid, and border pieces at the start.
static void give_hint()
{
    int best = -1, best_score = -1;
    for (int i = 0; i < puzzle.piece_count; i++) {
        const Piece *p = &puzzle.pieces[i];
        if (p->placed)
            continue;
        // The random 0..3 only settles ties. One placed neighbour adds 10 and outweighs it, and so
        // does the 5 for a border piece while the board is empty. A piece with two placed
        // neighbours scores 20 to 23.
        int score = rand() % 4;
        score += 10 * (placed_at(p->col + 1, p->row) + placed_at(p->col - 1, p->row) +
                       placed_at(p->col, p->row + 1) + placed_at(p->col, p->row - 1));
        if (p->is_edge && puzzle.placed_count == 0)
            score += 5;
        if (score > best_score) {
            best_score = score;
            best = i;
        }
    }
    if (best < 0)
        return;
    puzzle.hint_piece = best;
    puzzle.hint_timer = 150;
    puzzle.hint_pose_timer = 150;
    // Raises the hinted piece with its whole group, so that other pieces do not hide it.
    z_order_group_to_top(puzzle.pieces[best].group);
    puzzle_effect(EFFECT_HINT);
}

// Returns 1 for the map command and 0 for the rest; press and puzzle_mouse pass that on to their
// caller. The map command leaves the change count alone because it alters nothing in the puzzle.
int puzzle_command(int command)
{
    switch (command) {
    case COMMAND_MAP:
        puzzle_effect(EFFECT_CLICK);
        return 1;
    case COMMAND_PICTURE:
        puzzle.changes++;
        puzzle.show_picture = !puzzle.show_picture;
        puzzle_effect(EFFECT_CLICK);
        return 0;
    case COMMAND_EDGES:
        puzzle.changes++;
        puzzle.edges_only = !puzzle.edges_only;
        puzzle_effect(EFFECT_CLICK);
        return 0;
    case COMMAND_HINT:
        puzzle.changes++;
        give_hint();
        return 0;
    case COMMAND_SHUFFLE:
        puzzle.changes++;
        shuffle_loose_groups();
        return 0;
    default:
        return 0;
    }
}

int puzzle_key(int key)
{
    // Once finished, a key must not shuffle or otherwise disturb the completed board. The results
    // of the commands below can be dropped, as none of them returns 1.
    if (puzzle.finished)
        return 0;
    switch (key) {
    case 'b':
        puzzle_command(COMMAND_PICTURE);
        break;
    case 'k':
        puzzle_command(COMMAND_EDGES);
        break;
    case 'r':
        puzzle_command(COMMAND_SHUFFLE);
        break;
    case 't':
        puzzle_command(COMMAND_HINT);
        break;
    case 's':
        puzzle.changes++;
        spread_out_loose_groups();
        puzzle_effect(EFFECT_SHUFFLE);
        break;
    default:
        break;
    }
    return 0;
}

// ============================================================================ press

// The top-most loose piece whose mask is solid under the pointer, or -1.
static int piece_at(int x, int y)
{
    // Runs from the end of the z-order, the top, so the piece seen under the pointer is found
    // before those it covers.
    for (int z = puzzle.piece_count - 1; z >= 0; z--) {
        const Piece *p = &puzzle.pieces[puzzle.z_order[z]];
        if (p->placed || (puzzle.edges_only && !p->is_edge) || !p->mask)
            continue;
        // Turns the pointer into a texel of the piece image, the reverse of piece_rect. With p->x
        // = 300 and image_dx = -40 the image starts at 275, so a pointer at 300 gives (300 - 275)
        // / 0.625 = 40.
        int tx = (int)(((float)x - (p->x + (float)p->image_dx * BOARD_SCALE)) / BOARD_SCALE);
        int ty = (int)(((float)y - (p->y + (float)p->image_dy * BOARD_SCALE)) / BOARD_SCALE);
        if (tx < 0 || tx >= p->image_width || ty < 0 || ty >= p->image_height)
            continue;
        // A transparent texel does not end the search, so a press beside a tab can still reach a
        // piece lying below.
        if (p->mask[ty * p->image_width + tx] > MASK_HIT)
            return puzzle.z_order[z];
    }
    return -1;
}

static int press(int x, int y)
{
    // Buttons are tested first, so a piece lying over one cannot take its press.
    int button = button_at(x, y);
    if (button >= 0)
        return puzzle_command(button);
    int hit = piece_at(x, y);
    if (hit < 0)
        return 0;
    int group = puzzle.pieces[hit].group;
    glide_stop_group(group);  // a gliding group is caught where it is
    puzzle.drag_group = group;
    // The last pointer position is stored rather than an offset to the piece: each motion moves
    // the group by the difference, so it is held wherever it was gripped.
    puzzle.drag_x = (float)x;
    puzzle.drag_y = (float)y;
    z_order_group_to_top(group);
    puzzle_effect(EFFECT_PICK_UP);
    // Picking up the hinted group shortens the hint to at most 40 ticks.
    if (puzzle.hint_piece >= 0 && puzzle.pieces[puzzle.hint_piece].group == group && puzzle.hint_timer > 40)
        puzzle.hint_timer = 40;
    return 0;
}

// ============================================================================ release

static void lay_group(int group, float dx, float dy)
{
    int count = puzzle.piece_count;
    move_group(group, dx, dy);
    for (int i = 0; i < count; i++) {
        Piece *p = &puzzle.pieces[i];
        if (p->group != group)
            continue;
        p->placed = 1;
        // Sets the exact cell position over the moved one, so small errors gathered while dragging
        // do not remain on the board.
        p->x = correct_x(p->col);
        p->y = correct_y(p->row);
    }
    z_order_group_to_bottom(group);
    puzzle_effect(EFFECT_SNAP);

    // The old count is kept because the milestones below look for a quarter crossed between the
    // two counts.
    int old = puzzle.placed_count;
    int placed = 0;
    for (int i = 0; i < count; i++)
        placed += puzzle.pieces[i].placed;
    puzzle.placed_count = placed;
    puzzle.jump_timer = 22;

    // Compares in whole numbers to avoid fractions of a piece. With 60 pieces, going from 14 to 15
    // passes the first quarter: 56 < 60 and 60 >= 60. A large group may cross two quarters and
    // trigger both; the last piece is left to the completion below.
    for (int k = 1; k <= 3; k++)
        if (old * 4 < k * count && placed * 4 >= k * count && placed < count) {
            puzzle.milestone_timer = 80;
            puzzle_spawn_confetti(40, 936, 586, 7);
            puzzle_effect(EFFECT_HINT);
        }

    if (placed == count && !puzzle.finished) {
        puzzle.finished = 1;
        // The time must be saved before the timer is cleared, since from here the timer counts the
        // celebration.
        puzzle.final_time = puzzle.timer;
        puzzle.timer = 0;
        puzzle_tune(TUNE_NONE);
        puzzle_effect(EFFECT_COMPLETE);
        puzzle.drag_group = -1;
        for (int i = 0; i < 6; i++)
            puzzle_spawn_confetti(30, 200.0f + 120.0f * (float)i, 94, 6);
    }
}

// Pulls the first fitting neighbour's group to the dropped group; 1 if one came.
static int join_one(int group, float tolerance)
{
    static const int DC[4] = {1, -1, 0, 0}, DR[4] = {0, 0, 1, -1};
    float sw = cell_width(), sh = cell_height();
    for (int i = 0; i < puzzle.piece_count; i++) {
        const Piece *p = &puzzle.pieces[i];
        if (p->group != group)
            continue;
        for (int d = 0; d < 4; d++) {
            int col = p->col + DC[d], row = p->row + DR[d];
            if (col < 0 || col >= puzzle.columns || row < 0 || row >= puzzle.rows)
                continue;
            const Piece *n = &puzzle.pieces[row * puzzle.columns + col];
            // Placed neighbours are left out, as this would drag them off their cells; a group
            // beside them is laid by the snap test in release instead.
            if (n->group == group || n->placed)
                continue;
            // Where the neighbour's cell should lie if it fitted exactly. With 60 pixel cells and
            // p at (300, 200), the right neighbour belongs at (360, 200); found at (366, 197), it
            // is within 13.2 and moves by (-6, 3).
            float ex = p->x + sw * (float)DC[d], ey = p->y + sh * (float)DR[d];
            if (fabsf(n->x - ex) < tolerance && fabsf(n->y - ey) < tolerance) {
                int other = n->group;
                // The glide has to stop before the offset is measured, or it would carry the
                // pieces on to its own target after they have joined.
                glide_stop_group(other);
                float dx = ex - n->x, dy = ey - n->y;
                for (int j = 0; j < puzzle.piece_count; j++) {
                    Piece *q = &puzzle.pieces[j];
                    if (q->group == other) {
                        q->x += dx;
                        q->y += dy;
                        q->group = group;
                    }
                }
                // Stops after one group because the pieces just added bring new neighbours; the
                // next call searches the enlarged group from the start.
                return 1;
            }
        }
    }
    return 0;
}

static void release()
{
    int group = puzzle.drag_group;
    if (group < 0)
        return;
    puzzle.drag_group = -1;
    puzzle.changes++;
    float tolerance = snap_tolerance();

    // The board is tried before any joining. One piece close enough to its cell is sufficient to
    // lay the whole group, since its members already fit together.
    for (int i = 0; i < puzzle.piece_count; i++) {
        const Piece *p = &puzzle.pieces[i];
        if (p->group != group)
            continue;
        float dx = correct_x(p->col) - p->x, dy = correct_y(p->row) - p->y;
        if (fabsf(dx) < tolerance && fabsf(dy) < tolerance) {
            lay_group(group, dx, dy);
            return;
        }
    }

    int joins = 0;
    while (joins < MAX_JOINS_PER_DROP && join_one(group, tolerance))
        joins++;
    // Done after the joins, so that the pieces which have just come along are taken into account.
    pull_group_into_play_area(group);
    if (joins == 0) {
        puzzle_effect(EFFECT_DROP);
        return;
    }
    // The joined groups may lie at different depths in the z-order; this brings them together on
    // top.
    z_order_group_to_top(group);
    puzzle_effect(EFFECT_JOIN);
    puzzle.wiggle_timer = 16;
}

// ============================================================================ pointer

int puzzle_mouse(int kind, int x, int y)
{
    // Stored for every event, even after completion, because drawing reads the position for the
    // hover colour and Vok's lean.
    puzzle.pointer_x = x;
    puzzle.pointer_y = y;
    // After completion the puzzle reacts to nothing but a press, and returns 2 for it from tick 61
    // on. An earlier press is ignored, so a click made just as the last piece falls into place
    // does not skip the celebration.
    if (puzzle.finished)
        return kind == POINTER_PRESS && puzzle.timer >= LEAVE_AFTER_TICKS ? 2 : 0;
    switch (kind) {
    case POINTER_PRESS:
        return press(x, y);
    case POINTER_MOTION:
        if (puzzle.drag_group >= 0) {
            float dx = (float)x - puzzle.drag_x, dy = (float)y - puzzle.drag_y;
            puzzle.drag_x = (float)x;
            puzzle.drag_y = (float)y;
            move_group(puzzle.drag_group, dx, dy);
        }
        return 0;
    case POINTER_RELEASE:
        release();
        return 0;
    default:
        return 0;
    }
}
