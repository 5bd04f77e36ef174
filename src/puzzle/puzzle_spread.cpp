// puzzle_spread.cpp -- "spread out": the loose pieces laid out around the board, the glide
// that takes them there, and dropped groups pulled back from under the bars
//
// The free room is three rectangles between the top bar and the button row: left of the
// board, right of it and below it. (Above it, 40 pixels lie between the bar and the frame:
// a 150-piece cell with no room for a gap.) Each rectangle holds a lattice of cell-sized
// slots spaced evenly over it; the slots nearest the board are filled first and those over
// Vok's corner last. Groups go first, largest first, as their bounding boxes of cells; then
// single pieces, one to a slot, each to the nearest of the slots they fill, so they travel
// little and a layout that is already spread out stays as it is. Each lattice is as loose
// as everything allows, up to gaps as wide as a tab reaches; when even touching cells
// cannot hold every piece, the lattices overlap evenly, by as little as they must.

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/screen.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_local.h"

static const float TAB_REACH = 0.275f;  // a tab sticks out up to this share of the shorter cell side
static const float MOST_OVERLAP = 0.25f;  // a lattice overlaps at most this share of a cell side
static const float EPSILON = 0.01f;

enum { SIDE_LEFT, SIDE_RIGHT, SIDE_BELOW, SIDES };

static const int MAX_SLOTS = 1024;

struct Box {
    float x0, y0, x1, y1;  // x0 <= x < x1, y0 <= y < y1
};

struct Slot {
    float x, y;            // the cell's top-left corner
    int side, column, row;  // its place in its side's lattice
    int over_mascot;        // 1 when it would hide part of Vok
    int ring;               // 0 for the column or row next to the board, then outwards
    float distance;         // from the slot's centre to the board's centre
    int blocked;            // a group lies over it
    int load;               // single pieces given this slot
};

// One loose group (or single piece) as the layout sees it: the bounding box of its cells.
struct Item {
    int group, first;         // group number, lowest member index
    int members;
    int has_edge;
    float left, top;          // the box's top-left corner now
    float width, height;
    float to_left, to_top;    // and where it goes
    int slot;                 // the slot of a single piece, -1 for a group
};

// A single piece and a slot it could take, for handing out slots by distance.
struct Pairing {
    float distance;  // squared
    int item, rank;  // rank: the slot's place in the order of preference
};

// A side's lattice and how tight it is: the share of a cell that its neighbours to the
// right and below cover, or, while they cover nothing, minus the narrowest gap as a share of
// the cell (gaps wider than a tab reaches count as that wide). Lower is looser.
struct Lattice {
    int columns, rows;
    float tightness;
    float gap;  // the narrowest gap between its cells, negative when they overlap
};

static const int MAX_LATTICES = 256;  // choices per side

// One pass of the layout with one lattice per side.
struct Layout {
    Lattice sides[SIDES];
    float gap;  // kept between groups and anything else: the narrowest of the sides', at least 0
    Slot slots[MAX_SLOTS];
    int slot_count;
    int order[MAX_SLOTS];  // slot indices, nearest the board first
    Item items[MAX_PIECES];
    int item_count;
    Box placed[MAX_PIECES];  // the groups laid so far
    int placed_count;
};

// ============================================================================ geometry

static Box board_frame()
{
    return Box{BOARD_X - BOARD_FRAME, BOARD_Y - BOARD_FRAME,
               BOARD_X + PHOTO_WIDTH * BOARD_SCALE + BOARD_FRAME, BOARD_Y + PHOTO_HEIGHT * BOARD_SCALE + BOARD_FRAME};
}

static Box play_area()
{
    return Box{0, TOP_BAR_HEIGHT, SCREEN_WIDTH, BUTTON_ROW_TOP};
}

static Box side_box(int side)
{
    Box f = board_frame(), a = play_area();
    switch (side) {
    case SIDE_LEFT:
        return Box{a.x0, a.y0, f.x0, a.y1};
    case SIDE_RIGHT:
        return Box{f.x1, a.y0, a.x1, a.y1};
    default:
        return Box{f.x0, f.y1, f.x1, a.y1};
    }
}

static Box grown(Box b, float by) { return Box{b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

static float overlap_area(Box a, Box b)
{
    float w = (a.x1 < b.x1 ? a.x1 : b.x1) - (a.x0 > b.x0 ? a.x0 : b.x0);
    float h = (a.y1 < b.y1 ? a.y1 : b.y1) - (a.y0 > b.y0 ? a.y0 : b.y0);
    return w > 0 && h > 0 ? w * h : 0;
}

static float clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// ============================================================================ lattices

// n cells along `length` with equal gaps between them and half a gap at either end, so
// that neighbouring sides and the board's frame keep a whole gap from them too.
static float lattice_gap(float length, float cell, int n) { return (length - (float)n * cell) / (float)n; }

static float lattice_position(float lo, float length, float cell, int n, int k)
{
    float gap = lattice_gap(length, cell, n);
    return lo + 0.5f * gap + (float)k * (cell + gap);
}

static int compare_slots(const Slot *a, const Slot *b)
{
    if (a->over_mascot != b->over_mascot)
        return a->over_mascot < b->over_mascot ? -1 : 1;
    if (a->ring != b->ring)
        return a->ring < b->ring ? -1 : 1;
    if (a->distance != b->distance)
        return a->distance < b->distance ? -1 : 1;
    if (a->side != b->side)
        return a->side < b->side ? -1 : 1;
    if (a->row != b->row)
        return a->row < b->row ? -1 : 1;
    return a->column < b->column ? -1 : a->column > b->column ? 1 : 0;
}

static void layout_make_slots(Layout *l)
{
    float sw = cell_width(), sh = cell_height();
    Box f = board_frame();
    float centre_x = (f.x0 + f.x1) * 0.5f, centre_y = (f.y0 + f.y1) * 0.5f;
    Box mascot = {MASCOT_X - 0.5f * MASCOT_SIZE, MASCOT_Y - MASCOT_SIZE, MASCOT_X + 0.5f * MASCOT_SIZE, MASCOT_Y};
    l->slot_count = 0;
    for (int side = 0; side < SIDES; side++) {
        Box b = side_box(side);
        int columns = l->sides[side].columns, rows = l->sides[side].rows;
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < columns; c++) {
                if (l->slot_count == MAX_SLOTS)
                    break;
                Slot *s = &l->slots[l->slot_count++];
                memset(s, 0, sizeof *s);
                s->x = lattice_position(b.x0, b.x1 - b.x0, sw, columns, c);
                s->y = lattice_position(b.y0, b.y1 - b.y0, sh, rows, r);
                s->side = side;
                s->column = c;
                s->row = r;
                s->over_mascot = overlap_area(Box{s->x, s->y, s->x + sw, s->y + sh}, mascot) > 0;
                s->ring = side == SIDE_LEFT ? columns - 1 - c : side == SIDE_RIGHT ? c : r;
                float dx = s->x + 0.5f * sw - centre_x, dy = s->y + 0.5f * sh - centre_y;
                s->distance = sqrtf(dx * dx + dy * dy);
            }
    }
    // insertion sort: a few hundred slots, and equal keys cannot occur
    for (int i = 0; i < l->slot_count; i++) {
        int k = i;
        while (k > 0 && compare_slots(&l->slots[l->order[k - 1]], &l->slots[i]) > 0) {
            l->order[k] = l->order[k - 1];
            k--;
        }
        l->order[k] = i;
    }
}

// ============================================================================ items

// Edge pieces are a kind of their own while only they are shown, and come first.
static int compare_kind(const Item *a, const Item *b)
{
    if (puzzle.edges_only && a->has_edge != b->has_edge)
        return a->has_edge ? -1 : 1;
    return 0;
}

// By kind; then groups, largest first.
static int compare_items(const Item *a, const Item *b)
{
    if (int kind = compare_kind(a, b))
        return kind;
    if (a->members != b->members)
        return a->members > b->members ? -1 : 1;
    float area_a = a->width * a->height, area_b = b->width * b->height;
    if (area_a != area_b)
        return area_a > area_b ? -1 : 1;
    return a->first < b->first ? -1 : a->first > b->first ? 1 : 0;
}

static void layout_collect_items(Layout *l)
{
    float sw = cell_width(), sh = cell_height();
    l->item_count = 0;
    for (int i = 0; i < puzzle.piece_count; i++) {
        const Piece *p = &puzzle.pieces[i];
        if (p->placed || p->group == puzzle.drag_group)
            continue;
        int known = 0;
        for (int k = 0; k < l->item_count && !known; k++)
            known = l->items[k].group == p->group;
        if (known)
            continue;
        int min_col = p->col, max_col = p->col, min_row = p->row, max_row = p->row, members = 0, edge = 0;
        for (int j = i; j < puzzle.piece_count; j++) {
            const Piece *q = &puzzle.pieces[j];
            if (q->group != p->group)
                continue;
            members++;
            edge |= q->is_edge;
            min_col = q->col < min_col ? q->col : min_col;
            max_col = q->col > max_col ? q->col : max_col;
            min_row = q->row < min_row ? q->row : min_row;
            max_row = q->row > max_row ? q->row : max_row;
        }
        Item *item = &l->items[l->item_count++];
        memset(item, 0, sizeof *item);
        item->group = p->group;
        item->first = i;
        item->members = members;
        item->has_edge = edge;
        item->left = p->x - (float)(p->col - min_col) * sw;
        item->top = p->y - (float)(p->row - min_row) * sh;
        item->width = (float)(max_col - min_col + 1) * sw;
        item->height = (float)(max_row - min_row + 1) * sh;
        item->slot = -1;
    }
    for (int i = 1; i < l->item_count; i++) {
        Item moving = l->items[i];
        int k = i;
        while (k > 0 && compare_items(&l->items[k - 1], &moving) > 0) {
            l->items[k] = l->items[k - 1];
            k--;
        }
        l->items[k] = moving;
    }
}

// ============================================================================ lattice choices

static float lattice_tightness(float gap_x, float gap_y)
{
    float sw = cell_width(), sh = cell_height();
    float reach = TAB_REACH * (sw < sh ? sw : sh);
    float ox = -(gap_x < reach ? gap_x : reach) / sw, oy = -(gap_y < reach ? gap_y : reach) / sh;
    if (ox > 0 && oy > 0)
        return ox + oy - ox * oy;
    return ox > oy ? ox : oy;
}

// Every lattice the side can hold with its cells overlapping by at most MOST_OVERLAP.
static int side_lattices(int side, Lattice *out)
{
    float sw = cell_width(), sh = cell_height();
    Box b = side_box(side);
    float w = b.x1 - b.x0, h = b.y1 - b.y0;
    int n = 0;
    if (w < sw || h < sh)
        return 0;  // a cell would stick out into the bars or over the board
    for (int columns = 1; lattice_gap(w, sw, columns) >= -MOST_OVERLAP * sw; columns++)
        for (int rows = 1; lattice_gap(h, sh, rows) >= -MOST_OVERLAP * sh && n < MAX_LATTICES; rows++) {
            float gx = lattice_gap(w, sw, columns), gy = lattice_gap(h, sh, rows);
            out[n++] = Lattice{columns, rows, lattice_tightness(gx, gy), gx < gy ? gx : gy};
        }
    return n;
}

// Each side takes its lattice with the most slots that is no tighter than `tightness`
// (of equal ones the looser). Returns the slots of all sides, or 0 when the choice is the
// same as in `before`.
static int layout_choose_lattices(Layout *l, Lattice choices[SIDES][MAX_LATTICES], const int *counts, float tightness,
                                  const Lattice *before)
{
    bool same = before != nullptr;
    int slots = 0;
    l->gap = -1;
    for (int side = 0; side < SIDES; side++) {
        Lattice best = {0, 0, 0, 0};
        for (int k = 0; k < counts[side]; k++) {
            const Lattice *c = &choices[side][k];
            if (c->tightness > tightness)
                continue;
            int more = c->columns * c->rows - best.columns * best.rows;
            if (more > 0 || (more == 0 && best.columns > 0 && c->tightness < best.tightness))
                best = *c;
        }
        l->sides[side] = best;
        same = same && best.columns == before[side].columns && best.rows == before[side].rows;
        slots += best.columns * best.rows;
        if (best.columns > 0 && (l->gap < 0 || best.gap < l->gap))
            l->gap = best.gap;
    }
    l->gap = l->gap > 0 ? l->gap : 0;
    return same ? 0 : slots;
}

// ============================================================================ packing

// How much of the groups laid so far a group at `box` would cover, counting the gap that
// should lie between them.
static float layout_groups_covered(const Layout *l, Box box)
{
    Box near = grown(box, l->gap - EPSILON);
    float cost = 0;
    for (int k = 0; k < l->placed_count; k++)
        cost += overlap_area(near, l->placed[k]);
    return cost;
}

// Tries the group's box against every slot, aligned to each of the slot's corners, then in
// the play area's corners and beside the frame, always kept in the play area; takes the
// first that covers nothing, else the one that covers least.
// Returns whether it had to cover something another spot would have left free.
static bool layout_place_group(Layout *l, Item *item)
{
    float sw = cell_width(), sh = cell_height();
    Box area = grown(play_area(), -0.5f * l->gap), frame = grown(board_frame(), 0.5f * l->gap - EPSILON);
    float w = item->width, h = item->height;
    // after the slots, the corners of the play area and the frame's sides
    const float xs[4] = {area.x0, area.x1 - w, frame.x0 - w, frame.x1};
    const float ys[4] = {area.y0, area.y1 - h, frame.y1, frame.y0 - h};
    float best_cost = -1, best_x = item->left, best_y = item->top;
    bool frame_free_spot = false;  // could it lie clear of the board at all?
    for (int n = 0; n < l->slot_count + 4 && best_cost != 0; n++) {
        const Slot *s = n < l->slot_count ? &l->slots[l->order[n]] : nullptr;
        for (int corner = 0; corner < 4; corner++) {
            float x = s ? (corner & 1 ? s->x + sw - w : s->x) : xs[n - l->slot_count];
            float y = s ? (corner & 2 ? s->y + sh - h : s->y) : ys[corner];
            x = clamp(x, area.x0, area.x1 - item->width);
            y = clamp(y, area.y0, area.y1 - item->height);
            Box box = {x, y, x + item->width, y + item->height};
            float on_board = overlap_area(frame, box);
            frame_free_spot = frame_free_spot || on_board == 0;
            float cost = on_board + layout_groups_covered(l, box);
            if (best_cost < 0 || cost < best_cost) {
                best_cost = cost;
                best_x = x;
                best_y = y;
                if (cost == 0)
                    break;
            }
        }
    }
    item->to_left = best_x;
    item->to_top = best_y;
    Box box = {best_x, best_y, best_x + item->width, best_y + item->height};
    bool crowded = layout_groups_covered(l, box) > 0 || (frame_free_spot && best_cost > 0);
    l->placed[l->placed_count++] = box;
    Box reach = grown(box, l->gap - EPSILON);
    for (int k = 0; k < l->slot_count; k++) {
        Slot *s = &l->slots[k];
        Box cell = {s->x, s->y, s->x + sw, s->y + sh};
        if (overlap_area(reach, cell) > 0)
            s->blocked = 1;
    }
    return crowded;
}

static int compare_pairings(const void *a, const void *b)
{
    const Pairing *p = (const Pairing *)a, *q = (const Pairing *)b;
    if (p->distance != q->distance)
        return p->distance < q->distance ? -1 : 1;
    if (p->item != q->item)
        return p->item < q->item ? -1 : 1;
    return p->rank < q->rank ? -1 : p->rank > q->rank ? 1 : 0;
}

// Gives the single pieces items[from..to) the free slots nearest the board, one each, every
// piece to the nearest of them that is left. Returns whether there were enough; with
// `share` the rest go to the least used slots.
static bool layout_lay_singles(Layout *l, int from, int to, bool share)
{
    static int chosen[MAX_PIECES];
    static Pairing pairings[MAX_PIECES * MAX_PIECES];
    int wanted = to - from, n = 0;
    for (int k = 0; k < l->slot_count && n < wanted; k++) {
        const Slot *s = &l->slots[l->order[k]];
        if (!s->blocked && s->load == 0)
            chosen[n++] = l->order[k];
    }
    if (n < wanted && !share)
        return false;

    int pairs = 0;
    for (int i = from; i < from + n; i++)
        for (int k = 0; k < n; k++) {
            const Slot *s = &l->slots[chosen[k]];
            float dx = s->x - l->items[i].left, dy = s->y - l->items[i].top;
            pairings[pairs++] = Pairing{dx * dx + dy * dy, i, k};
        }
    qsort(pairings, (size_t)pairs, sizeof pairings[0], compare_pairings);
    for (int k = 0; k < pairs; k++) {
        Item *item = &l->items[pairings[k].item];
        Slot *s = &l->slots[chosen[pairings[k].rank]];
        if (item->slot >= 0 || s->load > 0)
            continue;
        item->slot = chosen[pairings[k].rank];
        s->load = 1;
    }

    for (int i = from + n; i < to; i++) {
        int best = -1, best_load = 0;
        for (int k = 0; k < l->slot_count; k++) {
            const Slot *s = &l->slots[l->order[k]];
            int load = s->load + 2 * s->blocked;
            if (best < 0 || load < best_load) {
                best = l->order[k];
                best_load = load;
            }
        }
        l->items[i].slot = best;
        if (best >= 0)
            l->slots[best].load++;
    }
    return n == wanted;
}

// Lays every item out in the chosen lattices: the groups of a kind, then its single pieces
// (edge pieces and the rest are two kinds while only the edges are shown). Returns whether
// everything found room without covering anything; with `share` everything is laid anyway,
// as well as it goes.
static bool layout_pack(Layout *l, bool share)
{
    layout_make_slots(l);
    l->placed_count = 0;
    for (int k = 0; k < l->item_count; k++)
        l->items[k].slot = -1;
    bool clear = true;
    for (int k = 0; k < l->item_count;) {
        int end = k;
        while (end < l->item_count && compare_kind(&l->items[end], &l->items[k]) == 0)
            end++;
        int singles = end;
        for (int i = k; i < end; i++) {
            Item *item = &l->items[i];
            if (item->members == 1) {
                singles = singles < i ? singles : i;
                continue;
            }
            clear = !layout_place_group(l, item) && clear;
            if (!clear && !share)
                return false;
        }
        clear = layout_lay_singles(l, singles, end, share) && clear;
        if (!clear && !share)
            return false;
        k = end;
    }
    for (int k = 0; k < l->item_count; k++) {
        Item *item = &l->items[k];
        if (item->members > 1)
            continue;
        if (item->slot < 0) {  // no slot at all: it stays
            item->to_left = item->left;
            item->to_top = item->top;
        } else {
            item->to_left = l->slots[item->slot].x;
            item->to_top = l->slots[item->slot].y;
        }
    }
    return clear;
}

static Layout layout;  // large: kept out of the stack

void spread_layout(float *x, float *y, int *z_order)
{
    int count = puzzle.piece_count;
    for (int i = 0; i < count; i++) {
        x[i] = puzzle.pieces[i].x;
        y[i] = puzzle.pieces[i].y;
    }
    memcpy(z_order, puzzle.z_order, sizeof(int) * (size_t)count);
    if (count == 0)
        return;

    Layout *l = &layout;
    layout_collect_items(l);

    // Try the sides' lattices from the loosest up, until everything finds room.
    static Lattice choices[SIDES][MAX_LATTICES];
    static float levels[SIDES * MAX_LATTICES];
    int counts[SIDES], level_count = 0;
    for (int side = 0; side < SIDES; side++) {
        counts[side] = side_lattices(side, choices[side]);
        for (int k = 0; k < counts[side]; k++)
            levels[level_count++] = choices[side][k].tightness;
    }
    qsort(levels, (size_t)level_count, sizeof levels[0], [](const void *a, const void *b) {
        float x = *(const float *)a, y = *(const float *)b;
        return x < y ? -1 : x > y ? 1 : 0;
    });
    bool packed = false, tried = false;
    Lattice before[SIDES];
    for (int k = 0; k < level_count && !packed; k++) {
        if (k + 1 < level_count && levels[k + 1] == levels[k])
            continue;
        int slots = layout_choose_lattices(l, choices, counts, levels[k], tried ? before : nullptr);
        if (slots < l->item_count || slots == 0)
            continue;
        memcpy(before, l->sides, sizeof before);
        tried = true;
        packed = layout_pack(l, false);
    }
    if (!packed) {
        layout_choose_lattices(l, choices, counts, level_count > 0 ? levels[level_count - 1] : 0, nullptr);
        layout_pack(l, true);
    }

    // A single piece goes exactly into its slot; a group moves as a whole, unless it is
    // there already, so that a second S moves nothing, not even by a rounding error.
    for (int k = 0; k < l->item_count; k++) {
        const Item *item = &l->items[k];
        float dx = item->to_left - item->left, dy = item->to_top - item->top;
        if (item->members == 1) {
            x[item->first] = item->to_left;
            y[item->first] = item->to_top;
            continue;
        }
        if (fabsf(dx) < EPSILON && fabsf(dy) < EPSILON)
            continue;
        for (int i = item->first; i < count; i++)
            if (puzzle.pieces[i].group == item->group) {
                x[i] = puzzle.pieces[i].x + dx;
                y[i] = puzzle.pieces[i].y + dy;
            }
    }

    // Placed pieces stay underneath in their order; single pieces follow their lattices row
    // by row, so where slots overlap each one is covered only from the right and below;
    // groups come above them, and the dragged group stays on top.
    int n = 0;
    for (int z = 0; z < count; z++)
        if (puzzle.pieces[puzzle.z_order[z]].placed)
            z_order[n++] = puzzle.z_order[z];
    for (int s = 0; s < l->slot_count; s++)
        for (int k = 0; k < l->item_count; k++)
            if (l->items[k].slot == s)
                z_order[n++] = l->items[k].first;
    for (int k = 0; k < l->item_count; k++) {
        const Item *item = &l->items[k];
        if (item->slot >= 0)
            continue;
        for (int z = 0; z < count; z++)
            if (puzzle.pieces[puzzle.z_order[z]].group == item->group)
                z_order[n++] = puzzle.z_order[z];
    }
    for (int z = 0; z < count; z++) {
        const Piece *p = &puzzle.pieces[puzzle.z_order[z]];
        if (!p->placed && p->group == puzzle.drag_group)
            z_order[n++] = puzzle.z_order[z];
    }
}

void spread_out_loose_groups()
{
    static float x[MAX_PIECES], y[MAX_PIECES];
    static int z_order[MAX_PIECES];
    spread_layout(x, y, z_order);
    for (int i = 0; i < puzzle.piece_count; i++) {
        const Piece *p = &puzzle.pieces[i];
        if (p->placed || p->group == puzzle.drag_group)
            continue;
        Glide *g = &puzzle.glides[i];
        g->from_x = p->x;
        g->from_y = p->y;
        g->to_x = x[i];
        g->to_y = y[i];
        g->ticks_left = GLIDE_TICKS;
    }
    memcpy(puzzle.z_order, z_order, sizeof(int) * (size_t)puzzle.piece_count);
}

// ============================================================================ gliding

void glide_group(int group, float dx, float dy)
{
    for (int i = 0; i < puzzle.piece_count; i++) {
        const Piece *p = &puzzle.pieces[i];
        if (p->group != group)
            continue;
        Glide *g = &puzzle.glides[i];
        g->from_x = p->x;
        g->from_y = p->y;
        g->to_x = p->x + dx;
        g->to_y = p->y + dy;
        g->ticks_left = GLIDE_TICKS;
    }
}

void glide_stop_group(int group)
{
    for (int i = 0; i < puzzle.piece_count; i++)
        if (puzzle.pieces[i].group == group)
            puzzle.glides[i].ticks_left = 0;
}

void glide_stop_all()
{
    for (int i = 0; i < puzzle.piece_count; i++)
        puzzle.glides[i].ticks_left = 0;
}

// Every member of a group glides by the same offset, so the group keeps its shape and ends
// exactly where a jump would have put it.
void glide_tick()
{
    for (int i = 0; i < puzzle.piece_count; i++) {
        Glide *g = &puzzle.glides[i];
        if (g->ticks_left <= 0)
            continue;
        g->ticks_left--;
        Piece *p = &puzzle.pieces[i];
        if (g->ticks_left == 0) {
            p->x = g->to_x;
            p->y = g->to_y;
            continue;
        }
        float t = 1.0f - (float)g->ticks_left / (float)GLIDE_TICKS;
        float e = t * t * (3.0f - 2.0f * t);
        p->x = g->from_x + (g->to_x - g->from_x) * e;
        p->y = g->from_y + (g->to_y - g->from_y) * e;
    }
}

// ============================================================================ the bars

// How much of a cell from y to y + height lies under the top bar or the button row,
// counting what is beyond the window's edge behind them.
static float cell_under_bars(float y, float height)
{
    float top = TOP_BAR_HEIGHT, bottom = BUTTON_ROW_TOP;
    float above = (y + height < top ? y + height : top) - y;
    float below = y + height - (y > bottom ? y : bottom);
    return (above > 0 ? above : 0) + (below > 0 ? below : 0);
}

void pull_group_into_play_area(int group)
{
    float sh = cell_height();
    float top = 0, bottom = 0;
    bool any = false, hidden = false;
    for (int i = 0; i < puzzle.piece_count; i++) {
        const Piece *p = &puzzle.pieces[i];
        if (p->group != group)
            continue;
        top = !any || p->y < top ? p->y : top;
        bottom = !any || p->y + sh > bottom ? p->y + sh : bottom;
        any = true;
        hidden = hidden || cell_under_bars(p->y, sh) > 0.5f * sh;
    }
    if (!hidden)
        return;
    float dy = top < TOP_BAR_HEIGHT ? TOP_BAR_HEIGHT - top : bottom > BUTTON_ROW_TOP ? BUTTON_ROW_TOP - bottom : 0;
    glide_group(group, 0, dy);
}
