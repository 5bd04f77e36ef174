// test_puzzle_support.h -- a synthetic photograph and small helpers for the puzzle tests
#pragma once

#include <cstdlib>
#include <vector>

#include "puzzle/puzzle.h"
#include "puzzle/puzzle_local.h"

// 960 x 640 RGBA: red follows x, green follows y, blue 128, and a photo alpha of 77 that
// must never reach the pieces.
inline const unsigned char *test_photo_pixels()
{
    static std::vector<unsigned char> pixels;
    if (pixels.empty()) {
        pixels.resize(960 * 640 * 4);
        for (int y = 0; y < 640; y++)
            for (int x = 0; x < 960; x++) {
                unsigned char *p = &pixels[((size_t)y * 960 + x) * 4];
                p[0] = (unsigned char)(x * 255 / 959);
                p[1] = (unsigned char)(y * 255 / 639);
                p[2] = 128;
                p[3] = 77;
            }
    }
    return pixels.data();
}

// The synthetic photo with alpha 255, as real photographs decode.
inline const unsigned char *opaque_test_photo_pixels()
{
    static std::vector<unsigned char> pixels;
    if (pixels.empty()) {
        const unsigned char *p = test_photo_pixels();
        pixels.assign(p, p + 960 * 640 * 4);
        for (size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255;
    }
    return pixels.data();
}

// A new puzzle cut from the synthetic photo with the generator seeded first.
inline void generate_test_puzzle(int piece_count, unsigned seed = 1, int place = 0,
                                 const unsigned char *photo = test_photo_pixels())
{
    srand(seed);
    puzzle_set_test_photo(photo);
    puzzle_generate(place, piece_count);
    puzzle_set_test_photo(nullptr);
}

// The sounds the puzzle started since the last clear.
struct SoundLog {
    std::vector<int> effects, tunes;
    void clear() { effects.clear(), tunes.clear(); }
    int effect_count(int n) const
    {
        int c = 0;
        for (int e : effects)
            c += e == n;
        return c;
    }
};

inline SoundLog &sound_log()
{
    static SoundLog log;
    return log;
}

inline void listen_to_sounds()
{
    sound_log().clear();
    puzzle_sound_observer = [](int is_tune, int n) {
        if (is_tune)
            sound_log().tunes.push_back(n);
        else
            sound_log().effects.push_back(n);
    };
}

// How many rand() values were drawn since srand(seed): looks up the generator's next two
// values in the sequence of that seed (reseeds the generator). -1 when not within `limit`.
inline int rand_calls_since(unsigned seed, int limit = 100000)
{
    int a = rand(), b = rand();
    srand(seed);
    int previous = rand();
    for (int i = 0; i < limit; i++) {
        int next = rand();
        if (previous == a && next == b)
            return i;
        previous = next;
    }
    return -1;
}

inline int live_confetti()
{
    int n = 0;
    for (const Confetti &c : puzzle.confetti)
        n += c.life > 0;
    return n;
}

// The share (0..1) of a loose piece's cell that loose pieces drawn over it hide: with
// `by_image` their opaque texels (mask above 90, what catches the pointer), else their
// cells. Sampled at the centre of every screen pixel of the cell.
inline float covered_share(int piece, bool by_image)
{
    const Piece *p = &puzzle.pieces[piece];
    float sw = cell_width(), sh = cell_height();
    int above[MAX_PIECES], n = 0;
    bool after = false;
    for (int z = 0; z < puzzle.piece_count; z++) {
        int q = puzzle.z_order[z];
        if (after && !puzzle.pieces[q].placed)
            above[n++] = q;
        after = after || q == piece;
    }
    int total = 0, hidden = 0;
    for (float y = p->y + 0.5f; y < p->y + sh; y += 1.0f)
        for (float x = p->x + 0.5f; x < p->x + sw; x += 1.0f) {
            total++;
            for (int k = 0; k < n; k++) {
                const Piece *q = &puzzle.pieces[above[k]];
                bool over;
                if (by_image) {
                    int tx = (int)((x - (q->x + (float)q->image_dx * BOARD_SCALE)) / BOARD_SCALE);
                    int ty = (int)((y - (q->y + (float)q->image_dy * BOARD_SCALE)) / BOARD_SCALE);
                    over = tx >= 0 && ty >= 0 && tx < q->image_width && ty < q->image_height &&
                           q->mask[ty * q->image_width + tx] > 90;
                } else {
                    over = x >= q->x && x < q->x + sw && y >= q->y && y < q->y + sh;
                }
                if (over) {
                    hidden++;
                    break;
                }
            }
        }
    return total ? (float)hidden / (float)total : 0.0f;
}
