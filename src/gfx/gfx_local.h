// gfx_local.h -- what the files of the graphics module share: how the sprite sheet is cut
// into textures
//
// Only src/gfx/*.cpp (and their tests) include this.

#pragma once

// The soft white glow dot, sprite 11 of the sheet: a 64 x 64 cell whose top-left corner is
// at (384, 768). draw_glow copies it from a texture of its own (the whole sheet a second time
// would be 9 MB for these 16 kB).
constexpr int GLOW_DOT_X = 384;
constexpr int GLOW_DOT_Y = 768;
constexpr int GLOW_DOT_SIZE = 64;

// The sheet's two upper rows of cells (pixel rows 0..767) are one texture; of its third row,
// which holds only the mid-jump cell and the glow dot, the 448 x 384 pixels at (0, 768) are
// another, so the empty rest of that row takes no texture memory. The mid-jump cell is a part
// of that texture, never all of it, as every cell is of the whole sheet: SDL's software
// renderer copies a whole texture mirrored and unscaled by a path that rounds its blending
// otherwise, one level off.
constexpr int SHEET_UPPER_HEIGHT = 768;
constexpr int SHEET_LOWER_WIDTH = 448;
constexpr int SHEET_LOWER_HEIGHT = 384;
