// message_layout.cpp -- drawing whole messages from the current language's text atlas

#include "text/message_layout.h"

#include <SDL.h>

#include <cstdlib>

#include "gfx/draw.h"
#include "gfx/images.h"
#include "text/glyphs.h"
#include "text/language.h"
#include "text/text_local.h"
#include "text/text_tables.h"

constexpr float LARGE_RUN_SCALE = 17.0f / 9.0f;  // a normal run enlarged to the large line
constexpr int LINE_HEIGHT[2] = {18, 34};        // normal, large; for centring a shrunk line
constexpr int MAX_ARGUMENTS = 4;
constexpr int DEFAULT_MAX_WIDTH = 968;

// The list of message n in a language: the large one when asked for and present. Null
// when the tables have no usable list (message 0's normal style, a damaged table).
static const int16_t *message_list(const LanguageText *text, int n, int style, int *has_large)
{
    *has_large = 0;
    if (!text || (unsigned)n >= (unsigned)MESSAGE_COUNT)
        return nullptr;
    uint16_t offset = text->variants[2 * n];
    if (style && text->variants[2 * n + 1] != NO_VARIANT) {
        offset = text->variants[2 * n + 1];
        *has_large = 1;
    }
    if (offset == NO_VARIANT || offset >= text->list_size)
        return nullptr;
    return text->lists + offset;
}

// Number of list entries that may be read from `list` (up to its end or 16).
static int list_room(const LanguageText *text, const int16_t *list)
{
    int room = (int)(text->lists + text->list_size - list);
    return room < RUN_LIST_LENGTH ? room : RUN_LIST_LENGTH;
}

static int list_highest_slot(const LanguageText *text, const int16_t *list)
{
    int highest = 0;
    if (!list)
        return 0;
    int room = list_room(text, list);
    for (int i = 0; i < room && list[i]; i++)
        if (-list[i] > highest)
            highest = -list[i];
    return highest;
}

int message_argument_count(int n, int style)
{
    int has_large;
    const LanguageText *own = language_text[current_language()];
    const LanguageText *danish = language_text[LANGUAGE_DANISH];
    int count = list_highest_slot(own, message_list(own, n, style, &has_large));
    int reference = list_highest_slot(danish, message_list(danish, n, 0, &has_large));
    if (reference > count)
        count = reference;
    return count < MAX_ARGUMENTS ? count : MAX_ARGUMENTS;
}

void layout_message(MessageLayout *out, int n, int style, const char *const *arguments, int count)
{
    out->count = 0;
    out->width = 0;
    out->run_scale = 1;
    const LanguageText *text = language_text[current_language()];
    int has_large;
    const int16_t *list = message_list(text, n, style, &has_large);
    if (style && !has_large)
        out->run_scale = LARGE_RUN_SCALE;
    if (!list)
        return;
    int room = list_room(text, list);
    for (int i = 0; i < room && list[i]; i++) {
        LayoutItem item = {-1, nullptr, -1, 0};
        int e = list[i];
        if (e > 0) {
            if (e - 1 >= text->run_count)
                continue;  // a list that points past the runs draws nothing there
            item.run = e - 1;
            item.width = (text->runs[e - 1].width - 16) * 0.5f * out->run_scale;
        } else {
            int a = -e - 1;
            const char *argument = a < count && arguments[a] ? arguments[a] : "";
            long referenced = argument[0] == 1 ? strtol(argument + 1, nullptr, 10) : -1;
            if (argument[0] == 1 && (referenced < 0 || referenced >= MESSAGE_COUNT))
                argument = "";  // a reference to no message is laid out as an empty text
            if (argument[0] == 1) {
                item.message = (int)referenced;
                MessageLayout inner;
                layout_message(&inner, item.message, style, nullptr, 0);
                item.width = inner.width;
            } else {
                item.glyph_text = argument;
                item.width = (float)(text_width(argument, style) - (style ? 6 : 4));
            }
        }
        out->items[out->count++] = item;
        out->width += item.width;
    }
}

static void draw_layout(int n, int style, uint32_t colour, const char *const *arguments, int count, float x,
                        float y, float s)
{
    MessageLayout layout;
    layout_message(&layout, n, style, arguments, count);
    if (!layout.count)
        return;
    const LanguageText *text = language_text[current_language()];
    SDL_Texture *atlas = language_atlas_texture();
    bool renderer = shared_renderer() != nullptr;
    int rtl = language_is_rtl(current_language());
    float pen = rtl ? x + layout.width * s : x;
    float baseline = y + GLYPH_BASELINE[style ? 1 : 0] * s;
    float k = 0.5f * layout.run_scale * s;
    for (int i = 0; i < layout.count; i++) {
        const LayoutItem &item = layout.items[i];
        float w = item.width * s;
        float left = rtl ? pen - w : pen;
        if (item.run >= 0) {
            if (atlas && renderer) {
                const RunRect &r = text->runs[item.run];
                SDL_Rect from = {r.x, r.y, r.width, r.height};
                SDL_FRect to = {left - 8 * k, baseline - r.baseline * k, r.width * k, r.height * k};
                draw_texture(atlas, &from, to, colour);
            }
        } else if (item.message >= 0) {
            draw_layout(item.message, style, colour, nullptr, 0, left, y, s);
        } else {
            draw_text(item.glyph_text, style, 0, colour, left - (style ? 4 : 3) * s, y, s);
        }
        pen = rtl ? pen - w : pen + w;
    }
}

// The left edge of a line `width` wide drawn at x with the alignment.
static float aligned_left(int x, int align, float width)
{
    if (align == ALIGN_RIGHT)
        return (float)x - width;
    if (align == ALIGN_CENTRE)
        return (float)x - width / 2;
    return (float)x;
}

// The scale that draws a line `width` wide at `scale`, shrunk to max_width (when above 0) if
// it would be wider; *drawn receives the drawn width. A shrunk line is exactly max_width wide,
// which width * (max_width / width) can round to just below.
static float fit_scale(float width, float scale, int max_width, int *drawn)
{
    if (max_width > 0 && scale * width > max_width) {
        *drawn = max_width;
        return max_width / width;
    }
    *drawn = (int)(width * scale);
    return scale;
}

// Draws with the message's own argument count taken from the caller's four slots.
static int message_draw(int n, int x, int y, int style, int align, uint32_t colour, int max_width,
                        const char *const *slots)
{
    if ((unsigned)n >= (unsigned)MESSAGE_COUNT)
        return 0;
    language_atlas_texture();
    int count = message_argument_count(n, style);
    MessageLayout layout;
    layout_message(&layout, n, style, slots, count);
    int drawn;
    float s = fit_scale(layout.width, 1, max_width, &drawn);
    float left = aligned_left(x, align, layout.width * s);
    float top = y + (1 - s) * LINE_HEIGHT[style ? 1 : 0] * 0.5f;
    draw_layout(n, style, colour, slots, count, left, top, s);
    return drawn;
}

int draw_message_fit(int n, int x, int y, int style, int align, uint32_t colour, int max_width, const char *arg1,
                     const char *arg2, const char *arg3, const char *arg4)
{
    const char *slots[MAX_ARGUMENTS] = {arg1, arg2, arg3, arg4};
    return message_draw(n, x, y, style, align, colour, max_width, slots);
}

int draw_message(int n, int x, int y, int style, int align, uint32_t colour, const char *arg1, const char *arg2,
                 const char *arg3, const char *arg4)
{
    const char *slots[MAX_ARGUMENTS] = {arg1, arg2, arg3, arg4};
    return message_draw(n, x, y, style, align, colour, DEFAULT_MAX_WIDTH, slots);
}

int draw_message_scaled(int n, int x, int y, int align, uint32_t colour, int max_width, float scale)
{
    if ((unsigned)n >= (unsigned)MESSAGE_COUNT)
        return 0;
    language_atlas_texture();
    MessageLayout layout;
    layout_message(&layout, n, 0, nullptr, 0);
    int drawn;
    float s = fit_scale(layout.width, scale, max_width, &drawn);
    float left = aligned_left(x, align, layout.width * s);
    draw_layout(n, 0, colour, nullptr, 0, left, (float)y, s);
    return drawn;
}
