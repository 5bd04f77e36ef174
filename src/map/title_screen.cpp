// title_screen.cpp -- the title screen with its photo slideshow
//
// Stateless: every animation follows the frame it is given, and every text is looked up in
// the current language each frame, so a language change shows at once.

#include "map/title_screen.h"

#include <SDL.h>

#include "core/places.h"
#include "core/screen.h"
#include "gfx/draw.h"
#include "gfx/images.h"
#include "gfx/photo_cache.h"
#include "map/map.h"
#include "text/glyphs.h"
#include "text/language.h"
#include "text/message_layout.h"

static const int SLIDE_TICKS = 420;  // each photo is shown 7 s
static const int FADE_START = 360;   // the last second fades into the next photo
static const int NEXT_PHOTO_AHEAD = 120;  // ticks before the fade that the next photo starts decoding

// The photo enlarged to the screen's height (1104 x 736), its sides cut off evenly.
static const int SLIDE_WIDTH = PHOTO_WIDTH * SCREEN_HEIGHT / PHOTO_HEIGHT;

static void slideshow(int f)
{
    int p = (f / SLIDE_TICKS) % PLACE_COUNT;
    int t = f % SLIDE_TICKS;
    SDL_FRect dst = {(float)((SCREEN_WIDTH - SLIDE_WIDTH) / 2), 0, (float)SLIDE_WIDTH, (float)SCREEN_HEIGHT};
    if (t >= FADE_START - NEXT_PHOTO_AHEAD)
        photo_cache_prefetch(p + 1);  // so that the fade's first frame does not decode it
    draw_texture(photo_texture(p), nullptr, dst, 0xffffffffu);
    if (t > FADE_START)
        draw_texture(photo_texture(p + 1), nullptr, dst, 0x00ffffffu | (uint32_t)(((t - FADE_START) * 255) / 60) << 24);
}

// Draws the title and subtitle; returns the band position of the Russian-locale banner.
static int title_block()
{
    if (current_language() == LANGUAGE_DANISH) {
        draw_title_logo(500, 12, 210);
        return 222;
    }
    int w = draw_title_image(-2000, 0, 92);
    int h = 92;
    if (w >= 741) {
        h = 68080 / w;
        w = 740;
    }
    int x0 = (844 - w) / 2;
    draw_mascot_picture(x0 + 75, 18, 168);
    draw_title_image(x0 + 156, 92 - h / 2, h);
    draw_message_scaled(2, x0 + 156 + w / 2, 140, ALIGN_CENTRE, 0xffa0dcf0, w + 60, 1.35f);
    return 190;
}

void title_screen_prefetch(int frame)
{
    unsigned title = current_language() == LANGUAGE_DANISH ? PICTURE_TITLE_LOGO : PICTURE_MASCOT;
    prefetch_pictures(PICTURE_SPRITES | title);
    prefetch_glyphs(STYLE_NORMAL);
    prefetch_language_pictures();
    photo_cache_prefetch((frame / SLIDE_TICKS) % PLACE_COUNT);
}

void draw_title_screen(int frame)
{
    slideshow(frame);
    for (int i = 0; i < 26; i++)
        fill_rect(0, 8 * i, SCREEN_WIDTH, 8, (uint32_t)(190 - 7 * i) << 24 | 0x1e140au);
    int b = title_block();
    if (russian_locale()) {
        fill_rect(370, b, 260, 15, 0xf0b75700);
        fill_rect(370, b + 15, 260, 15, 0xf000d7ff);
        draw_message(1, 500, b + 3, STYLE_NORMAL, ALIGN_CENTRE, 0xffffffff);
    }
    draw_band(290, 290);
    draw_message_fit(4, 500, 320, STYLE_NORMAL, ALIGN_CENTRE, 0xff78deff, 940);
    draw_message_fit(5, 500, 380, STYLE_NORMAL, ALIGN_CENTRE, 0xffc8ecff, 940);
    draw_message_fit(6, 500, 414, STYLE_NORMAL, ALIGN_CENTRE, 0xffc8ecff, 940);
    draw_message_fit(7, 500, 448, STYLE_NORMAL, ALIGN_CENTRE, 0xffc8ecff, 940);
    draw_message(8, 500, 500, STYLE_NORMAL, ALIGN_CENTRE, 0xffafbeff, message_ref_text(3));
    draw_message(11, 500, 536, STYLE_NORMAL, ALIGN_CENTRE, 0xff78deff, number_text(count_places_done()),
                 number_text(PLACE_COUNT));
    draw_band(600, 64);
    if ((frame / 30) % 2)
        draw_message(9, 500, 608, STYLE_LARGE, ALIGN_CENTRE, 0xff78deff);
    draw_sprite(2 + (frame / 12) % 2, 0, 255, 80, 618, 110);
    draw_sprite(2 + (frame / 12 + 1) % 2, 1, 255, 920, 618, 110);
    fill_rect(0, 702, SCREEN_WIDTH, 34, 0xaa1e140a);
    draw_message_fit(10, 500, 708, STYLE_NORMAL, ALIGN_CENTRE, 0xffc8d2e1, 960);
}
