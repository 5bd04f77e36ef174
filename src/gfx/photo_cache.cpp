// photo_cache.cpp -- the textures of the three most recently shown place photos

#include "gfx/photo_cache.h"

int photo_cache_lookup(int) { return 0; }
SDL_Texture *photo_texture(int) { return nullptr; }
SDL_Texture *photo_thumbnail(int) { return nullptr; }
