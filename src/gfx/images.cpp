// images.cpp -- the embedded pictures as textures, photo decoding and the shared renderer

#include "gfx/images.h"

#include <SDL.h>
#include <stb_image.h>

#include <cstdlib>
#include <cstring>

#include "assets/embedded.h"
#include "core/places.h"
#include "core/screen.h"

static struct {
    SDL_Renderer *renderer;
    int generation;  // calls of init_images so far
    SDL_Texture *sprites;  // alpha blend
    SDL_Texture *glow;     // the same sheet decoded again, additive
    SDL_Texture *title_logo;
    SDL_Texture *mascot;
    SDL_Texture *glyphs[2];  // small, large
    SDL_Texture *white;      // 2 x 2 opaque white, for thick lines
    SDL_Texture *map;        // made on the first map_texture call
} images;

static SDL_Texture *texture_from_asset(int index)
{
    return texture_from_image(asset_image[index].data, asset_image[index].size);
}

void init_images(SDL_Renderer *renderer)
{
    // A second call only happens in tests, after the earlier renderer was destroyed together
    // with every texture it had; the old handles are forgotten, never destroyed.
    int generation = images.generation + 1;
    images = {};
    images.renderer = renderer;
    images.generation = generation;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // linear filtering for every texture below
    images.sprites = texture_from_asset(ASSET_IMAGE_SPRITES);
    images.glow = texture_from_asset(ASSET_IMAGE_SPRITES);
    if (images.glow)
        SDL_SetTextureBlendMode(images.glow, SDL_BLENDMODE_ADD);
    images.title_logo = texture_from_asset(ASSET_IMAGE_TITLE_LOGO);
    images.mascot = texture_from_asset(ASSET_IMAGE_MASCOT);
    images.glyphs[0] = texture_from_asset(ASSET_IMAGE_GLYPHS_SMALL);
    images.glyphs[1] = texture_from_asset(ASSET_IMAGE_GLYPHS_LARGE);
    static const unsigned char white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                            255, 255, 255, 255, 255, 255, 255, 255};
    images.white = texture_from_pixels(white, 2, 2);
}

int image_generation() { return images.generation; }

SDL_Renderer *shared_renderer() { return images.renderer; }

SDL_Texture *texture_from_image(const unsigned char *bytes, uint32_t length)
{
    static const unsigned char nothing[1] = {0};
    if (!bytes) {  // an asset missing at build time; the decoder still gives its reason
        bytes = nothing;
        length = 0;
    }
    if (length > INT32_MAX)
        length = INT32_MAX;
    int w, h, channels;
    unsigned char *pixels = stbi_load_from_memory(bytes, (int)length, &w, &h, &channels, 4);
    if (!pixels) {
        SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "Kunne ikke læse indlejret billede: %s",
                    stbi_failure_reason());
        return nullptr;
    }
    SDL_Texture *texture = texture_from_pixels(pixels, w, h);
    stbi_image_free(pixels);
    return texture;
}

SDL_Texture *texture_from_pixels(const unsigned char *pixels, int width, int height)
{
    SDL_Texture *texture = SDL_CreateTexture(images.renderer, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture)
        return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels, 4 * width);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

unsigned char *decode_photo(int place)
{
    int r = place % PLACE_COUNT;
    if (r < 0)
        r += PLACE_COUNT;
    if (r >= asset_photo_count || !asset_photo[r].data || asset_photo[r].size == 0 ||
        asset_photo[r].size > INT32_MAX)
        return nullptr;
    int w, h, channels;
    unsigned char *decoded =
        stbi_load_from_memory(asset_photo[r].data, (int)asset_photo[r].size, &w, &h, &channels, 4);
    if (!decoded)
        return nullptr;
    unsigned char *photo = nullptr;
    if (w == PHOTO_WIDTH && h == PHOTO_HEIGHT) {
        photo = (unsigned char *)malloc((size_t)PHOTO_WIDTH * PHOTO_HEIGHT * 4);
        if (photo)
            memcpy(photo, decoded, (size_t)PHOTO_WIDTH * PHOTO_HEIGHT * 4);
    }
    stbi_image_free(decoded);
    return photo;
}

SDL_Texture *map_texture()
{
    if (!images.map)
        images.map = texture_from_asset(ASSET_IMAGE_MAP);
    return images.map;
}

SDL_Texture *sprite_sheet_texture() { return images.sprites; }
SDL_Texture *glow_sheet_texture() { return images.glow; }
SDL_Texture *title_logo_texture() { return images.title_logo; }
SDL_Texture *mascot_picture_texture() { return images.mascot; }
SDL_Texture *glyph_atlas_texture(int style) { return images.glyphs[style ? 1 : 0]; }
SDL_Texture *white_texture() { return images.white; }
