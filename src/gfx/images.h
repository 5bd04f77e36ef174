// images.h -- the embedded pictures as textures, photo decoding and the shared renderer
//
// Pictures are decoded ahead of need on worker threads (prefetch_pictures, prefetch_photo,
// prefetch_image), and each start-up texture is made on the main thread the first time it is
// asked for, from the finished decode, waiting for it when it is not finished yet. So a frame
// never shows anything but the picture, however far the workers have got.

#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

// Stores the renderer through which all drawing goes and makes the white texture; the other
// start-up textures (the sprite sheet's, title logo, mascot picture, both glyph atlases)
// are made on first use. Call exactly once, right after the renderer exists and before
// anything is drawn. (Tests that build a fresh screen call it again: the textures of the
// earlier renderer, which went with it, are forgotten, and the photo cache starts empty.)
void init_images(SDL_Renderer *renderer);

// The renderer given to init_images; null before it.
SDL_Renderer *shared_renderer();

// Counts the calls of init_images (0 before the first). Textures made before the count
// changed belonged to an earlier renderer and went with it, so a module that keeps textures
// (the photo cache, the map's marker thumbnails, the language's atlas and title image)
// notes the count when it makes them and forgets them, never destroying them, once it differs.
int image_generation();

// A number for the texture's content: different for every texture texture_from_pixels has
// made in this run (texture_from_image makes its textures there), 0 for null or a texture
// made another way. Textures never change after they are made, so equal numbers mean equal
// pixels, even when a texture is made again at the address of a destroyed one.
uint32_t texture_serial(SDL_Texture *texture);

// Decodes an embedded PNG or JPEG into a new static ABGR8888 texture with alpha blending,
// taking the pixels of a prefetch_image of the same bytes when there is one (waiting for it
// to finish). On a decode failure logs one line and returns null. The caller owns the texture.
SDL_Texture *texture_from_image(const unsigned char *bytes, uint32_t length);

// A new static ABGR8888 texture from 8-bit RGBA pixels (pitch 4 * width), alpha blending.
// The caller keeps the pixels and owns the texture.
SDL_Texture *texture_from_pixels(const unsigned char *pixels, int width, int height);

// A new static ABGR8888 texture with alpha blending, width x height, to be filled with
// texture_put_part before it is first drawn (what is not filled is never to be drawn). Its
// texture_serial is new, like that of texture_from_pixels.
SDL_Texture *texture_for_parts(int width, int height);

// Puts a picture of width x height RGBA texels into the texture at (x, y), both multiples of
// 8, together with the ring of one texel around it: `ringed` holds (width + 2) x (height + 2)
// texels, the ring included, pitch 4 * (width + 2); the ring's texels outside the texture are
// left out. Pictures put side by side must lie 2 texels apart or more, so that rings never
// meet. A copy of just the picture's texels then looks as a copy of a texture of its own:
// a filtering renderer reads the ring at the picture's edges where it would repeat the edge.
void texture_put_part(SDL_Texture *texture, int x, int y, int width, int height, const unsigned char *ringed);

// Destroys a texture of texture_for_parts or texture_from_pixels together with what was
// noted of its pixels for drawing only where frames change. Null does nothing.
void texture_destroy(SDL_Texture *texture);

// The photograph of `place` (any integer, reduced to 0..99) as a new malloc'd buffer of
// PHOTO_WIDTH x PHOTO_HEIGHT (960 x 640) RGBA pixels, or null when it does not decode or has
// another size (not logged). Takes the pixels of a prefetch_photo of the place when there is
// one, waiting for it to finish. The caller frees it.
unsigned char *decode_photo(int place);

// The map texture, made on the first call; null while the map image does not decode.
SDL_Texture *map_texture();

// The start-up textures, each made on its first call; null before init_images or after a
// decode failure (logged once).
SDL_Texture *sprite_sheet_texture();        // the sheet's two upper rows of cells, 2048 x 768
SDL_Texture *sprite_sheet_lower_texture();  // its third row's left 448 x 384, the mid-jump cell
SDL_Texture *glow_texture();                // its 64 x 64 glow dot alone, additive
SDL_Texture *title_logo_texture();
SDL_Texture *mascot_picture_texture();

// The glyph atlas of a style (0 small, otherwise large) as a texture holding at least its top
// `rows` pixel rows: the first call makes it just as tall as asked (the atlas's lower rows
// hold scripts that are seldom drawn), and a later call that asks for more rows makes it
// again, whole, from a fresh decode. Null before init_images or when it does not decode
// (logged once).
SDL_Texture *glyph_atlas_texture(int style, int rows = 1 << 30);
SDL_Texture *white_texture();

// ---- decoding ahead of need, on the worker threads
//
// Each starts decoding on a worker and returns at once; asking again for a picture that is
// already on its way does nothing. The pixels wait, decoded, until the texture (or
// decode_photo) asks for them. Call from the main thread only, at any time (also before
// init_images). The bytes must stay as they are while their decode may run (the game's own
// are embedded, so they always do). When every decode slot is taken, the finished decode
// that has waited longest is let go; when all are still running, the request is dropped, and
// the picture is decoded where it is needed, as if never asked for.

enum StartupPicture {  // bits for prefetch_pictures
    PICTURE_SPRITES = 1 << 0,  // the sprite sheet and with it the glow dot
    PICTURE_TITLE_LOGO = 1 << 1,
    PICTURE_MASCOT = 1 << 2,
    PICTURE_MAP = 1 << 5,
};
void prefetch_pictures(unsigned pictures);  // StartupPicture bits; pictures already made are skipped
// A glyph atlas (0 small, otherwise large), of which only the top `rows` pixel rows are kept.
void prefetch_glyph_atlas(int style, int rows);
void prefetch_image(const unsigned char *bytes, uint32_t length);  // for texture_from_image
// A few photos at most wait decoded at a time; asking for another one lets the oldest go.
void prefetch_photo(int place);

// How often the main thread had to wait for a decode still running on a worker, and for how
// many milliseconds in all, since the start of the run (figures for the benchmarks).
void image_wait_totals(int *waits, double *milliseconds);
