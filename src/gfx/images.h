// images.h -- the embedded pictures as textures, photo decoding and the shared renderer

#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

// Stores the renderer through which all drawing goes and makes the start-up textures
// (sprite sheet, glow sheet, title logo, mascot picture, both glyph atlases, white texture).
// Call exactly once, right after the renderer exists and before anything is drawn. (Tests
// that build a fresh screen call it again: the textures of the earlier renderer, which went
// with it, are forgotten, and the photo cache starts empty.)
void init_images(SDL_Renderer *renderer);

// The renderer given to init_images; null before it.
SDL_Renderer *shared_renderer();

// Counts the calls of init_images (0 before the first). Textures made before the count
// changed belonged to an earlier renderer and went with it, so a module that keeps textures
// (the photo cache, the map's marker thumbnails, the language's atlas and title image)
// notes the count when it makes them and forgets them, never destroying them, once it differs.
int image_generation();

// Decodes an embedded PNG or JPEG into a new static ABGR8888 texture with alpha blending.
// On a decode failure logs one line and returns null. The caller owns the texture.
SDL_Texture *texture_from_image(const unsigned char *bytes, uint32_t length);

// A new static ABGR8888 texture from 8-bit RGBA pixels (pitch 4 * width), alpha blending.
// The caller keeps the pixels and owns the texture.
SDL_Texture *texture_from_pixels(const unsigned char *pixels, int width, int height);

// The photograph of `place` (any integer, reduced to 0..99) as a new malloc'd buffer of
// PHOTO_WIDTH x PHOTO_HEIGHT (960 x 640) RGBA pixels, or null when it does not decode or has another size (not logged).
// The caller frees it.
unsigned char *decode_photo(int place);

// The map texture, made on the first call; null while the map image does not decode.
SDL_Texture *map_texture();

// The start-up textures; null before init_images or after a decode failure.
SDL_Texture *sprite_sheet_texture();
SDL_Texture *glow_sheet_texture();
SDL_Texture *title_logo_texture();
SDL_Texture *mascot_picture_texture();
SDL_Texture *glyph_atlas_texture(int style);  // 0 small, otherwise large
SDL_Texture *white_texture();
