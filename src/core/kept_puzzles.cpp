// kept_puzzles.cpp -- the unfinished puzzles the player left, and their file

#include "core/kept_puzzles.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <exception>
#include <thread>

#include "core/file_save.h"
#include "core/piece_counts.h"
#include "core/places.h"

static_assert(KEPT_TABLE_SIZE == PLACE_COUNT * PIECE_COUNT_CHOICES, "one entry per place and piece count");
static_assert(KEPT_MAX_TABS == 9 * 15 + 10 * 14, "the largest grid is 15 x 10");

static const int TAB_LIMIT = 0x7fffffff;        // RAND_MAX: the tabs' numbers come from rand()
static const float POSITION_LIMIT = 100000.0f;  // far beyond any window, well inside a float
static const int LINE_SIZE = 2048;              // the longest line, 150 drawing places, is 615

//
// The grid
//

static int grid_columns(int piece_count) { return PIECE_COLUMNS[piece_count_index(piece_count)]; }
static int grid_rows(int piece_count) { return PIECE_ROWS[piece_count_index(piece_count)]; }

int kept_tab_count(int piece_count)
{
    int c = grid_columns(piece_count), r = grid_rows(piece_count);
    return (r - 1) * c + r * (c - 1);
}

int kept_tab_index(int piece_count, bool horizontal, int r, int c)
{
    int columns = grid_columns(piece_count), rows = grid_rows(piece_count);
    if (horizontal)
        return r > 0 && r < rows && c >= 0 && c < columns ? (r - 1) * columns + c : -1;
    if (r < 0 || r >= rows || c <= 0 || c >= columns)
        return -1;
    return (rows - 1) * columns + r * (columns - 1) + c - 1;
}

static int key_of(int place, int piece_count)
{
    return place * PIECE_COUNT_CHOICES + piece_count_index(piece_count);
}

//
// Writing the text
//

struct TextOut {
    char *text;
    size_t size;
    size_t length;  // bytes wanted so far, also beyond size
};

static void text_printf(TextOut *o, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    bool room = o->text && o->length < o->size;
    int n = vsnprintf(room ? o->text + o->length : nullptr, room ? o->size - o->length : 0, format, args);
    va_end(args);
    if (n > 0)
        o->length += (size_t)n;
}

// The shortest text that reads back as exactly the same float (the same bits, -0 too).
static void float_text(float v, char *out, size_t size)
{
    for (int digits = 6; digits <= 9; digits++) {
        snprintf(out, size, "%.*g", digits, (double)v);
        float back = strtof(out, nullptr);
        if (memcmp(&back, &v, sizeof v) == 0)
            return;
    }
}

static void tab_text(TextOut *o, const EdgeTab &t)
{
    text_printf(o, " %x%c%x", (unsigned)t.size, t.side ? '+' : '-', (unsigned)t.shift);
}

size_t kept_format(const KeptPuzzle *k, char *out, size_t size)
{
    TextOut o = {out, size, 0};
    if (out && size > 0)
        out[0] = 0;
    int p = k->place, n = k->piece_count;
    int columns = grid_columns(n), rows = grid_rows(n);
    text_printf(&o, "puslespil %d %d %d %d %d\n", p, n, k->clock, k->edges_only, k->show_picture);
    for (int r = 1; r < rows; r++) {
        text_printf(&o, "vandret %d %d %d", p, n, r);
        for (int c = 0; c < columns; c++)
            tab_text(&o, k->tabs[kept_tab_index(n, true, r, c)]);
        text_printf(&o, "\n");
    }
    for (int r = 0; r < rows; r++) {
        text_printf(&o, "lodret %d %d %d", p, n, r);
        for (int c = 1; c < columns; c++)
            tab_text(&o, k->tabs[kept_tab_index(n, false, r, c)]);
        text_printf(&o, "\n");
    }
    for (int r = 0; r < rows; r++) {
        text_printf(&o, "brikker %d %d %d", p, n, r);
        for (int c = 0; c < columns; c++) {
            const KeptPiece &piece = k->pieces[r * columns + c];
            if (piece.placed) {
                text_printf(&o, " %d", piece.group);
            } else {
                char x[24], y[24];
                float_text(piece.x, x, sizeof x);
                float_text(piece.y, y, sizeof y);
                text_printf(&o, " %s,%s,%d", x, y, piece.group);
            }
        }
        text_printf(&o, "\n");
    }
    text_printf(&o, "orden %d %d", p, n);
    for (int i = 0; i < n; i++)
        text_printf(&o, " %d", k->z_order[i]);
    text_printf(&o, "\n");
    return o.length;
}

//
// Reading the text
//

// Each reader takes one field at *s and moves past it, or returns false and leaves the
// line to be skipped. Fields are parted by exactly one blank.

static bool take_blank(const char **s)
{
    if (**s != ' ')
        return false;
    (*s)++;
    return true;
}

static bool take_int(const char **s, long lo, long hi, int *out)
{
    const char *p = *s;
    if (!(*p == '-' || (*p >= '0' && *p <= '9')))
        return false;
    char *end;
    errno = 0;
    long v = strtol(p, &end, 10);
    if (end == p || errno != 0 || v < lo || v > hi)
        return false;
    *out = (int)v;
    *s = end;
    return true;
}

static bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

static bool take_hex(const char **s, int *out)
{
    const char *p = *s;
    if (!is_hex(*p))
        return false;
    char *end;
    errno = 0;
    unsigned long v = strtoul(p, &end, 16);
    if (end == p || errno != 0 || v > (unsigned long)TAB_LIMIT)
        return false;
    *out = (int)v;
    *s = end;
    return true;
}

static bool take_float(const char **s, float *out)
{
    const char *p = *s;
    if (!(*p == '-' || (*p >= '0' && *p <= '9')))
        return false;
    char *end;
    float v = strtof(p, &end);
    if (end == p || !std::isfinite(v) || std::fabs(v) > POSITION_LIMIT)
        return false;
    *out = v;
    *s = end;
    return true;
}

static bool take_tab(const char **s, EdgeTab *t)
{
    if (!take_hex(s, &t->size) || (**s != '+' && **s != '-'))
        return false;
    t->side = **s == '+';
    (*s)++;
    return take_hex(s, &t->shift);
}

// "G" for a placed piece, "X,Y,G" for a loose one.
static bool take_piece(const char **s, int count, KeptPiece *piece)
{
    const char *p = *s;
    size_t token = strcspn(p, " \n");
    bool loose = memchr(p, ',', token) != nullptr;
    *piece = KeptPiece{};
    piece->placed = !loose;
    if (loose && !(take_float(s, &piece->x) && *(*s)++ == ',' && take_float(s, &piece->y) && *(*s)++ == ','))
        return false;
    return take_int(s, 0, count - 1, &piece->group);
}

// A kept puzzle being read: its lines may come in any order, each exactly once.
struct Partial {
    KeptPuzzle k;
    bool header;
    unsigned horizontal;  // grid lines r read, bit r
    unsigned vertical;    // rows r read, bit r
    unsigned pieces;      // rows r read, bit r
    bool order;
    bool doubled;         // some line came twice: which one is right cannot be told
};

static Partial *partial_for(Partial **parts, int place, int piece_count)
{
    Partial *&part = parts[key_of(place, piece_count)];
    if (!part) {
        part = (Partial *)calloc(1, sizeof(Partial));
        if (part) {
            part->k.place = place;
            part->k.piece_count = piece_count;
        }
    }
    return part;
}

// Marks the line as read; false when it was read before.
static bool line_first(Partial *part, unsigned *rows_read, int r)
{
    if (*rows_read & (1u << r)) {
        part->doubled = true;
        return false;
    }
    *rows_read |= 1u << r;
    return true;
}

static bool line_end(const char *s) { return s[0] == '\n' && s[1] == 0; }

static void read_line(const char *line, Partial **parts)
{
    static const char *const WORDS[] = {"puslespil", "vandret", "lodret", "brikker", "orden"};
    int kind = -1;
    const char *s = line;
    for (int i = 0; i < 5 && kind < 0; i++) {
        size_t n = strlen(WORDS[i]);
        if (!strncmp(line, WORDS[i], n) && line[n] == ' ') {
            kind = i;
            s = line + n;
        }
    }
    int place, piece_count;
    if (kind < 0 || !take_blank(&s) || !take_int(&s, 0, PLACE_COUNT - 1, &place) || !take_blank(&s) ||
        !take_int(&s, 0, INT_MAX, &piece_count) || piece_count_exact_index(piece_count) < 0)
        return;
    int columns = grid_columns(piece_count), rows = grid_rows(piece_count);

    if (kind == 0) {  // puslespil P C clock edges picture
        int clock, edges, picture;
        if (!take_blank(&s) || !take_int(&s, 0, INT_MAX, &clock) || !take_blank(&s) || !take_int(&s, 0, 1, &edges) ||
            !take_blank(&s) || !take_int(&s, 0, 1, &picture) || !line_end(s))
            return;
        Partial *part = partial_for(parts, place, piece_count);
        if (!part)
            return;
        if (part->header) {
            part->doubled = true;
            return;
        }
        part->header = true;
        part->k.clock = clock;
        part->k.edges_only = edges;
        part->k.show_picture = picture;
    } else if (kind == 1 || kind == 2) {  // vandret / lodret P C r tabs
        bool horizontal = kind == 1;
        int r;
        if (!take_blank(&s) || !take_int(&s, horizontal ? 1 : 0, rows - 1, &r))
            return;
        EdgeTab row[16];
        int first = horizontal ? 0 : 1;
        for (int c = first; c < columns; c++)
            if (!take_blank(&s) || !take_tab(&s, &row[c]))
                return;
        if (!line_end(s))
            return;
        Partial *part = partial_for(parts, place, piece_count);
        if (!part || !line_first(part, horizontal ? &part->horizontal : &part->vertical, r))
            return;
        for (int c = first; c < columns; c++)
            part->k.tabs[kept_tab_index(piece_count, horizontal, r, c)] = row[c];
    } else if (kind == 3) {  // brikker P C r pieces
        int r;
        if (!take_blank(&s) || !take_int(&s, 0, rows - 1, &r))
            return;
        KeptPiece row[16];
        for (int c = 0; c < columns; c++)
            if (!take_blank(&s) || !take_piece(&s, piece_count, &row[c]))
                return;
        if (!line_end(s))
            return;
        Partial *part = partial_for(parts, place, piece_count);
        if (!part || !line_first(part, &part->pieces, r))
            return;
        memcpy(&part->k.pieces[r * columns], row, sizeof(KeptPiece) * (size_t)columns);
    } else {  // orden P C z-order
        int z[KEPT_MAX_PIECES];
        for (int i = 0; i < piece_count; i++)
            if (!take_blank(&s) || !take_int(&s, 0, piece_count - 1, &z[i]))
                return;
        if (!line_end(s))
            return;
        Partial *part = partial_for(parts, place, piece_count);
        if (!part)
            return;
        if (part->order) {
            part->doubled = true;
            return;
        }
        part->order = true;
        memcpy(part->k.z_order, z, sizeof(int) * (size_t)piece_count);
    }
}

// Whether the lines read make a puzzle that can be played on: every line there once, the
// drawing order a permutation, every group numbered after one of its members (as joining
// keeps them) and laid or loose as a whole, and at least one piece still loose.
static bool partial_complete(Partial *part)
{
    KeptPuzzle *k = &part->k;
    int n = k->piece_count, rows = grid_rows(n);
    unsigned all_rows = (1u << rows) - 1;
    if (part->doubled || !part->header || !part->order || part->horizontal != (all_rows & ~1u) ||
        part->vertical != all_rows || part->pieces != all_rows)
        return false;
    bool seen[KEPT_MAX_PIECES] = {};
    for (int i = 0; i < n; i++) {
        if (seen[k->z_order[i]])
            return false;
        seen[k->z_order[i]] = true;
    }
    int placed = 0;
    for (int i = 0; i < n; i++) {
        const KeptPiece &p = k->pieces[i];
        const KeptPiece &leader = k->pieces[p.group];
        if (leader.group != p.group || leader.placed != p.placed)
            return false;
        placed += p.placed;
    }
    if (placed >= n)
        return false;
    k->placed_count = placed;
    return true;
}

int kept_read_text(const char *text, size_t length, KeptPuzzle **table)
{
    Partial **parts = (Partial **)calloc(KEPT_TABLE_SIZE, sizeof(Partial *));
    char *line = (char *)malloc(LINE_SIZE);
    if (!parts || !line) {
        free(parts);
        free(line);
        return 0;
    }
    size_t at = 0;
    while (text_next_line(text, length, &at, line, LINE_SIZE))
        read_line(line, parts);
    free(line);
    int read = 0;
    for (int key = 0; key < KEPT_TABLE_SIZE; key++) {
        Partial *part = parts[key];
        if (!part)
            continue;
        if (partial_complete(part)) {
            KeptPuzzle *k = (KeptPuzzle *)malloc(sizeof(KeptPuzzle));
            if (k) {
                *k = part->k;
                free(table[key]);
                table[key] = k;
                read++;
            }
        }
        free(part);
    }
    free(parts);
    return read;
}

//
// The store
//

// What one save writes: this copy's own changes, each a puzzle or null for one taken away.
struct SaveJob {
    char path[1024];
    KeptPuzzle *entries[KEPT_TABLE_SIZE];
    bool changed[KEPT_TABLE_SIZE];
};

static struct {
    KeptPuzzle *own[KEPT_TABLE_SIZE];
    bool changed[KEPT_TABLE_SIZE];  // kept or taken away by this copy in this run
    char path[1024];                // empty: nothing is saved
    bool read_only;                 // shown from a file that is never written
    std::atomic<bool> unreadable;   // the file is there but cannot be read: never write it

    std::mutex mutex;  // guards the writer's fields below
    std::condition_variable wake;
    std::thread *writer;  // never destroyed: a thread left running at exit must not abort it
    bool running;
    bool stopping;
    SaveJob *pending;  // the newest save asked for, not yet begun
} kept;

static void table_free(KeptPuzzle **table)
{
    for (int key = 0; key < KEPT_TABLE_SIZE; key++) {
        free(table[key]);
        table[key] = nullptr;
    }
}

static void job_free(SaveJob *job)
{
    if (!job)
        return;
    table_free(job->entries);
    free(job);
}

// The folder of path, where the data lock lies.
static void folder_of(const char *path, char *dir, size_t size)
{
    const char *slash = strrchr(path, '/');
    if (!slash)
        snprintf(dir, size, ".");
    else
        snprintf(dir, size, "%.*s", slash == path ? 1 : (int)(slash - path), path);
}

static void write_merged(const char *path, KeptPuzzle **table)
{
    size_t total = 0;
    for (int key = 0; key < KEPT_TABLE_SIZE; key++)
        if (table[key])
            total += kept_format(table[key], nullptr, 0);
    if (total == 0) {  // nothing under way any more: no file, as before the first was kept
        unlink(path);
        return;
    }
    char *text = (char *)malloc(total + 1);
    if (!text)  // no memory for the text: the file on disk stays as it was
        return;
    size_t n = 0;
    for (int key = 0; key < KEPT_TABLE_SIZE; key++)
        if (table[key])
            n += kept_format(table[key], text + n, total + 1 - n);
    write_file_atomically(path, text, n);
    free(text);
}

static void job_run(SaveJob *job)
{
    char dir[1024];
    folder_of(job->path, dir, sizeof dir);
    int lock = data_lock_acquire(dir);
    // Only while the lock is held is no other copy inside its save of this file.
    if (lock >= 0)
        remove_stray_temp_files(job->path);
    FileText f = read_file_carefully(job->path, TEXT_FILE_LIMIT);
    if (f.status == FILE_UNREADABLE) {
        if (!kept.unreadable.exchange(true))
            report_unreadable_file(job->path, f.reason, "the puzzles under way");
        free(f.text);
        data_lock_release(lock);
        return;
    }
    KeptPuzzle *merged[KEPT_TABLE_SIZE] = {};
    kept_read_text(f.text, f.length, merged);
    free(f.text);
    for (int key = 0; key < KEPT_TABLE_SIZE; key++)
        if (job->changed[key]) {
            free(merged[key]);
            merged[key] = job->entries[key];
            job->entries[key] = nullptr;
        }
    write_merged(job->path, merged);
    table_free(merged);
    data_lock_release(lock);
}

static void writer_main()
{
    std::unique_lock<std::mutex> hold(kept.mutex);
    for (;;) {
        kept.wake.wait(hold, [] { return kept.pending || kept.stopping; });
        if (!kept.pending)
            return;  // asked to stop, and every save asked for is done
        SaveJob *job = kept.pending;
        kept.pending = nullptr;
        hold.unlock();
        job_run(job);
        job_free(job);
        hold.lock();
    }
}

bool kept_saving()
{
    return kept.path[0] && !kept.read_only && !kept.unreadable;
}

void kept_reset()
{
    kept_flush();
    table_free(kept.own);
    memset(kept.changed, 0, sizeof kept.changed);
    kept.path[0] = 0;
    kept.read_only = false;
    kept.unreadable = false;
}

static int kept_read_file(const char *path, char *reason, int reason_size)
{
    kept_reset();
    if (!path || !path[0])
        return FILE_MISSING;
    snprintf(kept.path, sizeof kept.path, "%s", path);
    FileText f = read_file_carefully(path, TEXT_FILE_LIMIT);
    kept_read_text(f.text, f.length, kept.own);
    if (f.status == FILE_UNREADABLE) {
        kept.unreadable = true;
        if (reason && reason_size > 0)
            snprintf(reason, (size_t)reason_size, "%s", f.reason);
    }
    free(f.text);
    return f.status;
}

int kept_load(const char *path, char *reason, int reason_size)
{
    return kept_read_file(path, reason, reason_size);
}

void kept_show_file(const char *path)
{
    kept_read_file(path, nullptr, 0);
    kept.read_only = true;
}

const KeptPuzzle *kept_find(int place, int piece_count)
{
    if ((unsigned)place >= (unsigned)PLACE_COUNT || piece_count_exact_index(piece_count) < 0)
        return nullptr;
    return kept.own[key_of(place, piece_count)];
}

int kept_count()
{
    int n = 0;
    for (const KeptPuzzle *k : kept.own)
        n += k != nullptr;
    return n;
}

void kept_put(const KeptPuzzle *k)
{
    KeptPuzzle *copy = (KeptPuzzle *)malloc(sizeof *copy);
    if (!copy)
        return;
    *copy = *k;
    int key = key_of(k->place, k->piece_count);
    free(kept.own[key]);
    kept.own[key] = copy;
    kept.changed[key] = true;
}

void kept_remove(int place, int piece_count)
{
    if (!kept_find(place, piece_count))
        return;  // a puzzle that was never kept leaves the file as it is, or missing
    int key = key_of(place, piece_count);
    free(kept.own[key]);
    kept.own[key] = nullptr;
    kept.changed[key] = true;
}

static SaveJob *job_make()
{
    SaveJob *job = (SaveJob *)calloc(1, sizeof(SaveJob));
    if (!job)
        return nullptr;
    snprintf(job->path, sizeof job->path, "%s", kept.path);
    for (int key = 0; key < KEPT_TABLE_SIZE; key++) {
        if (!kept.changed[key])
            continue;
        job->changed[key] = true;
        if (kept.own[key]) {
            job->entries[key] = (KeptPuzzle *)malloc(sizeof(KeptPuzzle));
            if (!job->entries[key]) {  // rather no save than one that loses a puzzle
                job_free(job);
                return nullptr;
            }
            *job->entries[key] = *kept.own[key];
        }
    }
    return job;
}

void kept_save()
{
    if (!kept_saving())
        return;
    bool any = false;
    for (bool c : kept.changed)
        any = any || c;
    if (!any)  // the file is another copy's business as long as this one changed nothing
        return;
    SaveJob *job = job_make();
    if (!job)
        return;
    std::unique_lock<std::mutex> hold(kept.mutex);
    // A save not yet begun is overtaken: the new one carries every change it had.
    job_free(kept.pending);
    kept.pending = job;
    if (!kept.running) {
        try {
            kept.writer = new std::thread(writer_main);
            kept.running = true;
        } catch (const std::exception &) {
            // No thread to be had: this save is written here and now.
            kept.pending = nullptr;
            hold.unlock();
            job_run(job);
            job_free(job);
            return;
        }
    }
    hold.unlock();
    kept.wake.notify_one();
}

void kept_flush()
{
    {
        std::lock_guard<std::mutex> hold(kept.mutex);
        if (!kept.running)
            return;
        kept.stopping = true;
    }
    kept.wake.notify_one();
    kept.writer->join();
    delete kept.writer;
    kept.writer = nullptr;
    std::lock_guard<std::mutex> hold(kept.mutex);
    kept.running = false;
    kept.stopping = false;
}
