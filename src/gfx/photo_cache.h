// photo_cache.h -- the textures of the three most recently shown place photos

#pragma once

struct SDL_Texture;

// Returns the slot (0..2) that holds `place` (any integer; reduced to 0..99),
// decoding the photo and making its textures on a miss. The least recently
// looked-up slot is replaced; ties go to the lower slot.
int photo_cache_lookup(int place);

// The slot's textures stay valid until the slot is given to another place:
// use them within the frame and never destroy them. Both are null when the
// photo could not be decoded.
SDL_Texture *photo_texture(int place);    // 960 x 640
SDL_Texture *photo_thumbnail(int place);  // 60 x 40, alpha 255

// Starts decoding the photo of `place` (any integer) on a worker unless a slot holds it
// already, so that the lookup that later misses on it takes the decoded pixels instead of
// decoding them itself. Main thread only.
void photo_cache_prefetch(int place);

// Lets the slots' 960 x 640 photo textures go, but that of `keep` (any integer; -1 for
// none), keeping every place, thumbnail and turn: for a screen that shows thumbnails only
// (the puzzle's backdrop). photo_texture makes a slot's photo again, decoding it, when it is
// next asked for.
void photo_cache_release_photos(int keep);

// While `place` is pinned (any integer; -1 pins none), no miss is given its slot, so the
// textures of that slot stay valid past the frame: the puzzle draws the photo of its place
// for as long as it is played.
void photo_cache_pin(int place);

// photo_texture for a caller that holds the place's decoded photo (960 x 640 RGBA, kept by
// the caller): a miss, or a photo let go, is made from these pixels instead of a decode.
SDL_Texture *photo_texture_from_pixels(int place, const unsigned char *pixels);
