// puzzle_draw.cpp -- the puzzle screen: backdrop, bars, board, pieces, buttons, Vok and confetti
//
// Everything is redrawn each frame from textures made at generation. Drawing changes nothing
// in the puzzle, except that the celebrating Vok throws confetti.

#include <SDL.h>

#include <cmath>

#include "core/places.h"
#include "core/screen.h"
#include "core/ticks.h"
#include "gfx/draw.h"
#include "gfx/images.h"
#include "gfx/photo_cache.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_local.h"
#include "text/glyphs.h"
#include "text/language.h"
#include "text/message_layout.h"

// Packs a colour as 0xAABBGGRR, red in the lowest byte, the layout CONFETTI_COLOURS also uses:
// rgba(255, 242, 215, 255) gives 0xFFD7F2FF. Keep each part within 0..255, since a larger or
// negative one spills into its neighbours' bits.
static inline uint32_t rgba(int r, int g, int b, int a)
{
    return (uint32_t)r | (uint32_t)g << 8 | (uint32_t)b << 16 | (uint32_t)a << 24;
}

static const float PI_APPROX = 3.14159f;

enum { SPRITE_IDLE = 0, SPRITE_BLINK = 1, SPRITE_FALL = 2, SPRITE_RISE = 3, SPRITE_WAVE = 4, SPRITE_CROUCH = 9, SPRITE_AIR = 10 };

// The whole texture into `dst`, faded to `alpha` and darkened to `shade` (0 black, 255 as it is).
static void copy_texture(SDL_Texture *texture, const SDL_FRect *dst, int alpha, int shade = 255)
{
    draw_texture(texture, nullptr, *dst, rgba(shade, shade, shade, alpha & 0xff));
}

// The piece image, its part of the atlas, into `dst` as copy_texture draws.
static void copy_piece(const Piece *p, const SDL_FRect *dst, int alpha, int shade = 255)
{
    SDL_Rect part = {p->atlas_x, p->atlas_y, p->image_width, p->image_height};
    draw_texture(p->texture, &part, *dst, rgba(shade, shade, shade, alpha & 0xff));
}

// A piece's x and y mark the corner of its grid cell, while its image starts further up and left
// to leave room for tabs. The offsets and sizes are in photo pixels and are scaled to the screen
// here; piece_at undoes the same sum for the pointer.
static SDL_FRect piece_rect(const Piece *p)
{
    SDL_FRect r = {p->x + (float)p->image_dx * BOARD_SCALE, p->y + (float)p->image_dy * BOARD_SCALE,
                   (float)p->image_width * BOARD_SCALE, (float)p->image_height * BOARD_SCALE};
    return r;
}

// ============================================================================ mascot

// The pose of a hop: crouched near the ground, in the air near the top, else rising or falling.
static int hop_frame(float hop, float low, float high, float phase)
{
    // The callers pass limits of 18% and 80% of the hop's full height, such as 13.68 and 60.8 for
    // a hop of 76, so a new height needs new limits too.
    if (hop < low)
        return SPRITE_CROUCH;
    if (hop > high)
        return SPRITE_AIR;
    return phase < 0.5f ? SPRITE_RISE : SPRITE_FALL;
}

// Picks pose, height and tilt from the first state that applies: finished, milestone, hint, jump,
// then idle. The position stays on the ground line and the hop is kept apart from it, because the
// shadow needs the one and the sprite both.
void puzzle_draw_mascot()
{
    int t = puzzle.timer;
    float base_x = MASCOT_X, base_y = MASCOT_Y, size = MASCOT_SIZE, tilt = 0, hop = 0;
    int frame = SPRITE_IDLE;

    if (puzzle.finished) {
        // A celebration hop takes 40 ticks. Ticks 0 to 5 are spent crouching, and m then runs from
        // 0 at tick 6 towards 1, so the sine starts and ends on the ground.
        float l = (float)(t % 40) / 40.0f, m = (l - 0.15f) / 0.85f;
        hop = l < 0.15f ? 0 : 76.0f * sinf(PI_APPROX * m);
        frame = l < 0.15f ? SPRITE_CROUCH : hop_frame(hop, 13.68f, 60.8f, m);
        // The first ticks after completion replace that hop with one great leap from his corner to
        // the left side. At t = 19, o is 0.5, which puts him at (518, 632) with size 190 and a hop
        // of 160. From t = 34 the other branch holds the landing place.
        if (t <= 33) {
            float o = t < 4 ? 0 : (float)(t - 4) / 30.0f;
            base_x = 936 - 836 * o;
            base_y = 732 - 200 * o;
            size = 150 + 80 * o;
            tilt = (o - 0.5f) * -24.0f;
            hop = 160.0f * sinf(PI_APPROX * o);
            frame = t < 4 ? SPRITE_CROUCH : hop_frame(hop, 28.8f, 128.0f, o);
        } else {
            base_x = 100;
            base_y = 532;
            size = 230;
            tilt = 6.0f * sinf((float)t * 0.157f);
            // Tick 6 of the cycle is the moment he leaves the ground, so the confetti goes with
            // the jump, first at t = 46. It starts at 80% of his height, y = 348. The test reads
            // the timer, so drawing the same tick twice would throw twice.
            if (t >= 35 && t % 40 == 6)
                puzzle_spawn_confetti(12, 100, 532 - 0.8f * 230, 5);
        }
    } else if (puzzle.milestone_timer > 0) {
        int l = puzzle.milestone_timer % 40;
        if (l == 0) {
            frame = SPRITE_CROUCH;
        } else {
            // As the timer runs down from 80 this gives two hops, with a crouch at 80 and at 40.
            // At 60, o is 0.5 and the hop is at its full 40 pixels.
            float o = 1.0f - (float)l / 40.0f;
            hop = 40.0f * sinf(PI_APPROX * o);
            frame = hop_frame(hop, 7.2f, 32.0f, o);
        }
    } else if (puzzle.hint_pose_timer > 0) {
        frame = SPRITE_WAVE;
    } else if (puzzle.jump_timer > 0) {
        float r = 1.0f - (float)puzzle.jump_timer / 22.0f;
        hop = 20.0f * sinf(PI_APPROX * r);
        frame = hop_frame(hop, 3.6f, 16.0f, r);
    } else {
        frame = t % 260 < 8 ? SPRITE_BLINK : SPRITE_IDLE;
        hop = 2.5f * fabsf(sinf((float)t * 0.05f));
        if (puzzle.drag_group >= 0) {
            tilt = ((float)puzzle.pointer_x - 936.0f) * 0.012f;
            // He leans towards the pointer while a group is dragged. The limit of 9 degrees is
            // reached 750 pixels from his corner, at x = 186.
            tilt = tilt < -9 ? -9 : tilt > 9 ? 9 : tilt;
        }
        // The wiggle is added after the clamp, so together with the lean it can go past 9.
        if (puzzle.wiggle_timer > 0)
            tilt += 6.0f * sinf((float)puzzle.wiggle_timer * 0.8f);
    }

    // The shadow stays on the ground and fades as he rises: a hop of 40 gives alpha 66, and the
    // floor of 20 applies above roughly 117. The idle bob of 2.5 pixels is too low to draw one.
    if (hop > 4) {
        float shade = 90 - 0.6f * hop;
        draw_line(rgba(0, 0, 0, (int)(shade > 20 ? shade : 20)), base_x - 0.22f * size, base_y - 6,
                  base_x + 0.22f * size, base_y - 6, 8);
    }
    draw_sprite_rotated(frame, 255, base_x, base_y - 0.48f * size - hop, size, tilt);
}

// ============================================================================ screen parts

static void draw_board()
{
    draw_texture(photo_thumbnail(puzzle.place), nullptr, SDL_FRect{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT},
                 rgba(60, 70, 60, 255));
    fill_rect(0, 0, SCREEN_WIDTH, TOP_BAR_HEIGHT, rgba(10, 18, 26, 200));
    fill_rect(192, 96, 616, 416, rgba(120, 80, 40, 255));
    fill_rect(195, 99, 610, 410, rgba(200, 160, 100, 255));
    fill_rect(200, 104, 600, 400, rgba(30, 36, 34, 255));
    // Starts at 1 and stops before the last column because the board's own edges need no line. The
    // position is computed from i afresh, so rounding to whole pixels does not add up across the
    // board.
    for (int i = 1; i < puzzle.columns; i++)
        fill_rect(200 + (int)((float)i * puzzle.pw * BOARD_SCALE), 104, 1, 400, rgba(255, 255, 255, 14));
    for (int i = 1; i < puzzle.rows; i++)
        fill_rect(200, 104 + (int)((float)i * puzzle.ph * BOARD_SCALE), 600, 1, rgba(255, 255, 255, 14));
}

static void draw_pieces(int t)
{
    // Placed pieces get a pass of their own, which keeps them beneath the hint's target cell and
    // the loose pieces whatever the z-order says.
    for (int z = 0; z < puzzle.piece_count; z++) {
        const Piece *p = &puzzle.pieces[puzzle.z_order[z]];
        if (!p->placed)
            continue;
        SDL_FRect r = piece_rect(p);
        copy_piece(p, &r, 255);
    }

    float sw = cell_width(), sh = cell_height();
    float pulse = sinf((float)t * 0.2f);
    if (puzzle.hint_piece >= 0) {
        const Piece *h = &puzzle.pieces[puzzle.hint_piece];
        fill_rect((int)correct_x(h->col), (int)correct_y(h->row), (int)sw, (int)sh,
                  rgba(255, 230, 120, (int)((pulse * 0.5f + 0.5f) * 80 + 60)));
    }

    for (int z = 0; z < puzzle.piece_count; z++) {
        int index = puzzle.z_order[z];
        const Piece *p = &puzzle.pieces[index];
        if (p->placed)
            continue;
        // Inner pieces are dimmed while only edges are wanted; piece_at skips the same pieces, so
        // what looks faint cannot be picked up.
        int alpha = puzzle.edges_only && !p->is_edge ? 50 : 255;
        if (index == puzzle.hint_piece)
            draw_glow(rgba(255, 230, 140, (int)(pulse * 100 + 120)), p->x + 0.5f * sw, p->y + 0.5f * sh, 2.2f * sw);
        if (!p->texture)
            continue;
        SDL_FRect r = piece_rect(p);
        SDL_FRect shadow = {r.x + 2.5f, r.y + 3.5f, r.w, r.h};
        // Shade 0 turns the image into a black silhouette. Its alpha follows the piece's: 255
        // gives 90, and a dimmed 50 gives 17.
        copy_piece(p, &shadow, alpha * 90 / 255, 0);
        copy_piece(p, &r, alpha);
    }
}

static void draw_finished_picture(int t)
{
    SDL_FRect board = {200, 104, 600, 400};
    copy_texture(puzzle.picture, &board, t < 60 ? (int)((float)t / 60.0f * 255.0f) : 255);
    if (t > 139)
        return;
    SDL_Rect clip = {200, 104, 600, 400};
    draw_clip(&clip);
    // The shine moves from s = 100 at t = 0 to about 894 at t = 139. Its slanted lines run from y
    // = 524 up to 84, beyond the board at both ends, so the clip trims them to the picture.
    float s = (float)(t * 800) / 140.0f + 100.0f;
    static const int SHINE_ALPHA[6] = {40, 34, 28, 22, 16, 10};
    for (int k = 0; k < 6; k++)
        draw_line(rgba(255, 255, 255, SHINE_ALPHA[k]), s + 10.0f * (float)k - 120, 524, s + 10.0f * (float)k + 60, 84, 8);
    // Without this the bar, panel and confetti drawn later would be cut to the board.
    draw_clip(nullptr);
}

static void draw_top_bar(int shown_time)
{
    // The cast turns a negative place into a huge number, so one comparison guards both ends of
    // the table.
    const char *name = (unsigned)puzzle.place < (unsigned)PLACE_COUNT ? PLACES[puzzle.place].name : "";
    int w = name ? text_width(name, STYLE_LARGE) : 0;
    // Names wider than 520 pixels are shrunk to fit: a width of 650 gives 0.8. The y position then
    // moves down by 17 * 0.2 = 3.4 to keep the smaller text near the middle of the line.
    float f = w < 521 ? 1.0f : 520.0f / (float)w;
    if (name)
        draw_text(name, STYLE_LARGE, ALIGN_LEFT, rgba(255, 242, 215, 255), 20, 14 + 17 * (1 - f), f);

    draw_message(21, 680, 6, STYLE_NORMAL, ALIGN_CENTRE, rgba(230, 236, 255, 255), number_text(puzzle.placed_count),
                 number_text(puzzle.piece_count));
    char clock[32];
    format_time(shown_time, clock, sizeof clock);
    draw_text(clock, STYLE_NORMAL, ALIGN_RIGHT, rgba(255, 255, 255, 255), 975, 18, 1.45f);
    draw_message_fit(22, 975, 2, STYLE_NORMAL, ALIGN_RIGHT, rgba(230, 236, 255, 255), 120);

    fill_rect(600, 30, 160, 10, rgba(40, 50, 60, 255));
    // Keeps the division below valid when there are no pieces. With 60 pieces, 15 placed fill 40
    // of the 160 pixels.
    int count = puzzle.piece_count > 1 ? puzzle.piece_count : 1;
    int filled = puzzle.placed_count * 160 / count;
    if (filled > 0)  // SDL's software renderer paints a column for an empty rectangle
        fill_rect(600, 30, filled, 10, rgba(230, 190, 90, 255));
}

// Messages 16..20 are the buttons' labels, in the order of the commands.
static void draw_buttons()
{
    for (int i = 0; i < PUZZLE_COMMAND_COUNT; i++) {
        ScreenRect b = puzzle_button_rect(i);
        int active = (i == COMMAND_PICTURE && puzzle.show_picture) || (i == COMMAND_EDGES && puzzle.edges_only);
        bool hover = rect_contains(b, puzzle.pointer_x, puzzle.pointer_y);
        fill_rect(b.x - BUTTON_FRAME, b.y - BUTTON_FRAME, b.width + 2 * BUTTON_FRAME, b.height + 2 * BUTTON_FRAME,
                  rgba(230, 190, 100, 230));
        fill_rect(b.x, b.y, b.width, b.height,
                  active ? rgba(150, 60, 40, 240) : hover ? rgba(50, 70, 90, 240) : rgba(20, 30, 44, 230));
        draw_message_fit(16 + i, b.x + b.width / 2, b.y + 9, STYLE_NORMAL, ALIGN_CENTRE,
                         active ? rgba(255, 226, 120, 255) : rgba(255, 255, 255, 255), 134);
    }
}

static void draw_completion_panel(int t)
{
    char time_text[32];
    draw_band(526, puzzle.name_state == NAME_STATE_TYPING ? 166 : 150);
    draw_message(23, 500, 538, STYLE_LARGE, ALIGN_CENTRE, rgba(255, 226, 120, 255));
    format_time(puzzle.final_time, time_text, sizeof time_text);
    draw_message(24, 500, 592, STYLE_NORMAL, ALIGN_CENTRE, rgba(255, 255, 255, 255), time_text);
    // The prompt blinks, 30 ticks hidden and 30 shown, and gives way once the name state changes.
    if (puzzle.name_state == NAME_STATE_NONE && (t / 30) % 2 == 1)
        draw_message(26, 500, 650, STYLE_NORMAL, ALIGN_CENTRE, rgba(255, 242, 215, 255));
}

static void draw_confetti()
{
    for (int i = 0; i < CONFETTI_SLOTS; i++) {
        const Confetti *c = &puzzle.confetti[i];
        if (c->life <= 0)
            continue;
        // The cosine of the flutter angle narrows and widens the scrap, from 1.5 to 6.5 pixels
        // either side, as if it were turning in the air.
        float w = fabsf(cosf(c->phase)) * 5 + 1.5f;
        // The table's colours have alpha 0, so the alpha can simply be or-ed in. It fades over the
        // last ticks, 232 at life 29 down to 8 at life 1.
        uint32_t colour = CONFETTI_COLOURS[c->colour % 5] | (uint32_t)(c->life >= 30 ? 255 : c->life * 8) << 24;
        draw_line(colour, c->x - w, c->y, c->x + w, c->y + 1, 4);
    }
}

// ============================================================================ the screen

void puzzle_draw()
{
    int t = puzzle.timer;
    // The timer restarts at 0 on completion and from then on drives the celebration, so the clock
    // must show the saved time.
    int shown_time = puzzle.finished ? puzzle.final_time : puzzle.timer;

    draw_board();
    if (puzzle.show_picture && !puzzle.finished) {
        SDL_FRect board = {200, 104, 600, 400};
        copy_texture(puzzle.picture, &board, 70);
    }
    // During play Vok is drawn before the pieces, so one lying in his corner covers him. Once
    // finished he is drawn after the panel instead, in front of everything but the confetti.
    if (!puzzle.finished)
        puzzle_draw_mascot();
    draw_pieces(t);
    if (puzzle.finished)
        draw_finished_picture(t);
    draw_top_bar(shown_time);
    if (!puzzle.finished)
        draw_buttons();
    if (puzzle.finished && t >= 31)
        draw_completion_panel(t);
    if (puzzle.finished)
        puzzle_draw_mascot();
    draw_confetti();
}
