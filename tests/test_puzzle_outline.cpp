// test_puzzle_outline.cpp -- jigsaw edges, closed cell outlines and the piece images
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/piece_counts.h"
#include "tests/gfx_fixtures.h"
#include "tests/test_puzzle_support.h"

// Catches a straight edge drawing random numbers or a tab whose ends miss the grid corners.
TEST(PuzzleOutline, EdgePointsAndRandomNumbers)
{
    generate_test_puzzle(24);
    EdgeOutline e;
    srand(5);
    build_edge_outline(&e, false, 160, 320, 320, 320);
    EXPECT_EQ(rand_calls_since(5), 0);
    ASSERT_EQ(e.count, 2);
    EXPECT_EQ(e.points[0].x, 160);
    EXPECT_EQ(e.points[0].y, 320);
    EXPECT_EQ(e.points[1].x, 320);
    EXPECT_EQ(e.points[1].y, 320);

    struct Case {
        float x0, y0, x1, y1;
    } cases[] = {{160, 320, 320, 320}, {480, 160, 480, 320}, {0, 0, 160, 0}};
    for (const Case &c : cases) {
        srand(6);
        build_edge_outline(&e, true, c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(rand_calls_since(6), 3);
        ASSERT_EQ(e.count, 31);
        EXPECT_EQ(e.points[0].x, c.x0);
        EXPECT_EQ(e.points[0].y, c.y0);
        EXPECT_EQ(e.points[30].x, c.x1);
        EXPECT_EQ(e.points[30].y, c.y1);
        // The knob stays inside the image margin on either side of the edge line.
        float length = std::hypot(c.x1 - c.x0, c.y1 - c.y0);
        for (int i = 0; i < 31; i++) {
            float along = ((e.points[i].x - c.x0) * (c.x1 - c.x0) + (e.points[i].y - c.y0) * (c.y1 - c.y0)) / length;
            float off = ((e.points[i].y - c.y0) * (c.x1 - c.x0) - (e.points[i].x - c.x0) * (c.y1 - c.y0)) / length;
            EXPECT_LE(std::fabs(off), 0.255f * 160 * 1.08f + 0.01f) << i;
            EXPECT_GE(along, -0.001f);
            EXPECT_LE(along, length + 0.001f);
        }
    }
    puzzle_free();
}

// Catches a border cut with tabs, and cell outlines assembled in the wrong order or
// direction (a piece would be missing an edge or cut along a neighbour's).
TEST(PuzzleOutline, ClosedOutlineOfCells)
{
    generate_test_puzzle(24, 3);
    for (int c = 0; c < 6; c++) {
        EXPECT_EQ(puzzle.horizontal[0][c].count, 2);
        EXPECT_EQ(puzzle.horizontal[4][c].count, 2);
        for (int r = 1; r < 4; r++)
            EXPECT_EQ(puzzle.horizontal[r][c].count, 31);
    }
    for (int r = 0; r < 4; r++) {
        EXPECT_EQ(puzzle.vertical[r][0].count, 2);
        EXPECT_EQ(puzzle.vertical[r][6].count, 2);
    }
    struct Case {
        int col, row, points;
    } cases[] = {{0, 0, 2 + 30 + 30 + 1}, {2, 1, 121}, {5, 3, 31 + 1 + 1 + 30}, {3, 0, 2 + 30 + 30 + 30}};
    for (const Case &c : cases) {
        OutlinePoint pts[121];
        int n = piece_outline(c.col, c.row, pts);
        ASSERT_EQ(n, c.points) << c.col << "," << c.row;
        EXPECT_EQ(pts[0].x, pts[n - 1].x);
        EXPECT_EQ(pts[0].y, pts[n - 1].y);
        EXPECT_EQ(pts[0].x, c.col * 160.0f);
        EXPECT_EQ(pts[0].y, c.row * 160.0f);
        // clockwise on screen: the signed area is positive and close to the cell's
        double area = 0;
        for (int i = 0; i + 1 < n; i++)
            area += (double)pts[i].x * pts[i + 1].y - (double)pts[i + 1].x * pts[i].y;
        area *= 0.5;
        EXPECT_GT(area, 160.0 * 160.0 * 0.8);
        EXPECT_LT(area, 160.0 * 160.0 * 1.2);
    }
    puzzle_free();
}

// The image of one piece made the slow, literal way: four sample rows per texel row, each
// crossing list sorted and paired, the bevel from the clamped coverage.
static void reference_image(const Piece &p, const unsigned char *photo, std::vector<unsigned char> &rgba,
                            std::vector<unsigned char> &mask)
{
    int margin = image_margin();
    int ox = (int)std::floor(p.col * puzzle.pw) - margin - 3, oy = (int)std::floor(p.row * puzzle.ph) - margin - 3;
    int w = (int)std::ceil(puzzle.pw) + 2 * margin + 7, h = (int)std::ceil(puzzle.ph) + 2 * margin + 7;
    OutlinePoint pts[121];
    int n = piece_outline(p.col, p.row, pts);
    std::vector<float> cov((size_t)w * h, 0.0f);
    for (int l = 0; l < h; l++)
        for (int k = 0; k < 4; k++) {
            float y = (float)(oy + l) + ((float)k + 0.5f) * 0.25f;
            std::vector<float> xs;
            for (int i = 0; i < n; i++) {
                OutlinePoint a = pts[i], b = pts[(i + 1) % n];
                if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y))
                    xs.push_back((b.x - a.x) * ((y - a.y) / (b.y - a.y)) + a.x - (float)ox);
            }
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                float left = std::max(0.0f, xs[i]), right = std::min((float)w, xs[i + 1]);
                for (int m = (int)left; m <= std::min((int)right, w - 1); m++) {
                    float overlap = std::min(right, (float)(m + 1)) - std::max(left, (float)m);
                    if (overlap > 0)
                        cov[(size_t)l * w + m] += 0.25f * overlap;
                }
            }
        }
    auto cv = [&](int m, int l) {
        if (m < 0 || m >= w || l < 0 || l >= h)
            return 0.0f;
        return std::min(1.0f, cov[(size_t)l * w + m]);
    };
    rgba.assign((size_t)w * h * 4, 0);
    mask.assign((size_t)w * h, 0);
    for (int l = 0; l < h; l++)
        for (int m = 0; m < w; m++) {
            int r = 0, g = 0, b = 0;
            int px = ox + m, py = oy + l;
            if (px >= 0 && px <= 959 && py >= 0 && py <= 639) {
                const unsigned char *s = photo + ((size_t)py * 960 + px) * 4;
                r = s[0], g = s[1], b = s[2];
            }
            float d = 3.0f * (cv(m + 1, l + 1) - cv(m - 1, l - 1)) + 2.0f * (cv(m + 2, l + 2) - cv(m - 2, l - 2)) +
                      (cv(m + 3, l + 3) - cv(m - 3, l - 3));
            int shade = (int)(-22.0f * d);
            unsigned char *o = &rgba[((size_t)l * w + m) * 4];
            o[0] = (unsigned char)std::clamp(r + shade, 0, 255);
            o[1] = (unsigned char)std::clamp(g + shade, 0, 255);
            o[2] = (unsigned char)std::clamp(b + shade, 0, 255);
            o[3] = (unsigned char)(int)(cv(m, l) * 255.0f);
            mask[(size_t)l * w + m] = o[3];
        }
}

// Catches any shortcut in the fast piece rasteriser (runs of solid and empty texels, the
// bevel only near the outline) that changes a single texel.
TEST(PuzzleOutline, PieceImagesMatchTheDirectMethod)
{
    for (int count : PIECE_COUNTS) {
        generate_test_puzzle(count, 11);
        const Piece &first = puzzle.pieces[0];
        PieceBuffers buffers;
        piece_buffers_alloc(&buffers, first.image_width, first.image_height);
        std::vector<unsigned char> rgba, mask;
        for (int i = 0; i < count; i += (count > 24 ? 7 : 1)) {
            Piece p = puzzle.pieces[i];
            p.mask = nullptr;
            p.texture = nullptr;
            build_piece_image(&p, test_photo_pixels(), &buffers);
            ASSERT_NE(p.mask, nullptr);
            reference_image(p, test_photo_pixels(), rgba, mask);
            size_t texels = (size_t)p.image_width * p.image_height;
            ASSERT_EQ(std::memcmp(p.mask, mask.data(), texels), 0) << count << " piece " << i;
            ASSERT_EQ(std::memcmp(buffers.colour, rgba.data(), texels * 4), 0) << count << " piece " << i;
            ASSERT_EQ(std::memcmp(p.mask, puzzle.pieces[i].mask, texels), 0);
            free(p.mask);
        }
        piece_buffers_free(&buffers);
    }
    puzzle_free();
}

// The RGBA bytes of a part of a texture, read back through the screen: copied 1:1 without
// blending.
static std::vector<unsigned char> texture_bytes(Screen &screen, SDL_Texture *t, const SDL_Rect &part)
{
    int w = part.w, h = part.h;
    screen.clear(0x00000000);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_Rect to = {0, 0, w, h};
    SDL_RenderCopy(screen.renderer, t, &part, &to);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderFlush(screen.renderer);
    std::vector<unsigned char> bytes((size_t)w * h * 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t argb = ((const uint32_t *)screen.surface->pixels)[(size_t)y * (screen.surface->pitch / 4) + x];
            unsigned char *o = &bytes[((size_t)y * w + x) * 4];
            o[0] = (unsigned char)(argb >> 16), o[1] = (unsigned char)(argb >> 8), o[2] = (unsigned char)argb;
            o[3] = (unsigned char)(argb >> 24);
        }
    return bytes;
}

// Catches pieces cut on several threads that differ from the same pieces cut one by one on
// one thread (a batch cut with another batch's buffers, a mask or image given to the wrong
// piece, a piece left out or cut twice) and atlas parts that are not exactly the image with
// its edge repeated once all round (a ring left out, shifted or overwritten by a neighbour,
// which a filtering renderer would show at the piece's edge). Every piece of every count.
TEST(PuzzleOutline, PiecesCutOnSeveralThreadsMatchOneThread)
{
    Screen screen;
    for (int count : PIECE_COUNTS) {
        generate_test_puzzle(count, 17);
        const Piece &first = puzzle.pieces[0];
        int w = first.image_width, h = first.image_height, aw = 0, ah = 0;
        ASSERT_NE(puzzle.atlas, nullptr);
        SDL_QueryTexture(puzzle.atlas, nullptr, nullptr, &aw, &ah);
        PieceBuffers buffers;
        piece_buffers_alloc(&buffers, w, h);
        for (int i = 0; i < count; i++) {
            const Piece &cut = puzzle.pieces[i];
            ASSERT_NE(cut.mask, nullptr) << count << " piece " << i;
            ASSERT_EQ(cut.texture, puzzle.atlas) << count << " piece " << i;
            Piece one = cut;
            one.mask = nullptr;
            build_piece_image(&one, test_photo_pixels(), &buffers);
            size_t texels = (size_t)w * h;
            ASSERT_EQ(std::memcmp(cut.mask, one.mask, texels), 0) << count << " piece " << i;
            // The image and its ring, as far as the atlas reaches.
            SDL_Rect ringed = {cut.atlas_x - 1, cut.atlas_y - 1, w + 2, h + 2};
            SDL_Rect inside = {0, 0, aw, ah}, part;
            ASSERT_TRUE(SDL_IntersectRect(&ringed, &inside, &part));
            std::vector<unsigned char> bytes = texture_bytes(screen, cut.texture, part);
            for (int y = 0; y < part.h; y++)
                for (int x = 0; x < part.w; x++) {
                    int m = std::clamp(part.x + x - cut.atlas_x, 0, w - 1), l = std::clamp(part.y + y - cut.atlas_y, 0, h - 1);
                    ASSERT_EQ(std::memcmp(&bytes[((size_t)y * part.w + x) * 4], buffers.colour + ((size_t)l * w + m) * 4, 4), 0)
                        << count << " piece " << i << " texel " << part.x + x - cut.atlas_x << ", "
                        << part.y + y - cut.atlas_y;
                }
            free(one.mask);
        }
        piece_buffers_free(&buffers);
    }
    puzzle_free();
}

// Catches an atlas whose parts meet or overlap (a ring drawn over a neighbour's image) or
// lie off the 8-texel grid, where the frame recorder would judge a part's opaque and clear
// texels otherwise than those of a texture of its own; and an atlas larger than its pieces.
TEST(PuzzleOutline, AtlasPartsLieApartOnTheGrid)
{
    Screen screen;
    for (int count : PIECE_COUNTS) {
        generate_test_puzzle(count, 3);
        int aw = 0, ah = 0;
        ASSERT_NE(puzzle.atlas, nullptr);
        SDL_QueryTexture(puzzle.atlas, nullptr, nullptr, &aw, &ah);
        int w = puzzle.pieces[0].image_width, h = puzzle.pieces[0].image_height;
        // The room the images and their rings need, rounded up to the grid, and no more.
        EXPECT_LE((long)aw * ah, (long)puzzle.columns * ((w + 9) / 8 * 8) * puzzle.rows * ((h + 9) / 8 * 8)) << count;
        for (int i = 0; i < count; i++) {
            const Piece &a = puzzle.pieces[i];
            EXPECT_EQ(a.atlas_x % 8, 0) << count << " piece " << i;
            EXPECT_EQ(a.atlas_y % 8, 0) << count << " piece " << i;
            EXPECT_GE(a.atlas_x, 0);
            EXPECT_GE(a.atlas_y, 0);
            EXPECT_LE(a.atlas_x + w, aw) << count << " piece " << i;
            EXPECT_LE(a.atlas_y + h, ah) << count << " piece " << i;
            SDL_Rect ra = {a.atlas_x - 1, a.atlas_y - 1, w + 2, h + 2};
            for (int j = i + 1; j < count; j++) {
                const Piece &b = puzzle.pieces[j];
                SDL_Rect rb = {b.atlas_x - 1, b.atlas_y - 1, w + 2, h + 2};
                ASSERT_FALSE(SDL_HasIntersection(&ra, &rb)) << count << " pieces " << i << " and " << j;
            }
        }
    }
    puzzle_free();
}

// Catches gaps or overlaps between neighbouring pieces: over the whole photograph the
// alphas of all pieces covering a pixel add up to about 255.
TEST(PuzzleOutline, PiecesTileThePicture)
{
    for (int count : {12, 48, 150}) {
        generate_test_puzzle(count, 21);
        std::vector<int> sum(960 * 640, 0);
        int margin = image_margin();
        for (int i = 0; i < count; i++) {
            const Piece &p = puzzle.pieces[i];
            int ox = (int)std::floor(p.col * puzzle.pw) - margin - 3;
            int oy = (int)std::floor(p.row * puzzle.ph) - margin - 3;
            for (int l = 0; l < p.image_height; l++)
                for (int m = 0; m < p.image_width; m++) {
                    int px = ox + m, py = oy + l;
                    unsigned char a = p.mask[(size_t)l * p.image_width + m];
                    if (px < 0 || px >= 960 || py < 0 || py >= 640) {
                        ASSERT_EQ(a, 0) << "alpha outside the photo, piece " << i;
                        continue;
                    }
                    sum[(size_t)py * 960 + px] += a;
                }
        }
        int low = 255, high = 0;
        for (int v : sum)
            low = std::min(low, v), high = std::max(high, v);
        EXPECT_GE(low, 251) << count;
        EXPECT_LE(high, 256) << count;
    }
    puzzle_free();
}

// Catches photo texels leaking into the margin outside the picture and the photo's own
// alpha reaching the piece.
TEST(PuzzleOutline, OutsideThePhotoIsBlackAndClear)
{
    generate_test_puzzle(96, 4);
    const Piece &p = puzzle.pieces[0];  // top-left: its margin lies at negative photo coordinates
    PieceBuffers buffers;
    piece_buffers_alloc(&buffers, p.image_width, p.image_height);
    Piece copy = p;
    copy.mask = nullptr;
    build_piece_image(&copy, test_photo_pixels(), &buffers);
    int edge = -p.image_dx;  // texel of photo coordinate 0
    for (int l = 0; l < p.image_height; l++)
        for (int m = 0; m < p.image_width; m++) {
            const unsigned char *o = buffers.colour + ((size_t)l * p.image_width + m) * 4;
            EXPECT_EQ(o[3], copy.mask[(size_t)l * p.image_width + m]);
            if (l < edge || m < edge) {
                ASSERT_EQ(o[0] | o[1] | o[2] | o[3], 0) << m << "," << l;
            }
        }
    // inside the cell, away from the outline: the photo's colour with full alpha
    const unsigned char *o = buffers.colour + ((size_t)(edge + 20) * p.image_width + edge + 30) * 4;
    const unsigned char *s = test_photo_pixels() + ((size_t)20 * 960 + 30) * 4;
    EXPECT_EQ(o[0], s[0]);
    EXPECT_EQ(o[1], s[1]);
    EXPECT_EQ(o[2], s[2]);
    EXPECT_EQ(o[3], 255);
    free(copy.mask);
    piece_buffers_free(&buffers);
    puzzle_free();
}
