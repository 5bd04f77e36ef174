// message_layout.h -- drawing whole messages from the current language's text atlas
//
// Arguments replace the message's placeholders in slot order: a UTF-8 text drawn with the
// glyph font, or a message reference from message_ref_text. A missing (null) argument is
// drawn as nothing. y is the top of the text line; style and align are a TextStyle and a
// TextAlign of glyphs.h.

#pragma once

#include <cstdint>

#include "text/glyphs.h"

// Draws message n (0..MESSAGE_COUNT - 1); max_width 0 or less means no limit. Returns the drawn width,
// or 0 with nothing drawn for any other n.
int draw_message_fit(int n, int x, int y, int style, int align, uint32_t colour, int max_width,
                     const char *arg1 = nullptr, const char *arg2 = nullptr,
                     const char *arg3 = nullptr, const char *arg4 = nullptr);

// draw_message_fit with a maximum width of 968.
int draw_message(int n, int x, int y, int style, int align, uint32_t colour,
                 const char *arg1 = nullptr, const char *arg2 = nullptr,
                 const char *arg3 = nullptr, const char *arg4 = nullptr);

// Message n in the normal style without arguments at `scale`, shrunk further to max_width.
int draw_message_scaled(int n, int x, int y, int align, uint32_t colour, int max_width, float scale);
