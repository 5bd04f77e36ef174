// map_draw.cpp -- drawing the map screen: markers, the walking mascot, label and dialog

#include "map/map.h"
#include "map/map_local.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/kept_puzzles.h"
#include "core/piece_counts.h"
#include "core/places.h"
#include "core/screen.h"
#include "core/ticks.h"
#include "gfx/draw.h"
#include "gfx/images.h"
#include "gfx/photo_cache.h"
#include "map/records.h"
#include "text/glyphs.h"
#include "text/language.h"
#include "text/message_layout.h"

// Draws the whole map screen anew from the shared map state, the records, the kept puzzles and the
// place table, leaving all of them as they are. draw_map runs the layers from back to front: map
// picture, top bar, markers, mascot, then either the hover label and hint band or the dialog.
// Round marker thumbnails are the only textures kept here, and they are made lazily while markers
// are drawn, so the check for a new renderer has to come first in the frame. The last two
// functions start decodes ahead of the first frame and let large photos go before a puzzle.
enum : uint32_t {
    // Colours are packed with alpha in the top byte, then blue, green and red: 0xC81A120A is red
    // 10, green 18, blue 26 at alpha 200.
    BAR_NAVY = 0xC81A120A,
    PALE = 0xFFFFECE6,
    TRACK = 0xFF3C3228,
    BAR_GOLD = 0xFF5ABEE6,
    LEADER_GREY = 0xC8322828,
    DOT_GREY = 0xFF322828,
    GLOW_GOLD = 0x5A78DCFF,
    GOLD = 0xFF78E2FF,
    FRAME_WHITE = 0xE6FFFFFF,
    CRIMSON = 0xFF3219A5,
    WHITE = 0xFFFFFFFF,
    NAVY = 0xFF4A2A2D,
    BORDER_GOLD = 0xF064BEE6,
    LABEL_NAVY = 0xF02C1E14,
    CREAM = 0xFFD7F2FF,
    DIM = 0x78000000,
    PANEL_NAVY = 0xFA281A10,
    PHOTO_FRAME = 0xFFD2E6F0,
    SLATE = 0xFA3C2C1E,
    RECORD_ROW = 0xC8283C96,
    BRICK = 0xFA283C96,
    CANCEL_HOVER = 0xFA64503C,
    BADGE_EDGE = 0xFF14203A,  // 58, 32, 20
    BADGE_FACE = 0xFF3CA0F5,  // 245, 160, 60
};

// Tied to the numbers in thumbnail_make: 64 pixels of 10 photo pixels each span the photo's full
// height of 640, and the circle's radius is 32. Changing the side means changing those too.
static const int THUMB = 64;  // marker thumbnail side

// Made the first time a done place is drawn; kept for the rest of the run (or until a new
// renderer replaces the one they were made on, which only tests and benchmarks do).
static SDL_Texture *thumbnails[PLACE_COUNT];
// The image_generation() the thumbnails belong to; draw_map compares it before any marker is
// drawn.
static int thumbnails_generation;

// 1 + the highest piece-count index with a best time, 0 when the place is not done.
static int place_level(int p)
{
    // The loop runs on past gaps, so the highest index wins: times at indexes 0 and 2 alone give
    // level 3. A zero time in the first entry means the list is empty.
    int level = 0;
    for (int c = 0; c < PIECE_COUNT_CHOICES; c++)
        if (record_list(p, c)[0].time != 0)
            level = c + 1;
    return level;
}

// A round 64 x 64 thumbnail of the photo's central square, or null without a photo.
static SDL_Texture *thumbnail_make(int p)
{
    // Decoded directly instead of through the photo cache, whose three slots would otherwise be
    // turned over by a map full of done places. The buffer is ours and is freed below.
    unsigned char *photo = decode_photo(p);
    if (!photo)
        return nullptr;
    static unsigned char pixels[THUMB * THUMB * 4];
    // Each thumbnail pixel averages 16 samples, 4 by 4, out of its 10 x 10 block, which costs far
    // less than reading all 100.
    static const int offsets[4] = {0, 2, 5, 7};
    for (int j = 0; j < THUMB; j++)
        for (int i = 0; i < THUMB; i++) {
            int sum[3] = {0, 0, 0};
            for (int b : offsets)
                for (int a : offsets) {
                    // 160 is (960 - 640) / 2, the left edge of the central square. The last sample
                    // is at row 637 and column 797, inside the photo.
                    const unsigned char *s = photo + ((10 * j + b) * PHOTO_WIDTH + 160 + 10 * i + a) * 4;
                    sum[0] += s[0];
                    sum[1] += s[1];
                    sum[2] += s[2];
                }
            unsigned char *d = pixels + (j * THUMB + i) * 4;
            d[0] = (unsigned char)(sum[0] >> 4);
            d[1] = (unsigned char)(sum[1] >> 4);
            d[2] = (unsigned char)(sum[2] >> 4);
            // Distance inside the circle's rim, measured from pixel centres. It is clamped to one
            // pixel for a soft edge: at i = 0, j = 31 it is about 0.496, giving alpha 126, while
            // the corners come out negative and get 0.
            float v = 32.0f - std::hypot((float)i - 32 + 0.5f, (float)j - 32 + 0.5f);
            d[3] = v < 0 ? 0 : (unsigned char)(std::fmin(1.0f, v) * 255);
        }
    free(photo);
    return texture_from_pixels(pixels, THUMB, THUMB);
}

static void top_bar()
{
    fill_rect(0, 0, SCREEN_WIDTH, 56, BAR_NAVY);
    // Drawn far off the screen just to learn how wide the title is at height 38.
    int w = draw_title_image(-3000, 0, 38);
    // 22800 is 38 * 600, so a wider title shrinks to about 600 pixels: a width of 760 gives height
    // 30. The test also keeps a zero width from reaching the division.
    int h = w < 601 ? 38 : 22800 / w;
    draw_title_image(16, 28 - h / 2, h);
    int n = count_places_done();
    draw_message(11, 975, 8, STYLE_NORMAL, ALIGN_RIGHT, PALE, number_text(n), number_text(PLACE_COUNT));
    fill_rect(755, 34, 220, 10, TRACK);
    // Multiplied before dividing, so the bar grows with every place or so: 37 of 100 gives 81 of
    // 220 pixels.
    fill_rect(755, 34, n * 220 / PLACE_COUNT, 10, BAR_GOLD);
}

static void done_marker(int p, float x, float y, int level, bool highlighted)
{
    float r = highlighted ? 19 : 15;
    if (!thumbnails[p])
        thumbnails[p] = thumbnail_make(p);
    draw_glow(GLOW_GOLD, x, y, 3 * r);
    if (SDL_Texture *t = thumbnails[p]) {
        // The thumbnail itself, tinted and 3 pixels larger on every side, serves as the ring; it
        // must be drawn before the plain one that covers its middle.
        draw_texture(t, nullptr, SDL_FRect{x - r - 3, y - r - 3, 2 * r + 6, 2 * r + 6}, 0xff50b4e6u);  // 230, 180, 80
        draw_texture(t, nullptr, SDL_FRect{x - r, y - r, 2 * r, 2 * r}, 0xffffffffu);
    }
    // Stars are 10 pixels apart and centred under the marker: level 3 puts them at x - 10, x and x
    // + 10.
    for (int k = 0; k < level; k++)
        draw_text_at("*", (int)(x - 5 * (level - 1) + 10 * k), (int)(y + r - 2), STYLE_NORMAL, ALIGN_CENTRE, GOLD);
}

static void flag_marker(int p, float x, float y, bool highlighted)
{
    // The radius swings between 5.8 and 8.2 over about 105 ticks; adding p shifts the phase so
    // that neighbouring flags do not pulse together.
    float r = highlighted ? 10.0f : 7.0f + 1.2f * std::sin(0.06f * (float)map.map_ticks + (float)p);
    fill_rect((int)(x - r - 2), (int)(y - r - 2), (int)(2 * r + 4), (int)(2 * r + 4), FRAME_WHITE);
    int left = (int)(x - r), width = (int)(2 * r);
    float t = y - r, s = 2 * r;
    // Six shared edges for five stripes of 1/6, 1/6, 1/3, 1/6 and 1/6 of the height. Truncating
    // the edges, not the heights, leaves no gaps: y = 100 with r = 10 gives 90, 93, 96, 103, 106,
    // 110.
    int e[6] = {(int)t, (int)(t + s / 6), (int)(t + s / 3), (int)(t + 2 * s / 3), (int)(t + 5 * s / 6), (int)(t + s)};
    static const uint32_t colours[5] = {CRIMSON, WHITE, NAVY, WHITE, CRIMSON};
    for (int k = 0; k < 5; k++) {
        int h = e[k + 1] - e[k];
        fill_rect(left, e[k], width, h > 1 ? h : 1, colours[k]);
    }
}

// A small jigsaw piece at the marker's upper right, knobs up and right: the sight has a
// puzzle under way. r is the marker's radius as drawn.
static void kept_badge(float x, float y, float r)
{
    int cx = (int)(x + 0.7f * r + 3), cy = (int)(y - 0.7f * r - 3);
    // All edge rectangles go first, then the faces one pixel inside them. The knobs' faces overlap
    // the body's dark edge, so that each knob opens into the body instead of being cut off by a
    // line.
    fill_rect(cx - 6, cy - 6, 13, 13, BADGE_EDGE);
    fill_rect(cx - 2, cy - 10, 6, 5, BADGE_EDGE);
    fill_rect(cx + 6, cy - 2, 5, 6, BADGE_EDGE);
    fill_rect(cx - 5, cy - 5, 11, 11, BADGE_FACE);
    fill_rect(cx - 1, cy - 9, 4, 4, BADGE_FACE);
    fill_rect(cx + 6, cy - 1, 4, 4, BADGE_FACE);
}

static void markers()
{
    // Leader lines and dots get a pass of their own, so that no line runs across another place's
    // marker.
    for (int p = 0; p < PLACE_COUNT; p++) {
        const Place &pl = PLACES[p];
        if (pl.location_x != pl.marker_x || pl.location_y != pl.marker_y) {
            draw_line(LEADER_GREY, pl.location_x, pl.location_y, pl.marker_x, pl.marker_y, 2);
            fill_rect((int)pl.location_x - 2, (int)pl.location_y - 2, 4, 4, DOT_GREY);
        }
    }
    for (int p = 0; p < PLACE_COUNT; p++) {
        // Both fields are negative when there is no such place, and then match no p.
        bool highlighted = p == map.hovered_place || p == map.dialog_place;
        int level = place_level(p);
        if (level >= 1)
            done_marker(p, PLACES[p].marker_x, PLACES[p].marker_y, level, highlighted);
        else
            flag_marker(p, PLACES[p].marker_x, PLACES[p].marker_y, highlighted);
        // A flag at rest gets the fixed radius 8 here, not its pulsing one, so the badge stays
        // still.
        if (map_place_has_kept(p))
            kept_badge(PLACES[p].marker_x, PLACES[p].marker_y, level >= 1 ? (highlighted ? 19.0f : 15.0f)
                                                                           : (highlighted ? 10.0f : 8.0f));
    }
}

static void mascot()
{
    int sprite;
    // Walking cycles through sprites 5 to 8, six ticks each. Standing shows sprite 1 for 8 ticks
    // out of every 240, and is never mirrored.
    if (map.walking)
        sprite = 5 + (map.walk_ticks / 6) % 4;
    else
        sprite = map.map_ticks % 240 < 8 ? 1 : 0;
    draw_sprite(sprite, map.walking && map.facing_left, 255, map.mascot_x, map.mascot_y - 30, 80);
}

// Needs hovered_place to be a valid index, which draw_map checks.
static void name_label()
{
    const Place &pl = PLACES[map.hovered_place];
    int X = (int)pl.marker_x, Y = (int)pl.marker_y;
    int w = text_width(pl.name, STYLE_NORMAL);
    int b = w + 20;
    int left = X - b / 2;
    if (left < 7)
        left = 6;
    // Keeps the right edge at 994: with w = 100 and X = 980, left would be 920 and the label would
    // end at 1040, so left becomes 874.
    if (left + b >= 995)
        left = 974 - w;
    fill_rect(left - 2, Y - 50, w + 24, 30, BORDER_GOLD);
    fill_rect(left, Y - 48, b, 26, LABEL_NAVY);
    draw_text_at(pl.name, left + b / 2, Y - 44, STYLE_NORMAL, ALIGN_CENTRE, WHITE);
}

// A button's golden frame and its face, lit while the pointer is on it (or when `lit`).
static void dialog_button(ScreenRect b, bool lit, uint32_t lit_face)
{
    fill_rect(b.x - 2, b.y - 2, b.width + 4, b.height + 4, BORDER_GOLD);
    lit = lit || rect_contains(b, map.pointer_x, map.pointer_y);
    fill_rect(b.x, b.y, b.width, b.height, lit ? lit_face : SLATE);
}

// A puzzle under way on its piece-count button: the pieces laid of all, where the best time
// or "pieces" stands otherwise, and a slim bar of the share laid along the top of the face,
// above the count.
static void kept_progress(const KeptPuzzle *k, ScreenRect b, int centre)
{
    char text[32];
    snprintf(text, sizeof text, "%d/%d", k->placed_count, k->piece_count);
    draw_text_at(text, centre, b.y + 40, STYLE_NORMAL, ALIGN_CENTRE, CREAM);
    int left = b.x + 8, width = b.width - 16;
    fill_rect(left, b.y + 3, width, 4, TRACK);
    // piece_count must not be zero. Multiplying first matters, since placed_count / piece_count
    // alone would be 0 until the puzzle is complete.
    fill_rect(left, b.y + 3, width * k->placed_count / k->piece_count, 4, BAR_GOLD);
}

static void dialog(int d)
{
    // Starts below the top bar, which therefore stays bright behind an open dialog.
    fill_rect(0, 56, SCREEN_WIDTH, SCREEN_HEIGHT - 56, DIM);
    fill_rect(140, 96, 720, 540, BORDER_GOLD);
    fill_rect(144, 100, 712, 532, PANEL_NAVY);

    const char *name = PLACES[d].name;
    int w = text_width(name, STYLE_LARGE);
    // Long names shrink to 690 pixels and move down a little: a width of 920 gives scale 0.75 and
    // y 116.25.
    float s = w < 691 ? 1.0f : 690.0f / (float)w;
    draw_text(name, STYLE_LARGE, ALIGN_CENTRE, GOLD, 500, 112 + 17 * (1 - s), s);

    fill_rect(172, 164, 338, 228, PHOTO_FRAME);
    // Asked for anew each frame, because the cache may give the slot to another place; 330 x 220
    // keeps the photo's 3:2 shape.
    draw_texture(photo_texture(d), nullptr, SDL_FRect{176, 168, 330, 220}, 0xffffffffu);

    fill_rect(530, 164, 300, 228, SLATE);
    int hb = map.highlighted_button;
    draw_message_fit(28, 680, 172, STYLE_NORMAL, ALIGN_CENTRE, GOLD, 290, number_text(PIECE_COUNTS[hb]));
    const RecordEntry *list = record_list(d, hb);
    if (list[0].time == 0)
        draw_message_fit(29, 680, 268, STYLE_NORMAL, ALIGN_CENTRE, PALE, 280);
    // Entries are filled from the top, so the first zero time ends the list.
    for (int i = 0; i < RECORD_ENTRIES && list[i].time != 0; i++) {
        int y = 212 + 34 * i;
        uint32_t colour = WHITE;
        // The rank counts only on the list it was set for; the other piece counts show no marked
        // row.
        if (i == map.new_record_rank && hb == map.new_record_button) {
            fill_rect(536, y - 4, 288, 30, RECORD_ROW);
            colour = GOLD;
        }
        char text[32];
        snprintf(text, sizeof text, "%d.", i + 1);
        draw_text_at(text, 566, y, STYLE_NORMAL, ALIGN_RIGHT, PALE);
        draw_text_at(list[i].name, 576, y, STYLE_NORMAL, ALIGN_LEFT, colour);
        format_time(list[i].time, text, sizeof text);
        draw_text_at(text, 818, y, STYLE_NORMAL, ALIGN_RIGHT, colour);
    }

    if (map.afresh_armed)
        draw_message_fit(32, 500, 420, STYLE_NORMAL, ALIGN_CENTRE, GOLD, 690);
    else
        draw_message(13, 500, 420, STYLE_NORMAL, ALIGN_CENTRE, CREAM);
    for (int j = 0; j < PIECE_COUNT_CHOICES; j++) {
        ScreenRect b = map_dialog_button_rect(j);
        int centre = b.x + b.width / 2;
        dialog_button(b, j == hb, BRICK);
        char text[32];
        snprintf(text, sizeof text, "%d", PIECE_COUNTS[j]);
        draw_text_at(text, centre, b.y + 4, STYLE_LARGE, ALIGN_CENTRE, WHITE);
        const RecordEntry *best = record_list(d, j);
        // A puzzle under way takes precedence over the best time, which can still be read in the
        // list above.
        if (const KeptPuzzle *k = kept_find(d, PIECE_COUNTS[j])) {
            kept_progress(k, b, centre);
        } else if (best[0].time != 0) {
            format_time(best[0].time, text, sizeof text);
            draw_text_at(text, centre, b.y + 40, STYLE_NORMAL, ALIGN_CENTRE, GOLD);
        } else {
            draw_message_fit(14, centre, b.y + 40, STYLE_NORMAL, ALIGN_CENTRE, PALE, 116);
        }
    }
    ScreenRect cancel = map_dialog_cancel_rect();
    dialog_button(cancel, false, CANCEL_HOVER);
    draw_message_fit(15, cancel.x + cancel.width / 2, cancel.y + 9, STYLE_NORMAL, ALIGN_CENTRE, WHITE, 170);
    if (map_place_has_kept(d)) {
        ScreenRect afresh = map_dialog_afresh_rect();
        fill_rect(afresh.x - 2, afresh.y - 2, afresh.width + 4, afresh.height + 4, BORDER_GOLD);
        bool hover = rect_contains(afresh, map.pointer_x, map.pointer_y);
        // Not drawn with dialog_button because there are three faces here, and the armed one must
        // win over hover.
        fill_rect(afresh.x, afresh.y, afresh.width, afresh.height, map.afresh_armed ? BRICK : hover ? CANCEL_HOVER : SLATE);
        draw_message_fit(31, afresh.x + afresh.width / 2, afresh.y + 9, STYLE_NORMAL, ALIGN_CENTRE,
                         map.afresh_armed ? GOLD : WHITE, 170);
    }
}

void draw_map()
{
    // The old textures went with their renderer, so the pointers are only cleared; destroying them
    // would touch freed memory.
    if (thumbnails_generation != image_generation()) {
        for (SDL_Texture *&t : thumbnails)
            t = nullptr;
        thumbnails_generation = image_generation();
    }
    draw_texture(map_texture(), nullptr, SDL_FRect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}, 0xffffffffu);
    top_bar();
    markers();
    mascot();
    if (map.dialog_place < 0 && map.hovered_place >= 0 && !map.walking)
        name_label();
    if (map.dialog_place < 0 && !map.walking) {
        draw_band(696, 40);
        draw_message(12, 500, 704, STYLE_NORMAL, ALIGN_CENTRE, CREAM);
    }
    // Last, so that it covers markers and mascot.
    if (map.dialog_place >= 0)
        dialog(map.dialog_place);
}

// Only saves waiting: a picture not requested here is decoded when the first frame needs it.
void map_prefetch()
{
    prefetch_pictures(PICTURE_MAP | PICTURE_SPRITES);
    prefetch_glyphs(STYLE_NORMAL);
    prefetch_glyphs(STYLE_LARGE);
    prefetch_language_pictures();
}

void map_release_pictures()
{
    // A negative chosen place keeps none. The marker thumbnails are separate textures and are not
    // affected.
    photo_cache_release_photos(map.chosen_place);  // the puzzle shows its own photo
}
