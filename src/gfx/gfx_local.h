// gfx_local.h -- what the files of the graphics module share: where the glow dot lies on the
// sprite sheet
//
// Only src/gfx/*.cpp (and their tests) include this.

#pragma once

// The soft white glow dot, sprite 11 of the sheet: a 64 x 64 cell whose top-left corner is
// at (384, 768). draw_glow copies it from a texture of its own (the whole sheet a second time
// would be 9 MB for these 16 kB).
constexpr int GLOW_DOT_X = 384;
constexpr int GLOW_DOT_Y = 768;
constexpr int GLOW_DOT_SIZE = 64;
