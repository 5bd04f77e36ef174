// test_puzzle_draw.cpp -- the puzzle screen read back pixel by pixel from a software screen
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "assets/embedded.h"
#include "gfx/images.h"
#include "tests/test_puzzle_support.h"

namespace {

// A software screen for puzzles of place 0, whose photo is made undecodable so that the
// backdrop stays black.
struct Screen {
    SDL_Surface *surface;
    SDL_Renderer *renderer;
    AssetBytes saved_photo;
    Screen()
    {
        static const unsigned char junk[] = {1, 2, 3};
        saved_photo = asset_photo[0];
        asset_photo[0] = {junk, sizeof junk};
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        init_images(renderer);
    }
    ~Screen()
    {
        puzzle_free();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        asset_photo[0] = saved_photo;
    }
    void draw()
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        puzzle_draw();
        SDL_RenderFlush(renderer);
    }
    struct Rgb {
        int r, g, b;
    };
    Rgb at(int x, int y) const
    {
        uint32_t p = ((const uint32_t *)surface->pixels)[(size_t)y * (surface->pitch / 4) + x];
        return {(int)(p >> 16 & 255), (int)(p >> 8 & 255), (int)(p & 255)};
    }
};

// The test photo's colour at screen point (x, y) of the board.
Screen::Rgb photo_at_board(float x, float y)
{
    int px = (int)((x - 200) / 0.625f), py = (int)((y - 104) / 0.625f);
    const unsigned char *p = test_photo_pixels() + ((size_t)py * 960 + px) * 4;
    return {p[0], p[1], p[2]};
}

Screen::Rgb mix(Screen::Rgb under, Screen::Rgb over, int alpha)
{
    auto m = [&](int u, int o) { return (u * (255 - alpha) + o * alpha) / 255; };
    return {m(under.r, over.r), m(under.g, over.g), m(under.b, over.b)};
}

void expect_near(Screen::Rgb got, Screen::Rgb want, int tolerance, const char *what)
{
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

const Screen::Rgb BOARD = {30, 36, 34};
const Screen::Rgb BLACK = {0, 0, 0};

void park_pieces()
{
    for (int i = 0; i < puzzle.piece_count; i++) {
        puzzle.pieces[i].x = 3000;
        puzzle.pieces[i].y = 3000;
    }
}

}  // namespace

// Catches inner pieces not faded (or edge pieces faded) while only edges are shown, and a
// shadow drawn at full strength under faded pieces.
TEST(PuzzleDraw, EdgesOnlyFadesInnerPieces)
{
    Screen screen;
    generate_test_puzzle(24, 1, 0, opaque_test_photo_pixels());
    park_pieces();
    Piece &inner = puzzle.pieces[7], &edge = puzzle.pieces[0];  // 24 pieces: cells of 100
    inner.x = 300, inner.y = 200;
    edge.x = 550, edge.y = 300;
    struct Case {
        int edges_only, inner_alpha, inner_shadow;
    } cases[] = {{0, 255, 90}, {1, 50, 17}};
    for (const Case &c : cases) {
        puzzle.edges_only = c.edges_only;
        screen.draw();
        // the middle of each cell: the photo point of the cell's own centre
        Screen::Rgb inner_photo = photo_at_board(200 + 150, 104 + 150);
        Screen::Rgb under = mix(BOARD, BLACK, c.inner_shadow);
        expect_near(screen.at(350, 250), mix(under, inner_photo, c.inner_alpha), 4, "inner piece");
        expect_near(screen.at(600, 350), photo_at_board(250, 154), 4, "edge piece");
        expect_near(screen.at(480, 200), BOARD, 1, "the board beside them");
    }
}

// Catches the picture ghost missing, too strong, or still shown over a finished puzzle
// (where the picture is shown whole instead).
TEST(PuzzleDraw, ShowPictureGhost)
{
    Screen screen;
    generate_test_puzzle(24, 1, 0, opaque_test_photo_pixels());
    park_pieces();
    screen.draw();
    expect_near(screen.at(530, 310), BOARD, 1, "no ghost");
    puzzle.show_picture = 1;
    screen.draw();
    expect_near(screen.at(530, 310), mix(BOARD, photo_at_board(530, 310), 70), 3, "ghost");
    expect_near(screen.at(250, 450), mix(BOARD, photo_at_board(250, 450), 70), 3, "ghost");

    puzzle.finished = 1;
    struct Case {
        int timer, alpha;
    } cases[] = {{0, 0}, {30, 127}, {200, 255}};
    for (const Case &c : cases) {
        puzzle.timer = c.timer;
        screen.draw();
        expect_near(screen.at(730, 480), mix(BOARD, photo_at_board(730, 480), c.alpha), 3, "finished picture");
    }
}

// Catches a progress bar measured against the wrong total or rounded up.
TEST(PuzzleDraw, ProgressBar)
{
    Screen screen;
    generate_test_puzzle(150, 1, 0, opaque_test_photo_pixels());
    park_pieces();
    const Screen::Rgb gold = {230, 190, 90}, track = {40, 50, 60};
    struct Case {
        int placed, length;
    } cases[] = {{0, 0}, {1, 1}, {75, 80}, {149, 158}, {150, 160}};
    for (const Case &c : cases) {
        puzzle.placed_count = c.placed;
        screen.draw();
        SCOPED_TRACE(c.placed);
        if (c.length > 0)
            expect_near(screen.at(600 + c.length - 1, 35), gold, 0, "filled");
        if (c.length < 160)
            expect_near(screen.at(600 + c.length, 35), track, 0, "left to fill");
    }
}

// Catches the completion panel or the buttons shown at the wrong time, and the taller panel
// of the name entry.
TEST(PuzzleDraw, PanelAndButtonTiming)
{
    Screen screen;
    generate_test_puzzle(12, 1, 0, opaque_test_photo_pixels());
    park_pieces();
    const Screen::Rgb band = mix(BLACK, {12, 22, 44}, 215), button_edge = mix(BLACK, {230, 190, 100}, 230);
    screen.draw();
    expect_near(screen.at(19, 689), button_edge, 1, "buttons while playing");
    expect_near(screen.at(700, 600), BLACK, 0, "no panel while playing");

    puzzle.finished = 1;
    puzzle.final_time = 3725;
    struct Case {
        int timer, name_state;
        bool panel, tall;
    } cases[] = {{0, 0, false, false}, {30, 0, false, false}, {31, 0, true, false}, {31, 2, true, true}, {400, 2, true, true}};
    for (const Case &c : cases) {
        puzzle.timer = c.timer;
        puzzle.name_state = c.name_state;
        screen.draw();
        expect_near(screen.at(19, 720), BLACK, 0, "no buttons after completion");
        expect_near(screen.at(700, 600), c.panel ? band : BLACK, 1, "panel body");
        expect_near(screen.at(700, 686), c.tall ? band : BLACK, 1, "the lower part of the taller panel");
    }
}

// Catches piece textures whose alpha differs from the mask used for hit testing.
TEST(PuzzleDraw, TexturesMatchTheMasks)
{
    Screen screen;
    generate_test_puzzle(12, 6);
    for (int i : {0, 5, 11}) {
        const Piece &p = puzzle.pieces[i];
        ASSERT_NE(p.texture, nullptr);
        SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 0);
        SDL_RenderClear(screen.renderer);
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(p.texture, 255);
        SDL_Rect part = {p.atlas_x, p.atlas_y, p.image_width, p.image_height};
        SDL_Rect one_to_one = {0, 0, p.image_width, p.image_height};
        SDL_RenderCopy(screen.renderer, p.texture, &part, &one_to_one);
        SDL_RenderFlush(screen.renderer);
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        int mismatches = 0, solid = 0;
        for (int y = 0; y < p.image_height; y++)
            for (int x = 0; x < p.image_width; x++) {
                uint32_t px = ((const uint32_t *)screen.surface->pixels)[(size_t)y * (screen.surface->pitch / 4) + x];
                unsigned char m = p.mask[(size_t)y * p.image_width + x];
                mismatches += (int)(px >> 24) != m;
                solid += m == 255;
            }
        EXPECT_EQ(mismatches, 0) << "piece " << i;
        EXPECT_GT(solid, 240 * 213 * 8 / 10) << "piece " << i;
    }
}

// Catches the celebrating Vok throwing confetti at the wrong moments (during the leap, off
// the start of a hop, once per tick instead of once per drawn frame) or from the wrong spot.
TEST(PuzzleDraw, CelebrationConfettiFromDrawing)
{
    Screen screen;
    generate_test_puzzle(12, 1, 0, opaque_test_photo_pixels());
    park_pieces();
    puzzle.finished = 1;
    struct Case {
        int timer, frames, born;
    } cases[] = {{6, 1, 0}, {34, 1, 0}, {45, 1, 0}, {46, 1, 12}, {46, 2, 24}, {47, 1, 0}, {86, 1, 12}, {0, 1, 0}};
    for (const Case &c : cases) {
        for (Confetti &k : puzzle.confetti)
            k.life = 0;
        puzzle.timer = c.timer;
        for (int f = 0; f < c.frames; f++)
            screen.draw();
        EXPECT_EQ(live_confetti(), c.born) << "timer " << c.timer;
        for (const Confetti &k : puzzle.confetti)
            if (k.life > 0) {
                EXPECT_EQ(k.x, 100);
                EXPECT_FLOAT_EQ(k.y, 348);
            }
    }
    // while playing, drawing changes nothing
    puzzle.finished = 0;
    puzzle.timer = 46;
    screen.draw();
    EXPECT_EQ(live_confetti(), 0);
}

// Catches the hint cell lit in the wrong place, colour or strength of its pulse.
TEST(PuzzleDraw, HintCellPulses)
{
    Screen screen;
    generate_test_puzzle(24, 1, 0, opaque_test_photo_pixels());
    park_pieces();  // the hinted piece lies off screen, so its glow does too
    puzzle.hint_piece = 7;  // column 1, row 1: the cell (300, 204) to (400, 304)
    const Screen::Rgb light = {255, 230, 120};
    struct Case {
        int timer, alpha;
    } cases[] = {{0, 100}, {8, 139}, {24, 60}};
    for (const Case &c : cases) {
        puzzle.timer = c.timer;
        screen.draw();
        expect_near(screen.at(350, 250), mix(BOARD, light, c.alpha), 2, "hint cell");
        expect_near(screen.at(410, 250), BOARD, 1, "the next cell");
        expect_near(screen.at(350, 310), BOARD, 1, "the cell below");
    }
}
