// gfx_local.h -- state shared between the files of the graphics module

#pragma once

// Counts the calls of init_images. Textures made before the count changed belonged to an
// earlier renderer (a test that built a fresh screen) and are gone with it, so a holder of
// textures compares this with the count it saw when it made them and forgets them if stale.
int image_generation();
