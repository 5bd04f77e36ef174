// puzzle_model.cpp -- the puzzle's pieces, generation, scatter and getters

#include "puzzle/puzzle.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/piece_counts.h"
#include "core/screen.h"
#include "core/sounds.h"
#include "core/workers.h"
#include "gfx/images.h"
#include "gfx/photo_cache.h"
#include "puzzle/puzzle_local.h"
#include "sound/music.h"


PuzzleState puzzle = {};

static const unsigned char *test_photo;

// ============================================================================ geometry

float cell_width() { return puzzle.pw * BOARD_SCALE; }
float cell_height() { return puzzle.ph * BOARD_SCALE; }
float correct_x(int col) { return (float)col * puzzle.pw * BOARD_SCALE + BOARD_X; }
float correct_y(int row) { return (float)row * puzzle.ph * BOARD_SCALE + BOARD_Y; }

// trunc(min(PW, PH) * 0.3) in whole numbers: 0.3 * 960 / columns = 288 / columns. The float
// cell height times a double 0.3 lands just below 64 and 32 for the 12- and 48-piece grids.
int image_margin()
{
    if (puzzle.columns <= 0 || puzzle.rows <= 0)
        return 0;
    int a = 288 / puzzle.columns, b = 192 / puzzle.rows;
    return a < b ? a : b;
}

// In double: as a float, rand() values near 2^31 would round up to 1.
double random_unit() { return (double)rand() / 2147483648.0; }

void puzzle_set_test_photo(const unsigned char *pixels) { test_photo = pixels; }

void (*puzzle_sound_observer)(int is_tune, int number);

void puzzle_effect(int effect)
{
    if (puzzle_sound_observer)
        puzzle_sound_observer(0, effect);
    play_effect(effect);
}

void puzzle_tune(int tune)
{
    if (puzzle_sound_observer)
        puzzle_sound_observer(1, tune);
    play_tune(tune);
}

// ============================================================================ z-order

static void z_order_partition(int group, int group_last)
{
    int count = puzzle.piece_count;
    int others[MAX_PIECES], members[MAX_PIECES];
    int n_others = 0, n_members = 0;
    for (int i = 0; i < count; i++) {
        int p = puzzle.z_order[i];
        if (puzzle.pieces[p].group == group)
            members[n_members++] = p;
        else
            others[n_others++] = p;
    }
    int *first = group_last ? others : members;
    int n_first = group_last ? n_others : n_members;
    int *second = group_last ? members : others;
    int n_second = group_last ? n_members : n_others;
    memcpy(puzzle.z_order, first, sizeof(int) * (size_t)n_first);
    memcpy(puzzle.z_order + n_first, second, sizeof(int) * (size_t)n_second);
}

void z_order_group_to_top(int group) { z_order_partition(group, 1); }
void z_order_group_to_bottom(int group) { z_order_partition(group, 0); }

// ============================================================================ lifecycle

void puzzle_free()
{
    for (int i = 0; i < puzzle.piece_count; i++) {
        Piece *p = &puzzle.pieces[i];
        free(p->mask);
        p->texture = nullptr;
        p->mask = nullptr;
    }
    texture_destroy(puzzle.atlas);
    puzzle.atlas = nullptr;
    if (puzzle.picture_owned)
        texture_destroy(puzzle.picture);
    puzzle.picture = nullptr;
    puzzle.picture_owned = false;
    photo_cache_pin(-1);
    puzzle.piece_count = 0;
}

// The tab of an edge, drawn now or taken from the kept ones and held in puzzle.tabs; null for
// a straight edge.
static const EdgeTab *edge_tab(int count, bool horizontal, int r, int c, const EdgeTab *kept)
{
    int t = kept_tab_index(count, horizontal, r, c);
    if (t < 0)
        return nullptr;
    puzzle.tabs[t] = kept ? kept[t] : draw_edge_tab();
    return &puzzle.tabs[t];
}

// The tabs are drawn in the order the edges are built, three numbers each.
static void build_all_outlines(const EdgeTab *kept)
{
    int cols = puzzle.columns, rows = puzzle.rows, count = cols * rows;
    float pw = puzzle.pw, ph = puzzle.ph;
    for (int r = 0; r <= rows; r++)
        for (int c = 0; c < cols; c++)
            build_edge_outline_from(&puzzle.horizontal[r][c], edge_tab(count, true, r, c, kept), c * pw, r * ph,
                                    (c + 1) * pw, r * ph);
    for (int r = 0; r < rows; r++)
        for (int c = 0; c <= cols; c++)
            build_edge_outline_from(&puzzle.vertical[r][c], edge_tab(count, false, r, c, kept), c * pw, r * ph,
                                    c * pw, (r + 1) * ph);
}

// ============================================================================ piece images
//
// The piece images are cut on the workers in batches of neighbouring pieces while the main
// thread uploads the batches already cut, in piece order. A batch reads the photo and the
// edge outlines and writes only its own buffers and its pieces' masks; the puzzle holds still
// until the last batch is back. Every piece is cut exactly as on one thread, so the pieces do
// not depend on how many workers there are or which of them cut what.
//
// All piece images of a puzzle go into one texture, the atlas: a renderer pays for every
// texture a frame draws from (Mesa's llvmpipe about 55 us each), and a frame that draws the
// dozen pieces lying over Vok's corner would otherwise draw from a dozen textures. Each image
// keeps a ring of one texel repeating its edge, which a filtering renderer reads at the edge
// of the part instead of the neighbour's texels, and its origin on a multiple of 8, so that
// the frame recorder sees each part as it saw a texture of its own.

static int round_up_8(int v) { return (v + 7) / 8 * 8; }

void atlas_steps(int image_width, int image_height, int *step_x, int *step_y)
{
    *step_x = round_up_8(image_width + 2);
    *step_y = round_up_8(image_height + 2);
}

// The w x h texels at the start of `texels` spread in place to (w + 2) x (h + 2), with a ring
// repeating the edge texels around them.
static void ring_in_place(unsigned char *texels, int w, int h)
{
    size_t row = (size_t)(w + 2) * 4;
    for (int l = h - 1; l >= 0; l--)  // from the last row, so that no row is overwritten before it moved
        memmove(texels + (size_t)(l + 1) * row + 4, texels + (size_t)l * (size_t)w * 4, (size_t)w * 4);
    for (int l = 1; l <= h; l++) {
        unsigned char *r = texels + (size_t)l * row;
        memcpy(r, r + 4, 4);
        memcpy(r + (size_t)(w + 1) * 4, r + (size_t)w * 4, 4);
    }
    memcpy(texels, texels + row, row);
    memcpy(texels + (size_t)(h + 1) * row, texels + (size_t)h * row, row);
}

constexpr int MAX_BATCHES_AHEAD = 8;  // batches cut but not yet uploaded, at most
constexpr size_t BATCH_BYTES = 2 << 20;  // the batches' buffers together, as far as two batches allow

struct PieceBatch {
    WorkerJob job;
    int first, last;             // pieces first..last-1
    const unsigned char *photo;  // 960 x 640 RGBA
    unsigned char *colour;       // room for the colour texels of `per_batch` pieces, one after another
    PieceBuffers buffers;
};

static void piece_batch_run(void *data)
{
    PieceBatch *b = (PieceBatch *)data;
    int w = puzzle.pieces[b->first].image_width, h = puzzle.pieces[b->first].image_height;
    size_t ringed = (size_t)(w + 2) * (size_t)(h + 2);
    for (int j = b->first; j < b->last; j++) {
        Piece *p = &puzzle.pieces[j];
        unsigned char *colour = b->colour ? b->colour + (size_t)(j - b->first) * ringed * 4 : nullptr;
        if (!rasterise_piece(p, b->photo, &b->buffers, p->mask, colour)) {
            free(p->mask);  // out of memory: the piece stays without image and cannot be picked up
            p->mask = nullptr;
        } else {
            ring_in_place(colour, w, h);
        }
    }
}

static void cut_piece_images(const unsigned char *photo, int count)
{
    if (count <= 0)
        return;
    int w = puzzle.pieces[0].image_width, h = puzzle.pieces[0].image_height;
    size_t texels = (size_t)(w + 2) * (size_t)(h + 2);  // an image with its ring
    int step_x, step_y;
    atlas_steps(w, h, &step_x, &step_y);
    puzzle.atlas = texture_for_parts(puzzle.columns * step_x, puzzle.rows * step_y);
    int threads = workers_count() + 1;  // the main thread cuts too while it waits
    int ahead = threads < MAX_BATCHES_AHEAD ? threads : MAX_BATCHES_AHEAD;
    // Small batches keep the uploads flowing and few cut pieces waiting for them.
    int per_batch = (count + 8 * threads - 1) / (8 * threads);
    int batches = (count + per_batch - 1) / per_batch;
    // Large pieces (12 of them are 375 x 349 texels) take fewer batches at a time.
    size_t batch_bytes = texels * 4 * (size_t)per_batch + (size_t)(w + 6) * (size_t)(h + 6) * sizeof(float);
    if ((size_t)ahead * batch_bytes > BATCH_BYTES)
        ahead = BATCH_BYTES / batch_bytes < 2 ? 2 : (int)(BATCH_BYTES / batch_bytes);
    if (ahead > batches)
        ahead = batches;
    PieceBatch slots[MAX_BATCHES_AHEAD];
    for (int i = 0; i < ahead; i++) {
        slots[i].colour = (unsigned char *)malloc(texels * 4 * (size_t)per_batch);
        piece_buffers_alloc(&slots[i].buffers, w, h, false);
        slots[i].photo = photo;
        slots[i].job.run = piece_batch_run;
        slots[i].job.data = &slots[i];
    }
    auto submit = [&](int batch) {
        PieceBatch &b = slots[batch % ahead];
        b.first = batch * per_batch;
        b.last = b.first + per_batch < count ? b.first + per_batch : count;
        workers_submit(&b.job);
    };
    for (int i = 0; i < ahead; i++)
        submit(i);
    for (int i = 0; i < batches; i++) {
        PieceBatch &b = slots[i % ahead];
        // Rather than wait for a batch a worker is still cutting, cut the queued ones here.
        for (int j = i + 1; j < i + ahead && j < batches && !workers_done(&b.job); j++)
            workers_run_here(&slots[j % ahead].job);
        workers_wait(&b.job);
        for (int j = b.first; j < b.last; j++) {
            Piece *p = &puzzle.pieces[j];
            p->atlas_x = p->col * step_x;
            p->atlas_y = p->row * step_y;
            if (p->mask && puzzle.atlas) {
                texture_put_part(puzzle.atlas, p->atlas_x, p->atlas_y, w, h, b.colour + (size_t)(j - b.first) * texels * 4);
                p->texture = puzzle.atlas;
            }
        }
        if (i + ahead < batches)
            submit(i + ahead);
    }
    for (int i = 0; i < ahead; i++) {
        free(slots[i].colour);
        piece_buffers_free(&slots[i].buffers);
    }
}

void puzzle_cut(int place, int piece_count, const EdgeTab *tabs)
{
    puzzle_free();

    int index = piece_count_index(piece_count);
    puzzle.place = place;
    puzzle.columns = PIECE_COLUMNS[index];
    puzzle.rows = PIECE_ROWS[index];
    puzzle.pw = PHOTO_WIDTH / (float)puzzle.columns;
    puzzle.ph = PHOTO_HEIGHT / (float)puzzle.rows;
    int count = puzzle.columns * puzzle.rows;

    build_all_outlines(tabs);

    // Usually decoded already, while the mascot walked here.
    const size_t photo_bytes = PHOTO_WIDTH * PHOTO_HEIGHT * 4;
    unsigned char *decoded = test_photo ? nullptr : decode_photo(place);
    const unsigned char *photo = test_photo ? test_photo : decoded;
    const unsigned char *photo_decoded = decoded;  // null when the photo did not decode
    if (!photo) {
        decoded = (unsigned char *)calloc(photo_bytes, 1);  // black and fully transparent
        photo = decoded;
    }
    if (test_photo) {
        puzzle.picture = texture_from_pixels(photo, PHOTO_WIDTH, PHOTO_HEIGHT);
        puzzle.picture_owned = true;
    } else {
        // The photo cache's texture of the place, kept for the puzzle's whole life by the pin
        // (the backdrop is that slot's thumbnail); an undecodable photo has none and draws nothing.
        photo_cache_pin(place);
        puzzle.picture = photo_texture_from_pixels(place, photo_decoded);
    }

    for (int j = 0; j < count; j++) {
        Piece *p = &puzzle.pieces[j];
        memset(p, 0, sizeof *p);
        p->col = j % puzzle.columns;
        p->row = j / puzzle.columns;
        p->group = j;
        p->is_edge = p->col == 0 || p->col == puzzle.columns - 1 || p->row == 0 || p->row == puzzle.rows - 1;
        piece_image_geometry(p);
        p->mask = (unsigned char *)malloc((size_t)p->image_width * (size_t)p->image_height);
        puzzle.z_order[j] = j;
    }
    puzzle.piece_count = count;  // so that puzzle_free releases every mask
    cut_piece_images(photo, count);
    free(decoded);
}

void puzzle_reset_play()
{
    puzzle.timer = 0;
    puzzle.finished = 0;
    puzzle.final_time = 0;
    puzzle.placed_count = 0;
    puzzle.jump_timer = puzzle.milestone_timer = puzzle.wiggle_timer = 0;
    memset(puzzle.confetti, 0, sizeof puzzle.confetti);
    memset(puzzle.glides, 0, sizeof puzzle.glides);
    puzzle.drag_group = -1;
    puzzle.show_picture = 0;
    puzzle.edges_only = 0;
    puzzle.hint_piece = -1;
    puzzle.hint_timer = 0;
    puzzle.name_state = NAME_STATE_NONE;
}

void puzzle_generate(int place, int piece_count)
{
    puzzle_cut(place, piece_count, nullptr);
    int count = puzzle.piece_count;
    for (int n = count; n >= 2; n--) {
        int k = rand() % n;
        int swap = puzzle.z_order[n - 1];
        puzzle.z_order[n - 1] = puzzle.z_order[k];
        puzzle.z_order[k] = swap;
    }

    for (int g = 0; g < count; g++)
        puzzle_scatter_group(g);
    puzzle_reset_play();
    puzzle_tune(TUNE_PUZZLE_1 + rand() % 3);
}

// ============================================================================ scatter

void puzzle_scatter_group(int group)
{
    float sw = cell_width(), sh = cell_height();
    int r = rand() % 10;
    double u1 = random_unit();
    double u2 = random_unit();
    float tx, ty;
    if (r <= 2) {
        tx = (float)(6 + u1 * (194 - 0.7 * sw));
        ty = (float)(62 + u2 * (622 - sh));
    } else if (r <= 5) {
        tx = (float)(806 - 0.3 * sw + u1 * (188 - 0.7 * sw));
        ty = (float)(62 + u2 * (622 - sh));
    } else {
        tx = (float)(6 + u1 * (988 - sw));
        ty = (float)(512 + u2 * (174 - sh));
    }

    int first = -1;
    for (int i = 0; i < puzzle.piece_count && first < 0; i++)
        if (puzzle.pieces[i].group == group)
            first = i;
    if (first < 0)
        return;
    float dx = tx - puzzle.pieces[first].x, dy = ty - puzzle.pieces[first].y;
    for (int i = 0; i < puzzle.piece_count; i++)
        if (puzzle.pieces[i].group == group) {
            puzzle.pieces[i].x += dx;
            puzzle.pieces[i].y += dy;
        }
}

// ============================================================================ getters

int puzzle_is_finished() { return puzzle.finished ? 1 : 0; }
int puzzle_time() { return puzzle.finished ? puzzle.final_time : puzzle.timer; }
int puzzle_place() { return puzzle.place; }
int puzzle_piece_count() { return puzzle.piece_count; }
int puzzle_pieces_placed() { return puzzle.placed_count; }
void puzzle_set_name_state(int state) { puzzle.name_state = state; }
