// test_puzzle_keep.cpp -- a puzzle kept when the player leaves it and cut again when they come
// back: the same outlines, masks and piece images to the byte, the same arrangement, clock and
// switches, and nothing drawn from the random sequence for the outlines
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/kept_puzzles.h"
#include "core/piece_counts.h"
#include "tests/gfx_fixtures.h"
#include "tests/test_puzzle_support.h"

// Everything of a puzzle a player could tell apart, and more: outlines, masks, every piece
// image's pixels, positions, groups, the drawing order, clock and switches.
struct PuzzleImage {
    std::vector<float> outline, position;
    std::vector<int> state;
    std::vector<unsigned char> masks;
    std::vector<uint32_t> pixels;
};

static void add_outline(PuzzleImage &s, const EdgeOutline &e)
{
    for (int i = 0; i < e.count; i++)
        s.outline.push_back(e.points[i].x), s.outline.push_back(e.points[i].y);
}

// The piece's image, its part of the atlas, copied unblended into the screen's corner and read back.
static void add_pixels(PuzzleImage &s, Screen &screen, const Piece &p)
{
    screen.clear(0);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
    SDL_Rect part = {p.atlas_x, p.atlas_y, p.image_width, p.image_height};
    SDL_Rect dst = {0, 0, p.image_width, p.image_height};
    SDL_RenderCopy(screen.renderer, p.texture, &part, &dst);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < p.image_height; y++)
        for (int x = 0; x < p.image_width; x++)
            s.pixels.push_back(screen.pixel(x, y));
}

static PuzzleImage take(Screen &screen)
{
    PuzzleImage s;
    for (int r = 0; r <= puzzle.rows; r++)
        for (int c = 0; c < puzzle.columns; c++)
            add_outline(s, puzzle.horizontal[r][c]);
    for (int r = 0; r < puzzle.rows; r++)
        for (int c = 0; c <= puzzle.columns; c++)
            add_outline(s, puzzle.vertical[r][c]);
    for (int i = 0; i < puzzle.piece_count; i++) {
        const Piece &p = puzzle.pieces[i];
        s.position.push_back(p.x), s.position.push_back(p.y);
        s.state.insert(s.state.end(), {p.group, p.placed, p.image_dx, p.image_dy, p.image_width,
                                       p.image_height, puzzle.z_order[i]});
        s.masks.insert(s.masks.end(), p.mask, p.mask + p.image_width * p.image_height);
        add_pixels(s, screen, p);
    }
    s.state.insert(s.state.end(), {puzzle.place, puzzle.piece_count, puzzle.timer, puzzle.placed_count,
                                   puzzle.edges_only, puzzle.show_picture});
    return s;
}

// Plays a little: a group of two joined by hand (pieces 1 and 2, led by 2), piece 0 laid, the
// clock run on, both switches set.
static void play_a_little()
{
    Piece &a = puzzle.pieces[1], &b = puzzle.pieces[2];
    a.group = 2;
    a.x = b.x - cell_width();
    a.y = b.y;
    Piece &laid = puzzle.pieces[0];
    laid.placed = 1;
    laid.x = correct_x(laid.col);
    laid.y = correct_y(laid.row);
    puzzle.placed_count = 1;
    z_order_group_to_bottom(0);
    z_order_group_to_top(2);
    puzzle.timer = 4321;
    puzzle.edges_only = 1;
    puzzle.show_picture = 1;
}

static void restore_test_puzzle(const KeptPuzzle *k)
{
    puzzle_set_test_photo(test_photo_pixels());
    puzzle_restore(k);
    puzzle_set_test_photo(nullptr);
}

// Catches a kept puzzle that comes back different, by a pixel of one piece image or a bit of
// one position: for every piece count, the puzzle restored from its kept lines (written and
// read as the file holds them) is the puzzle left.
TEST(PuzzleKeep, RestoredPuzzleIsTheOneLeft)
{
    Screen screen;
    for (int c = 0; c < PIECE_COUNT_CHOICES; c++) {
        int n = PIECE_COUNTS[c];
        generate_test_puzzle(n, 50u + (unsigned)c, 7);
        play_a_little();
        PuzzleImage left = take(screen);
        KeptPuzzle k;
        puzzle_keep(&k);
        EXPECT_EQ(k.placed_count, 1);
        size_t length = kept_format(&k, nullptr, 0);
        std::string text(length + 1, '\0');
        kept_format(&k, &text[0], text.size());
        KeptPuzzle *table[KEPT_TABLE_SIZE] = {};
        ASSERT_EQ(kept_read_text(text.data(), length, table), 1) << n;
        KeptPuzzle *read = table[7 * PIECE_COUNT_CHOICES + c];
        ASSERT_TRUE(read);
        puzzle_free();
        srand(999);  // another point of the random sequence than at generation
        restore_test_puzzle(read);
        free(read);
        PuzzleImage back = take(screen);
        EXPECT_EQ(back.outline, left.outline) << n;
        EXPECT_EQ(back.masks, left.masks) << n;
        EXPECT_EQ(back.pixels, left.pixels) << n;
        EXPECT_EQ(back.position, left.position) << n;
        EXPECT_EQ(back.state, left.state) << n;
    }
    puzzle_free();
}

// Catches a restore that draws from the random sequence for the outlines (a scripted run that
// continued a puzzle would change its course): it draws exactly one number, for the tune.
TEST(PuzzleKeep, RestoreDrawsOnlyTheTune)
{
    generate_test_puzzle(150, 3);
    KeptPuzzle k;
    puzzle_keep(&k);
    srand(77);
    rand();
    int expected = rand();
    srand(77);
    listen_to_sounds();
    restore_test_puzzle(&k);
    EXPECT_EQ(rand(), expected);
    ASSERT_EQ(sound_log().tunes.size(), 1u);
    EXPECT_GE(sound_log().tunes[0], 1);
    EXPECT_LE(sound_log().tunes[0], 3);
    puzzle_sound_observer = nullptr;
    puzzle_free();
}

// Catches a puzzle kept in the middle of spreading out showing its pieces half way: a gliding
// piece is kept where it comes to rest.
TEST(PuzzleKeep, GlidingPiecesAreKeptWhereTheyComeToRest)
{
    generate_test_puzzle(24, 5);
    puzzle_key('s');
    int gliding = 0;
    KeptPuzzle k;
    puzzle_keep(&k);
    for (int i = 0; i < puzzle.piece_count; i++)
        if (puzzle.glides[i].ticks_left > 0) {
            gliding++;
            EXPECT_EQ(k.pieces[i].x, puzzle.glides[i].to_x);
            EXPECT_EQ(k.pieces[i].y, puzzle.glides[i].to_y);
        }
    EXPECT_GT(gliding, 0);
    for (int t = 0; t < GLIDE_TICKS; t++)
        puzzle_tick();
    for (int i = 0; i < puzzle.piece_count; i++) {
        EXPECT_EQ(k.pieces[i].x, puzzle.pieces[i].x) << i;
        EXPECT_EQ(k.pieces[i].y, puzzle.pieces[i].y) << i;
    }
    puzzle_free();
}

// Catches saves on every mouse motion (or none after a drop): motion leaves the change count
// alone, every drop, command and switch moves it on.
TEST(PuzzleKeep, ChangesCountDropsAndCommandsNotMotion)
{
    generate_test_puzzle(12, 9);
    const Piece &p = puzzle.pieces[puzzle.z_order[puzzle.piece_count - 1]];
    int x = (int)(p.x + cell_width() / 2), y = (int)(p.y + cell_height() / 2);
    int before = puzzle_change_count();
    puzzle_mouse(POINTER_MOTION, x, y);
    puzzle_mouse(POINTER_PRESS, x, y);
    for (int i = 0; i < 20; i++)
        puzzle_mouse(POINTER_MOTION, x + i, y + i);
    EXPECT_EQ(puzzle_change_count(), before) << "a press and motion change nothing yet";
    puzzle_mouse(POINTER_RELEASE, x + 20, y + 20);
    EXPECT_EQ(puzzle_change_count(), before + 1) << "the drop";
    puzzle_mouse(POINTER_RELEASE, x + 20, y + 20);
    EXPECT_EQ(puzzle_change_count(), before + 1) << "a release without a drag";
    const char keys[] = {'b', 'k', 'r', 't', 's'};
    for (char key : keys) {
        int n = puzzle_change_count();
        puzzle_key(key);
        EXPECT_EQ(puzzle_change_count(), n + 1) << key;
    }
    puzzle_free();
}
