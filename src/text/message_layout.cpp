// message_layout.cpp -- drawing whole messages from the current language's text atlas

#include "text/message_layout.h"

int draw_message_fit(int, int, int, int, int, uint32_t, int, const char *, const char *, const char *,
                     const char *)
{
    return 0;
}
int draw_message(int n, int x, int y, int style, int align, uint32_t colour, const char *a1, const char *a2,
                 const char *a3, const char *a4)
{
    return draw_message_fit(n, x, y, style, align, colour, 968, a1, a2, a3, a4);
}
int draw_message_scaled(int, int, int, int, uint32_t, int, float) { return 0; }
