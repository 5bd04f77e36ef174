// puzzle_outline.cpp -- jigsaw edges, the closed outline of a cell and the anti-aliased piece images
//
// Every edge between two cells is built once and shared by both pieces, so one piece's knob
// is exactly its neighbour's hole. A piece image is filled by scanlines of four sub-rows per
// texel row with exact horizontal coverage, then shaded with a diagonal bevel.

#include <cmath>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/screen.h"
#include "puzzle/puzzle_local.h"

static const int MAX_OUTLINE_POINTS = 4 * 30 + 1;
static const int MAX_CROSSINGS = 256;  // per sub-row; more are ignored
static const int CROSSINGS_PER_SUB_ROW = 8;  // room made at first for the crossings
static const int SUB_ROWS = 4;
static const int BEVEL = 3;            // the bevel looks this many texels along the diagonal
static const int ARC_POINTS = 23;
static const float ARC_START = 3.99357343f;
static const float ARC_SWEEP = -4.84553957f;

static inline unsigned char clamp_byte(int v) { return (unsigned char)(v < 0 ? 0 : v > 255 ? 255 : v); }

// ============================================================================ edges

EdgeTab draw_edge_tab()
{
    EdgeTab t;
    t.size = rand();
    t.side = rand() & 1;
    t.shift = rand();
    return t;
}

void build_edge_outline(EdgeOutline *outline, bool has_tab, float x0, float y0, float x1, float y1)
{
    EdgeTab tab = {};
    if (has_tab)
        tab = draw_edge_tab();
    build_edge_outline_from(outline, has_tab ? &tab : nullptr, x0, y0, x1, y1);
}

void build_edge_outline_from(EdgeOutline *outline, const EdgeTab *tab, float x0, float y0, float x1, float y1)
{
    float dx = x1 - x0, dy = y1 - y0;
    float length = sqrtf(dx * dx + dy * dy);
    float ux = dx / length, uy = dy / length;
    float nx = -uy, ny = ux;
    OutlinePoint *p = outline->points;
    p[0].x = x0;
    p[0].y = y0;
    if (!tab) {
        p[1].x = x0 + length * ux;
        p[1].y = y0 + length * uy;
        outline->count = 2;
        return;
    }

    float base = puzzle.pw < puzzle.ph ? puzzle.pw : puzzle.ph;
    // As random_unit() turns the drawn numbers into [0, 1).
    float s = base * (float)(0.92 + 0.16 * ((double)tab->size / 2147483648.0));
    float f = tab->side ? 1.0f : -1.0f;
    float off = length * (float)(0.1 * ((double)tab->shift / 2147483648.0) - 0.05);
    float c = length * 0.5f + off;

    // (a along the edge, b along the normal) of points 2..30
    float ab[29][2];
    int n = 0;
    ab[n][0] = c - 0.14f * s, ab[n++][1] = 0;
    ab[n][0] = c - 0.10f * s, ab[n++][1] = 0.015f * f * s;
    ab[n][0] = c - 0.07f * s, ab[n++][1] = 0.07f * f * s;
    for (int i = 1; i <= ARC_POINTS; i++) {
        float t = ARC_START + (float)i * ARC_SWEEP / 24.0f;
        ab[n][0] = c + 0.105f * s * cosf(t);
        ab[n++][1] = f * s * (0.15f + 0.105f * sinf(t));
    }
    ab[n][0] = c + 0.07f * s, ab[n++][1] = 0.07f * f * s;
    ab[n][0] = c + 0.10f * s, ab[n++][1] = 0.015f * f * s;
    ab[n][0] = c + 0.14f * s, ab[n++][1] = 0;
    for (int i = 0; i < n; i++) {
        p[1 + i].x = x0 + ab[i][0] * ux + ab[i][1] * nx;
        p[1 + i].y = y0 + ab[i][0] * uy + ab[i][1] * ny;
    }
    p[1 + n].x = x0 + length * ux;
    p[1 + n].y = y0 + length * uy;
    outline->count = n + 2;
}

int piece_outline(int col, int row, OutlinePoint *points)
{
    int n = 0;
    const EdgeOutline *top = &puzzle.horizontal[row][col];
    const EdgeOutline *right = &puzzle.vertical[row][col + 1];
    const EdgeOutline *bottom = &puzzle.horizontal[row + 1][col];
    const EdgeOutline *left = &puzzle.vertical[row][col];
    for (int i = 0; i < top->count; i++)
        points[n++] = top->points[i];
    for (int i = 1; i < right->count; i++)
        points[n++] = right->points[i];
    for (int i = bottom->count - 2; i >= 0; i--)
        points[n++] = bottom->points[i];
    for (int i = left->count - 2; i >= 0; i--)
        points[n++] = left->points[i];
    return n;
}

// ============================================================================ buffers
//
// Texel rows are described by runs of whole columns: where every sub-row covers a texel
// fully (coverage 1) and where no sub-row touches it (coverage 0). Only the texels between
// are measured one by one, and the bevel is only worked out where the diagonal neighbours
// are not all solid or all empty, which keeps the cost near the outline.

struct Span {
    int a, b;  // texel columns a..b-1
};

static const int ROW_SPANS = 64;       // runs kept per row; a row with more is measured whole

// What the bevel needs to know of a texel row, kept short: one solid run (the widest; the
// row may have more) and the columns outside which the row is wholly empty. A run left out
// only makes the bevel look at more texels, never at fewer.
struct RowRuns {
    int solid_a, solid_b;      // coverage 1 in solid_a..solid_b-1 (none when a >= b)
    int touched_a, touched_b;  // coverage 0 before touched_a and from touched_b on
};

static const int FAR = 1 << 20;  // beyond any image side

void piece_buffers_alloc(PieceBuffers *b, int width, int height, bool with_colour)
{
    b->width = width;
    b->height = height;
    int sub_rows = height * SUB_ROWS;
    // The padding is never written, so it stays zero for every piece.
    b->coverage = (float *)calloc((size_t)(width + 2 * BEVEL) * (size_t)(height + 2 * BEVEL), sizeof(float));
    b->colour = with_colour ? (unsigned char *)malloc((size_t)width * (size_t)height * 4) : nullptr;
    b->row_counts = (int *)malloc(sizeof(int) * (size_t)(sub_rows + 1) * 3);
    // An outline crosses a sub-row a few times (two, or up to six beside a tab); more than
    // this grows the buffer.
    b->crossing_room = CROSSINGS_PER_SUB_ROW * sub_rows;
    b->crossings = (float *)malloc(sizeof(float) * (size_t)b->crossing_room);
    b->runs = malloc(sizeof(RowRuns) * (size_t)height);
}

void piece_buffers_free(PieceBuffers *b)
{
    free(b->coverage);
    free(b->colour);
    free(b->row_counts);
    free(b->crossings);
    free(b->runs);
    memset(b, 0, sizeof *b);
}

static bool piece_buffers_ok(const PieceBuffers *b)
{
    return b->coverage && b->row_counts && b->crossings && b->runs;
}

// ============================================================================ runs

// Sorted, disjoint lists. Each returns the length of the result, or -1 past ROW_SPANS.
// x intersected with y moved by `shift` columns.
static int spans_intersect(const Span *x, int nx, const Span *y, int ny, int shift, Span *out)
{
    int n = 0, i = 0, j = 0;
    while (i < nx && j < ny) {
        int ya = y[j].a + shift, yb = y[j].b + shift;
        int a = x[i].a > ya ? x[i].a : ya;
        int b = x[i].b < yb ? x[i].b : yb;
        if (a < b) {
            if (n == ROW_SPANS)
                return -1;
            out[n++] = {a, b};
        }
        if (x[i].b < yb)
            i++;
        else
            j++;
    }
    return n;
}

// Sorts a short array in place (a row holds a handful of entries, so insertion is fastest).
template <typename T, typename After>
static void insertion_sort(T *x, int n, After after)
{
    for (int i = 1; i < n; i++) {
        T v = x[i];
        int j = i - 1;
        while (j >= 0 && after(x[j], v)) {
            x[j + 1] = x[j];
            j--;
        }
        x[j + 1] = v;
    }
}

// Sorts and merges overlapping or touching spans in place.
static int spans_merge(Span *x, int n)
{
    insertion_sort(x, n, [](const Span &p, const Span &q) { return p.a > q.a; });
    int m = 0;
    for (int i = 0; i < n; i++) {
        if (m > 0 && x[i].a <= x[m - 1].b) {
            if (x[i].b > x[m - 1].b)
                x[m - 1].b = x[i].b;
        } else {
            x[m++] = x[i];
        }
    }
    return m;
}

// ============================================================================ rasterisation

// Sub-row s lies at y = oy + 0.125 + 0.25 s, exactly representable as a float.
// (Every term is a multiple of 1/8 below 2^21, so the sum is exact.)
static inline float sub_row_y(int oy, int s) { return (float)oy + 0.125f + 0.25f * (float)s; }

// The first sub-row at or below y (0..sub_rows).
static int first_sub_row_from(float y, int oy, int sub_rows)
{
    float guess = (y - (float)oy - 0.125f) * 4.0f;
    int s = guess < 0 ? 0 : guess > (float)sub_rows ? sub_rows : (int)guess;
    while (s > 0 && sub_row_y(oy, s - 1) >= y)
        s--;
    while (s < sub_rows && sub_row_y(oy, s) < y)
        s++;
    return s;
}

// Every sub-row's crossings with the closed outline, in segment order, at most 256 each,
// then sorted. The crossings of sub-row s are crossings[starts[s]] onwards, counts[s] of them.
// False when the crossings buffer had to grow and could not.
static bool find_crossings(const OutlinePoint *pts, int n, int ox, int oy, int h, PieceBuffers *b, int **counts_out,
                           int **starts_out)
{
    int sub_rows = h * SUB_ROWS;
    int *counts = b->row_counts;
    int *starts = b->row_counts + sub_rows + 1;
    int *filled = starts + sub_rows + 1;
    int first[MAX_OUTLINE_POINTS], last[MAX_OUTLINE_POINTS];

    // A segment from a to c crosses sub-row y when lo.y <= y < hi.y; a flat one crosses none.
    memset(counts, 0, sizeof(int) * (size_t)(sub_rows + 1));
    for (int i = 0; i < n; i++) {
        const OutlinePoint &a = pts[i], &c = pts[i + 1 < n ? i + 1 : 0];
        float lo = a.y < c.y ? a.y : c.y, hi = a.y < c.y ? c.y : a.y;
        first[i] = first_sub_row_from(lo, oy, sub_rows);
        last[i] = first_sub_row_from(hi, oy, sub_rows);
        if (first[i] < last[i]) {
            counts[first[i]]++;
            counts[last[i]]--;
        }
    }
    int running = 0, total = 0;
    for (int s = 0; s < sub_rows; s++) {
        running += counts[s];
        int c = running < MAX_CROSSINGS ? running : MAX_CROSSINGS;
        starts[s] = total;
        filled[s] = 0;
        counts[s] = c;
        total += c;
    }
    if (total > b->crossing_room) {
        float *more = (float *)realloc(b->crossings, sizeof(float) * (size_t)total);
        if (!more)
            return false;
        b->crossings = more;
        b->crossing_room = total;
    }
    for (int i = 0; i < n; i++) {
        const OutlinePoint &a = pts[i], &c = pts[i + 1 < n ? i + 1 : 0];
        for (int s = first[i]; s < last[i]; s++) {
            if (filled[s] >= counts[s])
                continue;
            float y = sub_row_y(oy, s);
            b->crossings[starts[s] + filled[s]++] = (c.x - a.x) * ((y - a.y) / (c.y - a.y)) + a.x - (float)ox;
        }
    }
    for (int s = 0; s < sub_rows; s++)
        insertion_sort(b->crossings + starts[s], counts[s], [](float p, float q) { return p > q; });
    *counts_out = counts;
    *starts_out = starts;
    return true;
}

// One sub-row's spans (pairs of crossings) clamped to the image: left, right.
struct SubRow {
    const float *x;  // sorted crossings
    int pairs;
    float width;
};

static inline float span_left(const SubRow &r, int i) { return r.x[2 * i] > 0 ? r.x[2 * i] : 0; }
static inline float span_right(const SubRow &r, int i) { return r.x[2 * i + 1] < r.width ? r.x[2 * i + 1] : r.width; }

// Texel row l: its coverage (clamped to 1), mask bytes and runs. Each sub-row adds a quarter
// of its exact horizontal overlap with the texel, in sub-row order.
static void rasterise_row(int l, int w, const int *counts, const int *starts, PieceBuffers *b, float *cov,
                          unsigned char *alpha, RowRuns *runs)
{
    SubRow sub[SUB_ROWS];
    Span full[SUB_ROWS][ROW_SPANS], touched[SUB_ROWS * ROW_SPANS], tmp[ROW_SPANS];
    int full_n[SUB_ROWS], touched_n = 0;
    bool known = true;
    for (int k = 0; k < SUB_ROWS; k++) {
        int s = l * SUB_ROWS + k;
        sub[k] = {b->crossings + starts[s], counts[s] / 2, (float)w};
        full_n[k] = 0;
        if (sub[k].pairs > ROW_SPANS)
            known = false;
        for (int i = 0; known && i < sub[k].pairs; i++) {
            float left = span_left(sub[k], i), right = span_right(sub[k], i);
            int m0 = (int)left, m1 = (int)right < w - 1 ? (int)right : w - 1;
            if (m0 <= m1)
                touched[touched_n++] = {m0, m1 + 1};
            int a = (int)left + ((float)(int)left < left), e = (int)right;  // ceil, floor: both >= 0
            if (a < e)
                full[k][full_n[k]++] = {a, e};
        }
    }
    int solid_n = 0;
    Span solid[ROW_SPANS];
    bool single = full_n[0] == 1 && full_n[1] == 1 && full_n[2] == 1 && full_n[3] == 1;
    if (known && single) {  // the common row: one solid stretch per sub-row
        touched_n = spans_merge(touched, touched_n);
        Span c = full[0][0];
        for (int k = 1; k < SUB_ROWS; k++) {
            c.a = full[k][0].a > c.a ? full[k][0].a : c.a;
            c.b = full[k][0].b < c.b ? full[k][0].b : c.b;
        }
        solid[0] = c;
        solid_n = c.a < c.b ? 1 : 0;
    } else if (known) {
        touched_n = spans_merge(touched, touched_n);
        solid_n = spans_intersect(full[0], full_n[0], full[1], full_n[1], 0, tmp);
        if (solid_n >= 0)
            solid_n = spans_intersect(tmp, solid_n, full[2], full_n[2], 0, solid);
        if (solid_n >= 0)
            solid_n = spans_intersect(solid, solid_n, full[3], full_n[3], 0, tmp);
        if (solid_n > 0)
            memcpy(solid, tmp, sizeof(Span) * (size_t)solid_n);
        if (solid_n < 0 || touched_n > ROW_SPANS)
            known = false;
    }
    if (!known) {
        touched[0] = {0, w};
        touched_n = 1;
        solid_n = 0;
    }

    memset(cov, 0, sizeof(float) * (size_t)w);
    memset(alpha, 0, (size_t)w);
    for (int i = 0; i < solid_n; i++) {
        for (int m = solid[i].a; m < solid[i].b; m++)
            cov[m] = 1.0f;
        memset(alpha + solid[i].a, 255, (size_t)(solid[i].b - solid[i].a));
    }
    // the texels touched but not solid, measured one by one
    int next[SUB_ROWS] = {0, 0, 0, 0};
    int si = 0;
    for (int t = 0; t < touched_n; t++) {
        for (int m = touched[t].a; m < touched[t].b; m++) {
            while (si < solid_n && solid[si].b <= m)
                si++;
            if (si < solid_n && solid[si].a <= m) {
                m = solid[si].b - 1;
                continue;
            }
            float c = 0;
            float lo = (float)m, hi = (float)(m + 1);
            for (int k = 0; k < SUB_ROWS; k++) {
                while (next[k] < sub[k].pairs && span_right(sub[k], next[k]) < lo)
                    next[k]++;
                for (int i = next[k]; i < sub[k].pairs; i++) {
                    float left = span_left(sub[k], i), right = span_right(sub[k], i);
                    if (left >= hi)
                        break;
                    float overlap = (right < hi ? right : hi) - (left > lo ? left : lo);
                    if (overlap > 0)
                        c += 0.25f * overlap;
                }
            }
            c = c < 1.0f ? c : 1.0f;
            cov[m] = c;
            alpha[m] = (unsigned char)(int)(c * 255.0f);
        }
    }

    if (known) {
        int widest = -1;
        for (int i = 0; i < solid_n; i++)
            if (widest < 0 || solid[i].b - solid[i].a > solid[widest].b - solid[widest].a)
                widest = i;
        runs->solid_a = widest < 0 ? 0 : solid[widest].a;
        runs->solid_b = widest < 0 ? 0 : solid[widest].b;
        runs->touched_a = touched_n > 0 ? touched[0].a : FAR;
        runs->touched_b = touched_n > 0 ? touched[touched_n - 1].b : -FAR;
    } else {
        *runs = {0, 0, -FAR, FAR};
    }
}

// Columns of row l where the bevel may be non-zero: not those whose diagonal neighbours
// (m + j, l + j), j = -3..3 but 0, are all solid or all empty. At most two runs.
static int bevel_columns(int l, int w, int h, const RowRuns *runs, Span *out)
{
    int solid_a = -FAR, solid_b = FAR;  // solid in every neighbour
    int left = FAR, right = -FAR;       // empty in every neighbour before left and from right on
    for (int j = -BEVEL; j <= BEVEL; j++) {
        int r = l + j;
        if (j == 0)
            continue;
        if (r < 0 || r >= h) {
            solid_b = solid_a;  // the padding is empty, never solid
            continue;
        }
        const RowRuns &row = runs[r];
        if (row.solid_a < row.solid_b) {
            solid_a = row.solid_a - j > solid_a ? row.solid_a - j : solid_a;
            solid_b = row.solid_b - j < solid_b ? row.solid_b - j : solid_b;
        } else {
            solid_b = solid_a;
        }
        left = row.touched_a - j < left ? row.touched_a - j : left;
        right = row.touched_b - j > right ? row.touched_b - j : right;
    }
    int from = left > 0 ? left : 0, to = right < w ? right : w;
    if (from >= to)
        return 0;
    if (solid_a >= solid_b || solid_b <= from || solid_a >= to) {
        out[0] = {from, to};
        return 1;
    }
    int n = 0;
    if (solid_a > from)
        out[n++] = {from, solid_a};
    if (solid_b < to)
        out[n++] = {solid_b, to};
    return n;
}

// ============================================================================ colour

// The alpha bytes of one row of RGBA texels.
static void set_alpha(unsigned char *out, const unsigned char *alpha, int w)
{
    int m = 0;
#if defined(__SSE2__)
    const __m128i rgb = _mm_set1_epi32(0x00ffffff), zero = _mm_setzero_si128();
    for (; m + 4 <= w; m += 4) {
        int four;
        memcpy(&four, alpha + m, 4);
        __m128i a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero);
        a = _mm_slli_epi32(_mm_unpacklo_epi16(a, zero), 24);
        __m128i *o = (__m128i *)(out + (size_t)m * 4);
        _mm_storeu_si128(o, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(o), rgb), a));
    }
#endif
    for (; m < w; m++)
        out[4 * m + 3] = alpha[m];
}

static inline int bevel_shade(const float *c, int stride)
{
    float d = 3.0f * (c[stride + 1] - c[-stride - 1]) + 2.0f * (c[2 * stride + 2] - c[-2 * stride - 2]) +
              (c[3 * stride + 3] - c[-3 * stride - 3]);
    return (int)(-22.0f * d);
}

// The bevel on texels from..to-1 of a row: lit or darkened by the coverage along the diagonal.
static void apply_bevel(const float *cv, int stride, unsigned char *out, int from, int to)
{
    int m = from;
#if defined(__SSE2__)
    const __m128 three = _mm_set1_ps(3.0f), two = _mm_set1_ps(2.0f), scale = _mm_set1_ps(-22.0f);
    const __m128i zero = _mm_setzero_si128(), byte = _mm_set1_epi32(255);
    for (; m + 4 <= to; m += 4) {
        const float *c = cv + m;
        __m128 d1 = _mm_sub_ps(_mm_loadu_ps(c + stride + 1), _mm_loadu_ps(c - stride - 1));
        __m128 d2 = _mm_sub_ps(_mm_loadu_ps(c + 2 * stride + 2), _mm_loadu_ps(c - 2 * stride - 2));
        __m128 d3 = _mm_sub_ps(_mm_loadu_ps(c + 3 * stride + 3), _mm_loadu_ps(c - 3 * stride - 3));
        __m128 d = _mm_add_ps(_mm_add_ps(_mm_mul_ps(three, d1), _mm_mul_ps(two, d2)), d3);
        __m128i shade = _mm_cvttps_epi32(_mm_mul_ps(scale, d));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(shade, zero)) == 0xffff)
            continue;
        // clamp(colour + shade) per channel as a saturating add of the lighter part and a
        // saturating subtraction of the darker part (both at most 132), alpha untouched
        __m128i up = _mm_and_si128(shade, _mm_cmpgt_epi32(shade, zero));
        __m128i down = _mm_and_si128(_mm_sub_epi32(zero, shade), _mm_cmpgt_epi32(zero, shade));
        up = _mm_and_si128(up, byte);
        down = _mm_and_si128(down, byte);
        up = _mm_or_si128(_mm_or_si128(up, _mm_slli_epi32(up, 8)), _mm_slli_epi32(up, 16));
        down = _mm_or_si128(_mm_or_si128(down, _mm_slli_epi32(down, 8)), _mm_slli_epi32(down, 16));
        __m128i *o = (__m128i *)(out + (size_t)m * 4);
        _mm_storeu_si128(o, _mm_subs_epu8(_mm_adds_epu8(_mm_loadu_si128(o), up), down));
    }
#endif
    for (; m < to; m++) {
        int shade = bevel_shade(cv + m, stride);
        if (shade == 0)
            continue;
        unsigned char *o = out + (size_t)m * 4;
        o[0] = clamp_byte(o[0] + shade);
        o[1] = clamp_byte(o[1] + shade);
        o[2] = clamp_byte(o[2] + shade);
    }
}

void piece_image_geometry(Piece *piece)
{
    int margin = image_margin();
    piece->image_dx = piece->image_dy = -(margin + 3);
    piece->image_width = (int)ceilf(puzzle.pw) + 2 * margin + 7;
    piece->image_height = (int)ceilf(puzzle.ph) + 2 * margin + 7;
}

bool rasterise_piece(const Piece *piece, const unsigned char *photo, PieceBuffers *b, unsigned char *mask,
                     unsigned char *colour)
{
    int margin = image_margin();
    int ox = (int)floorf((float)piece->col * puzzle.pw) - margin - 3;
    int oy = (int)floorf((float)piece->row * puzzle.ph) - margin - 3;
    int w = piece->image_width, h = piece->image_height;
    if (!mask || !colour || !piece_buffers_ok(b) || w > b->width || h > b->height)
        return false;

    OutlinePoint pts[MAX_OUTLINE_POINTS];
    int n = piece_outline(piece->col, piece->row, pts);
    int *counts, *starts;
    if (!find_crossings(pts, n, ox, oy, h, b, &counts, &starts))
        return false;
    int stride = w + 2 * BEVEL;
    RowRuns *runs = (RowRuns *)b->runs;
    for (int l = 0; l < h; l++)
        rasterise_row(l, w, counts, starts, b, b->coverage + (size_t)(l + BEVEL) * (size_t)stride + BEVEL,
                      mask + (size_t)l * (size_t)w, &runs[l]);

    // The photo's own alpha never reaches the piece: only the outline decides it.
    int in_from = ox < 0 ? -ox : 0;
    int in_to = ox + w > PHOTO_WIDTH ? PHOTO_WIDTH - ox : w;  // texel columns in_from..in_to-1 lie on the photo
    for (int l = 0; l < h; l++) {
        const float *cv = b->coverage + (size_t)(l + BEVEL) * (size_t)stride + BEVEL;
        unsigned char *out = colour + (size_t)l * (size_t)w * 4;
        const unsigned char *alpha = mask + (size_t)l * (size_t)w;
        int py = oy + l;
        if (py >= 0 && py <= 639 && in_from < in_to) {
            memset(out, 0, (size_t)in_from * 4);
            memcpy(out + (size_t)in_from * 4, photo + ((size_t)py * PHOTO_WIDTH + (size_t)(ox + in_from)) * 4,
                   (size_t)(in_to - in_from) * 4);
            memset(out + (size_t)in_to * 4, 0, (size_t)(w - in_to) * 4);
        } else {
            memset(out, 0, (size_t)w * 4);
        }
        set_alpha(out, alpha, w);
        Span bevel[2];
        int bevel_n = bevel_columns(l, w, h, runs, bevel);
        for (int i = 0; i < bevel_n; i++)
            apply_bevel(cv, stride, out, bevel[i].a, bevel[i].b);
    }
    return true;
}

void build_piece_image(Piece *piece, const unsigned char *photo, PieceBuffers *b)
{
    piece_image_geometry(piece);
    unsigned char *mask = (unsigned char *)malloc((size_t)piece->image_width * (size_t)piece->image_height);
    if (!rasterise_piece(piece, photo, b, mask, b->colour)) {
        free(mask);  // out of memory: the piece stays without image and cannot be picked up
        return;
    }
    piece->mask = mask;
}
