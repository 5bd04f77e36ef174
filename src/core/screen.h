// screen.h -- the logical drawing area, the photographs' size and pointer events
//
// Every screen draws into the same logical area whatever the window's size, and the map
// picture fills it exactly, so map points and mouse positions are logical pixels too.

#pragma once

constexpr int SCREEN_WIDTH = 1000;  // logical pixels, origin top left, y downwards
constexpr int SCREEN_HEIGHT = 736;

constexpr int PHOTO_WIDTH = 960;  // every place photograph, in pixels
constexpr int PHOTO_HEIGHT = 640;

// What the mouse did, as the map and the puzzle are told of it.
enum PointerKind {
    POINTER_MOTION = 0,
    POINTER_PRESS = 1,    // left button down
    POINTER_RELEASE = 2,  // left button up
};

// A rectangle of the logical area; a point is inside when x <= px < x + width and likewise
// for y, so the same rectangle serves the clicks and the drawing of a button.
struct ScreenRect {
    int x, y, width, height;
};

inline bool rect_contains(const ScreenRect &r, int px, int py)
{
    return px >= r.x && px < r.x + r.width && py >= r.y && py < r.y + r.height;
}
