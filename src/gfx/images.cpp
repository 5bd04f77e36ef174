// images.cpp -- the embedded pictures as textures, photo decoding and the shared renderer
//
// Decoding is the slow part of every picture (a PNG's inflate, a JPEG's transform), and it
// needs nothing of SDL, so it may run on the workers: a Decode is plain data, filled by the
// main thread, decoded by a worker and read back by the main thread after workers_wait.
// Textures are only ever made and uploaded here, on the main thread.

#include "gfx/images.h"

#include <SDL.h>
#include <stb_image.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "assets/embedded.h"
#include "core/places.h"
#include "core/screen.h"
#include "core/workers.h"
#include "gfx/gfx_local.h"

static_assert(PICTURE_SPRITES == 1 << ASSET_IMAGE_SPRITES && PICTURE_TITLE_LOGO == 1 << ASSET_IMAGE_TITLE_LOGO &&
                  PICTURE_MASCOT == 1 << ASSET_IMAGE_MASCOT && PICTURE_GLYPHS_SMALL == 1 << ASSET_IMAGE_GLYPHS_SMALL &&
                  PICTURE_GLYPHS_LARGE == 1 << ASSET_IMAGE_GLYPHS_LARGE && PICTURE_MAP == 1 << ASSET_IMAGE_MAP,
              "a StartupPicture bit is its embedded image's number");

constexpr int STARTUP_PICTURES = 6;  // ASSET_IMAGE_SPRITES .. ASSET_IMAGE_MAP
constexpr int DECODE_SLOTS = 16;
constexpr int PHOTOS_AHEAD = 3;  // photos that may wait decoded: the walk's, the next slide's, the hovered one

static struct {
    SDL_Renderer *renderer;
    int generation;                         // calls of init_images so far
    SDL_Texture *made[STARTUP_PICTURES];    // by ASSET_IMAGE_*; the map is tried again after a failure
    bool tried[STARTUP_PICTURES];           // made, or failed and logged
    SDL_Texture *glow;                      // the glow dot, additive; made with the sprite sheet
    SDL_Texture *white;                     // 2 x 2 opaque white, for thick lines
} images;

// ============================================================================ decoding

// One decode on its way or finished. The main thread owns every field but `job` while the
// slot is free or the job is done; while it runs, the worker writes pixels..failure.
struct Decode {
    WorkerJob job;
    const unsigned char *bytes;  // the encoded picture, an embedded asset (never freed)
    uint32_t length;
    unsigned char *pixels;       // RGBA from the decoder (malloc'd), null on failure
    int width, height;
    const char *failure;         // the decoder's reason when pixels is null
    bool busy;                   // the slot holds a decode nobody has taken yet
    bool photo;                  // a place photo (only PHOTOS_AHEAD of them at a time)
    bool abandoned;              // let go: freed once finished, never handed out
    unsigned asked;              // order of the requests, to let the oldest photo go first
};

static Decode decodes[DECODE_SLOTS];
static unsigned decode_requests;
static int wait_count;
static double wait_ms;

// On a worker: nothing but the decoder, whose failure reason is kept per thread.
static void decode_run(void *data)
{
    Decode *d = (Decode *)data;
    int channels;
    d->pixels = stbi_load_from_memory(d->bytes, (int)d->length, &d->width, &d->height, &channels, 4);
    d->failure = d->pixels ? nullptr : stbi_failure_reason();
}

// Frees what abandoned decodes left once they are finished; a running one stays as it is.
static void decode_reap()
{
    for (Decode &d : decodes)
        if (d.busy && d.abandoned && workers_done(&d.job)) {
            workers_wait(&d.job);
            stbi_image_free(d.pixels);
            d.busy = false;
        }
}

static Decode *decode_find(const unsigned char *bytes, uint32_t length)
{
    for (Decode &d : decodes)
        if (d.busy && !d.abandoned && d.bytes == bytes && d.length == length)
            return &d;
    return nullptr;
}

static void decode_start(const unsigned char *bytes, uint32_t length, bool photo)
{
    decode_reap();
    if (!bytes || length == 0 || length > INT32_MAX || decode_find(bytes, length))
        return;
    // A free slot, or else the one whose finished pixels have waited longest unclaimed.
    Decode *slot = nullptr, *stale = nullptr;
    for (Decode &d : decodes) {
        if (!d.busy) {
            slot = &d;
            break;
        }
        if (workers_done(&d.job) && (!stale || d.asked < stale->asked))
            stale = &d;
    }
    if (!slot && stale) {
        stale->abandoned = true;
        decode_reap();
        slot = stale;
    }
    if (!slot)
        return;
    slot->bytes = bytes;
    slot->length = length;
    slot->pixels = nullptr;
    slot->failure = nullptr;
    slot->busy = true;
    slot->photo = photo;
    slot->abandoned = false;
    slot->asked = ++decode_requests;
    slot->job.run = decode_run;
    slot->job.data = slot;
    workers_submit(&slot->job);
}

// The pixels of a prefetched decode of these bytes, waiting for it if it still runs; false
// when none was asked for (the caller decodes itself).
static bool decode_take(const unsigned char *bytes, uint32_t length, unsigned char **pixels, int *w, int *h,
                        const char **failure)
{
    Decode *d = decode_find(bytes, length);
    if (!d)
        return false;
    bool finished = workers_done(&d->job);
    auto start = std::chrono::steady_clock::now();
    workers_wait(&d->job);
    if (!finished) {
        wait_count++;
        wait_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    *pixels = d->pixels;
    *w = d->width;
    *h = d->height;
    *failure = d->failure;
    d->busy = false;
    return true;
}

// RGBA pixels of an embedded picture (prefetched or decoded now), or null with the reason.
static unsigned char *decode_image(const unsigned char *bytes, uint32_t length, int *w, int *h, const char **failure)
{
    static const unsigned char nothing[1] = {0};
    if (!bytes) {  // an asset missing at build time; the decoder still gives its reason
        bytes = nothing;
        length = 0;
    }
    if (length > INT32_MAX)
        length = INT32_MAX;
    unsigned char *pixels;
    if (decode_take(bytes, length, &pixels, w, h, failure))
        return pixels;
    int channels;
    pixels = stbi_load_from_memory(bytes, (int)length, w, h, &channels, 4);
    *failure = pixels ? nullptr : stbi_failure_reason();
    return pixels;
}

// Logs an undecodable embedded picture; null pixels come with the decoder's reason.
static void decode_log_failure(const char *failure)
{
    SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "Kunne ikke læse indlejret billede: %s", failure ? failure : "");
}

void prefetch_image(const unsigned char *bytes, uint32_t length) { decode_start(bytes, length, false); }

void prefetch_pictures(unsigned pictures)
{
    for (int i = 0; i < STARTUP_PICTURES && i < asset_image_count; i++)
        if ((pictures & (1u << i)) && !images.tried[i])
            decode_start(asset_image[i].data, asset_image[i].size, false);
}

static int photo_index(int place)
{
    int r = place % PLACE_COUNT;
    return r < 0 ? r + PLACE_COUNT : r;
}

void prefetch_photo(int place)
{
    int r = photo_index(place);
    if (r >= asset_photo_count)
        return;
    const AssetBytes &a = asset_photo[r];
    decode_reap();
    if (decode_find(a.data, a.size))
        return;
    int waiting = 0;
    Decode *oldest = nullptr;
    for (Decode &d : decodes)
        if (d.busy && d.photo && !d.abandoned) {
            waiting++;
            if (!oldest || d.asked < oldest->asked)
                oldest = &d;
        }
    if (waiting >= PHOTOS_AHEAD && oldest) {
        oldest->abandoned = true;
        decode_reap();
    }
    decode_start(a.data, a.size, true);
}

void image_wait_totals(int *waits, double *milliseconds)
{
    *waits = wait_count;
    *milliseconds = wait_ms;
}

// ============================================================================ textures

void init_images(SDL_Renderer *renderer)
{
    // A second call only happens in tests, after the earlier renderer was destroyed together
    // with every texture it had; the old handles are forgotten, never destroyed. Decodes on
    // their way are pixels, not textures, and stay good.
    int generation = images.generation + 1;
    images = {};
    images.renderer = renderer;
    images.generation = generation;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // linear filtering for every texture made from now on
    static const unsigned char white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                            255, 255, 255, 255, 255, 255, 255, 255};
    images.white = texture_from_pixels(white, 2, 2);
}

int image_generation() { return images.generation; }

SDL_Renderer *shared_renderer() { return images.renderer; }

SDL_Texture *texture_from_image(const unsigned char *bytes, uint32_t length)
{
    int w, h;
    const char *failure;
    unsigned char *pixels = decode_image(bytes, length, &w, &h, &failure);
    if (!pixels) {
        decode_log_failure(failure);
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
    int r = photo_index(place);
    if (r >= asset_photo_count || !asset_photo[r].data || asset_photo[r].size == 0 ||
        asset_photo[r].size > INT32_MAX)
        return nullptr;
    int w, h;
    const char *failure;
    unsigned char *photo = decode_image(asset_photo[r].data, asset_photo[r].size, &w, &h, &failure);
    // The decoder's buffer is malloc'd and exactly w * h * 4 bytes, so it is handed on as it is.
    if (photo && (w != PHOTO_WIDTH || h != PHOTO_HEIGHT)) {
        stbi_image_free(photo);
        photo = nullptr;
    }
    return photo;
}

// The glow dot copied out of the decoded sheet into a 64 x 64 texture of its own; the part of
// the dot a smaller sheet does not reach stays transparent.
static SDL_Texture *glow_from_sheet(const unsigned char *sheet, int w, int h)
{
    static unsigned char dot[GLOW_DOT_SIZE * GLOW_DOT_SIZE * 4];
    memset(dot, 0, sizeof dot);
    for (int y = 0; y < GLOW_DOT_SIZE && GLOW_DOT_Y + y < h; y++) {
        int n = w - GLOW_DOT_X < GLOW_DOT_SIZE ? w - GLOW_DOT_X : GLOW_DOT_SIZE;
        if (n > 0)
            memcpy(dot + (size_t)y * GLOW_DOT_SIZE * 4, sheet + ((size_t)(GLOW_DOT_Y + y) * w + GLOW_DOT_X) * 4,
                   (size_t)n * 4);
    }
    SDL_Texture *glow = texture_from_pixels(dot, GLOW_DOT_SIZE, GLOW_DOT_SIZE);
    if (glow)
        SDL_SetTextureBlendMode(glow, SDL_BLENDMODE_ADD);
    return glow;
}

// The texture of start-up picture i, made the first time it is asked for (after init_images).
static SDL_Texture *startup_texture(int i)
{
    if (!images.renderer || images.tried[i] || i >= asset_image_count)
        return images.made[i];
    const AssetBytes &a = asset_image[i];
    if (i != ASSET_IMAGE_SPRITES) {
        images.made[i] = texture_from_image(a.data, a.size);
        images.tried[i] = images.made[i] || i != ASSET_IMAGE_MAP;
        return images.made[i];
    }
    // One decode serves the sheet and the glow dot.
    images.tried[i] = true;
    int w, h;
    const char *failure;
    unsigned char *sheet = decode_image(a.data, a.size, &w, &h, &failure);
    if (!sheet) {
        decode_log_failure(failure);
        return nullptr;
    }
    images.made[i] = texture_from_pixels(sheet, w, h);
    images.glow = glow_from_sheet(sheet, w, h);
    stbi_image_free(sheet);
    return images.made[i];
}

SDL_Texture *map_texture() { return startup_texture(ASSET_IMAGE_MAP); }
SDL_Texture *sprite_sheet_texture() { return startup_texture(ASSET_IMAGE_SPRITES); }
SDL_Texture *glow_texture()
{
    startup_texture(ASSET_IMAGE_SPRITES);
    return images.glow;
}
SDL_Texture *title_logo_texture() { return startup_texture(ASSET_IMAGE_TITLE_LOGO); }
SDL_Texture *mascot_picture_texture() { return startup_texture(ASSET_IMAGE_MASCOT); }
SDL_Texture *glyph_atlas_texture(int style)
{
    return startup_texture(style ? ASSET_IMAGE_GLYPHS_LARGE : ASSET_IMAGE_GLYPHS_SMALL);
}
SDL_Texture *white_texture() { return images.white; }
