// frame.h -- frames recorded as lists of renderer calls and drawn only where they changed
//
// Between frame_begin and frame_show the drawing primitives (draw.h, and the text drawn with
// them) note what they would draw instead of drawing it. frame_show compares the list with
// the one on the screen and draws nothing when they are equal, the changed rectangles when
// the screen keeps its pixels between frames, or everything. A rectangle is drawn again from
// the cleared screen up with every command that reaches into it, in order, so its pixels
// come out as a drawing of the whole list would make them. Outside a recorded frame the
// primitives draw at once.

#pragma once

#include "core/screen.h"

struct SDL_Renderer;

enum FrameStart {
    FRAME_CLEARED = 0,  // the frame begins with the screen cleared to opaque black
    FRAME_OVER = 1,     // the frame is drawn over whatever the screen shows (drawn whole)
};

// Starts recording a frame. Every texture a recorded frame draws must live until frame_show.
void frame_begin(int start);

// Ends the recording and brings the screen up to date. Returns true when it drew (the caller
// presents then), false when the frame is the one on the screen already. May present by
// itself once after the screen changed, to learn whether it keeps its pixels after a present.
bool frame_show();

// Shows what the last frame_show drew (call it when that returned true): the whole frame,
// by SDL_RenderPresent.
void frame_present(SDL_Renderer *renderer);

enum FrameLoss {
    FRAME_LOST_PIXELS = 1,   // the screen's pixels are gone (exposed, resized): draw it whole
    FRAME_LOST_TARGETS = 2,  // the renderer lost its render targets, or the device was reset
};

// Makes the next frame_show draw the whole frame; `loss` is a mask of FrameLoss.
void frame_invalidate(int loss);

// The rectangles the last frame_show that drew has drawn, at most `max` of them into `out`;
// returns how many there were. A frame drawn whole is one rectangle, the logical screen.
// For tests and benchmarks.
int frame_last_drawn(ScreenRect *out, int max);
