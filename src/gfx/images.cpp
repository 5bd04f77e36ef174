// images.cpp -- the embedded pictures as textures, photo decoding and the shared renderer

#include "gfx/images.h"

#include <SDL.h>

static SDL_Renderer *renderer;

void init_images(SDL_Renderer *r) { renderer = r; }
SDL_Renderer *shared_renderer() { return renderer; }
SDL_Texture *texture_from_image(const unsigned char *, uint32_t) { return nullptr; }
SDL_Texture *texture_from_pixels(const unsigned char *, int, int) { return nullptr; }
unsigned char *decode_photo(int) { return nullptr; }
SDL_Texture *map_texture() { return nullptr; }
SDL_Texture *sprite_sheet_texture() { return nullptr; }
SDL_Texture *glow_sheet_texture() { return nullptr; }
SDL_Texture *title_logo_texture() { return nullptr; }
SDL_Texture *mascot_picture_texture() { return nullptr; }
SDL_Texture *glyph_atlas_texture(int) { return nullptr; }
SDL_Texture *white_texture() { return nullptr; }
