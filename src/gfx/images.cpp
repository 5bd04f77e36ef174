// images.cpp -- the embedded pictures as textures, photo decoding and the shared renderer
//
// Decoding is the slow part of every picture (a PNG's inflate, a JPEG's transform), and it
// needs nothing of SDL, so it may run on the workers: a Decode is plain data, filled by the
// main thread, decoded by a worker and read back by the main thread after workers_wait.
// Textures are only ever made and uploaded here, on the main thread.

#include "gfx/images.h"

#include <SDL.h>
#include <link.h>
#include <stb_image.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "assets/embedded.h"
#include "core/places.h"
#include "core/screen.h"
#include "core/workers.h"
#include "gfx/gfx_local.h"

static_assert(PICTURE_SPRITES == 1 << ASSET_IMAGE_SPRITES && PICTURE_TITLE_LOGO == 1 << ASSET_IMAGE_TITLE_LOGO &&
                  PICTURE_MASCOT == 1 << ASSET_IMAGE_MASCOT && PICTURE_MAP == 1 << ASSET_IMAGE_MAP,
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
    SDL_Texture *sheet_lower;               // the sheet's mid-jump cell; made with the sprite sheet
    int glyph_rows[2];                      // pixel rows the glyph atlas textures hold, small and large
    SDL_Texture *white;                     // 2 x 2 opaque white, for thick lines
} images;

// ============================================================================ asset pages
//
// The embedded pictures are read straight from the executable's pages, and a page once read
// stays in the game's resident set. After a decode nothing reads those bytes until the
// picture is decoded again, so their pages are let go; a later read brings them back from the
// file. Only whole pages within the executable's read-only segments are let go: those are
// never written, so nothing is lost with them.

constexpr int MAX_SEGMENTS = 4;

static struct {
    bool found;
    int count;
    uintptr_t begin[MAX_SEGMENTS], end[MAX_SEGMENTS];
} rodata;

static int rodata_segments(struct dl_phdr_info *info, size_t, void *)
{
    // The first object listed is the program itself.
    for (int i = 0; i < info->dlpi_phnum && rodata.count < MAX_SEGMENTS; i++) {
        const ElfW(Phdr) &ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_LOAD && !(ph.p_flags & PF_W)) {
            rodata.begin[rodata.count] = info->dlpi_addr + ph.p_vaddr;
            rodata.end[rodata.count] = info->dlpi_addr + ph.p_vaddr + ph.p_memsz;
            rodata.count++;
        }
    }
    return 1;
}

// Called on the main thread before any worker may let pages go.
static void rodata_find()
{
    if (!rodata.found) {
        dl_iterate_phdr(rodata_segments, nullptr);
        rodata.found = true;
    }
}

static void asset_pages_let_go(const unsigned char *bytes, uint32_t length)
{
    uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
    uintptr_t a = ((uintptr_t)bytes + page - 1) & ~(page - 1), b = ((uintptr_t)bytes + length) & ~(page - 1);
    for (int i = 0; i < rodata.count && a < b; i++)
        if (a >= rodata.begin[i] && b <= rodata.end[i])
            madvise((void *)a, b - a, MADV_DONTNEED);
}

// ============================================================================ decodes on their way

// One decode on its way or finished. The main thread owns every field but `job` while the
// slot is free or the job is done; while it runs, the worker writes pixels..failure.
struct Decode {
    WorkerJob job;
    const unsigned char *bytes;  // the encoded picture, an embedded asset (never freed)
    uint32_t length;
    unsigned char *pixels;       // RGBA from the decoder (malloc'd), null on failure
    int width, height;
    const char *failure;         // the decoder's reason when pixels is null
    int keep_rows;               // the top rows kept of the decoded picture; 0 for all
    int full_height;             // the picture's height before rows were let go
    bool busy;                   // the slot holds a decode nobody has taken yet
    bool photo;                  // a place photo (only PHOTOS_AHEAD of them at a time)
    bool abandoned;              // let go: freed once finished, never handed out
    unsigned asked;              // order of the requests, to let the oldest photo go first
};

static struct {
    Decode slots[DECODE_SLOTS];
    unsigned requests;  // decodes asked for so far
    int waits;          // takes that found their decode still running
    double wait_ms;     // how long they waited in all
} ahead;

// On a worker: nothing but the decoder, whose failure reason is kept per thread.
static void decode_run(void *data)
{
    Decode *d = (Decode *)data;
    int channels;
    d->pixels = stbi_load_from_memory(d->bytes, (int)d->length, &d->width, &d->height, &channels, 4);
    d->failure = d->pixels ? nullptr : stbi_failure_reason();
    d->full_height = d->height;
    asset_pages_let_go(d->bytes, d->length);
    if (d->pixels && d->keep_rows > 0 && d->keep_rows < d->height) {
        // The rows below are never made into a texture: give them back while the pixels wait.
        size_t kept = (size_t)d->width * 4 * (size_t)d->keep_rows;
        if (void *shorter = realloc(d->pixels, kept))
            d->pixels = (unsigned char *)shorter;
        d->height = d->keep_rows;
    }
}

// Frees what abandoned decodes left once they are finished; a running one stays as it is.
static void decode_reap()
{
    for (Decode &d : ahead.slots)
        if (d.busy && d.abandoned && workers_done(&d.job)) {
            workers_wait(&d.job);
            stbi_image_free(d.pixels);
            d.busy = false;
        }
}

static Decode *decode_find(const unsigned char *bytes, uint32_t length)
{
    for (Decode &d : ahead.slots)
        if (d.busy && !d.abandoned && d.bytes == bytes && d.length == length)
            return &d;
    return nullptr;
}

static void decode_start(const unsigned char *bytes, uint32_t length, bool photo, int keep_rows = 0)
{
    rodata_find();
    decode_reap();
    if (!bytes || length == 0 || length > INT32_MAX || decode_find(bytes, length))
        return;
    // A free slot, or else the one whose finished pixels have waited longest unclaimed.
    Decode *slot = nullptr, *stale = nullptr;
    for (Decode &d : ahead.slots) {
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
    slot->keep_rows = keep_rows;
    slot->busy = true;
    slot->photo = photo;
    slot->abandoned = false;
    slot->asked = ++ahead.requests;
    slot->job.run = decode_run;
    slot->job.data = slot;
    workers_submit(&slot->job);
}

// The pixels of a prefetched decode of these bytes, waiting for it if it still runs; false
// when none was asked for (the caller decodes itself).
static bool decode_take(const unsigned char *bytes, uint32_t length, unsigned char **pixels, int *w, int *h,
                        int *full_h, const char **failure)
{
    Decode *d = decode_find(bytes, length);
    if (!d)
        return false;
    bool finished = workers_done(&d->job);
    auto start = std::chrono::steady_clock::now();
    workers_wait(&d->job);
    if (!finished) {
        ahead.waits++;
        ahead.wait_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    *pixels = d->pixels;
    *w = d->width;
    *h = d->height;
    *full_h = d->full_height;
    *failure = d->failure;
    d->busy = false;
    return true;
}

// RGBA pixels of an embedded picture (prefetched, unless `fresh`, or decoded now), or null
// with the reason. A prefetched picture may hold only its top h of full_h rows (keep_rows).
static unsigned char *decode_image(const unsigned char *bytes, uint32_t length, int *w, int *h, const char **failure,
                                   bool fresh = false, int *full_h = nullptr)
{
    int full;
    if (!full_h)
        full_h = &full;
    static const unsigned char nothing[1] = {0};
    if (!bytes) {  // an asset missing at build time; the decoder still gives its reason
        bytes = nothing;
        length = 0;
    }
    if (length > INT32_MAX)
        length = INT32_MAX;
    unsigned char *pixels;
    if (!fresh && decode_take(bytes, length, &pixels, w, h, full_h, failure))
        return pixels;
    int channels;
    pixels = stbi_load_from_memory(bytes, (int)length, w, h, &channels, 4);
    *failure = pixels ? nullptr : stbi_failure_reason();
    *full_h = *h;
    rodata_find();
    asset_pages_let_go(bytes, length);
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

static int glyph_asset(int style) { return style ? ASSET_IMAGE_GLYPHS_LARGE : ASSET_IMAGE_GLYPHS_SMALL; }

void prefetch_glyph_atlas(int style, int rows)
{
    int i = glyph_asset(style);
    if (i < asset_image_count && !images.tried[i])
        decode_start(asset_image[i].data, asset_image[i].size, false, rows);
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
    for (Decode &d : ahead.slots)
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
    *waits = ahead.waits;
    *milliseconds = ahead.wait_ms;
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

static uint32_t serials;  // textures made so far; kept across init_images

SDL_Texture *texture_from_pixels(const unsigned char *pixels, int width, int height)
{
    SDL_Texture *texture = SDL_CreateTexture(images.renderer, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture)
        return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels, 4 * width);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureUserData(texture, (void *)(uintptr_t)++serials);
    if ((long)width * height >= 4096)  // what of it shows, for drawing only where frames change
        frame_note_opacity(serials, pixels, width, height);
    return texture;
}

SDL_Texture *texture_for_parts(int width, int height)
{
    SDL_Texture *texture = SDL_CreateTexture(images.renderer, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture)
        return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureUserData(texture, (void *)(uintptr_t)++serials);
    return texture;
}

void texture_put_part(SDL_Texture *texture, int x, int y, int width, int height, const unsigned char *ringed)
{
    int tw, th;
    if (!texture || !ringed || width <= 0 || height <= 0 || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0)
        return;
    size_t pitch = (size_t)(width + 2) * 4;
    int x0 = x - 1 < 0 ? 0 : x - 1, y0 = y - 1 < 0 ? 0 : y - 1;
    int x1 = x + width + 1 > tw ? tw : x + width + 1, y1 = y + height + 1 > th ? th : y + height + 1;
    if (x1 <= x0 || y1 <= y0)
        return;
    SDL_Rect to = {x0, y0, x1 - x0, y1 - y0};
    SDL_UpdateTexture(texture, &to, ringed + (size_t)(y0 - (y - 1)) * pitch + (size_t)(x0 - (x - 1)) * 4, (int)pitch);
    frame_note_opacity_part(texture_serial(texture), tw, th, x, y, ringed + pitch + 4, pitch, width, height);
}

void texture_destroy(SDL_Texture *texture)
{
    if (!texture)
        return;
    frame_forget_opacity(texture_serial(texture));
    SDL_DestroyTexture(texture);
}

uint32_t texture_serial(SDL_Texture *texture)
{
    return texture ? (uint32_t)(uintptr_t)SDL_GetTextureUserData(texture) : 0;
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

// A rectangle of the decoded sheet as a texture of its own; the part a smaller sheet does not
// reach stays transparent.
static SDL_Texture *texture_from_sheet(const unsigned char *sheet, int w, int h, int x0, int y0, int rw, int rh)
{
    unsigned char *part = (unsigned char *)calloc((size_t)rw * (size_t)rh, 4);
    if (!part)
        return nullptr;
    int n = w - x0 < rw ? w - x0 : rw;
    for (int y = 0; y < rh && y0 + y < h && n > 0; y++)
        memcpy(part + (size_t)y * (size_t)rw * 4, sheet + ((size_t)(y0 + y) * (size_t)w + (size_t)x0) * 4,
               (size_t)n * 4);
    SDL_Texture *texture = texture_from_pixels(part, rw, rh);
    free(part);
    return texture;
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
    // One decode serves the sheet's two textures and the glow dot.
    images.tried[i] = true;
    int w, h;
    const char *failure;
    unsigned char *sheet = decode_image(a.data, a.size, &w, &h, &failure);
    if (!sheet) {
        decode_log_failure(failure);
        return nullptr;
    }
    images.made[i] = texture_from_pixels(sheet, w, h < SHEET_UPPER_HEIGHT ? h : SHEET_UPPER_HEIGHT);
    images.sheet_lower = texture_from_sheet(sheet, w, h, 0, SHEET_UPPER_HEIGHT, SHEET_LOWER_WIDTH, SHEET_LOWER_HEIGHT);
    images.glow = texture_from_sheet(sheet, w, h, GLOW_DOT_X, GLOW_DOT_Y, GLOW_DOT_SIZE, GLOW_DOT_SIZE);
    if (images.glow)
        SDL_SetTextureBlendMode(images.glow, SDL_BLENDMODE_ADD);
    stbi_image_free(sheet);
    return images.made[i];
}

SDL_Texture *map_texture() { return startup_texture(ASSET_IMAGE_MAP); }
SDL_Texture *sprite_sheet_texture() { return startup_texture(ASSET_IMAGE_SPRITES); }
SDL_Texture *sprite_sheet_lower_texture()
{
    startup_texture(ASSET_IMAGE_SPRITES);
    return images.sheet_lower;
}
SDL_Texture *glow_texture()
{
    startup_texture(ASSET_IMAGE_SPRITES);
    return images.glow;
}
SDL_Texture *title_logo_texture() { return startup_texture(ASSET_IMAGE_TITLE_LOGO); }
SDL_Texture *mascot_picture_texture() { return startup_texture(ASSET_IMAGE_MASCOT); }
SDL_Texture *glyph_atlas_texture(int style, int rows)
{
    int i = glyph_asset(style), g = style ? 1 : 0;
    if (!images.renderer || i >= asset_image_count)
        return nullptr;
    if (images.made[i] ? images.glyph_rows[g] >= rows : images.tried[i])
        return images.made[i];  // tall enough, or it does not decode (logged once)
    // The first texture holds the rows asked for; one asked for more is made whole.
    bool again = images.made[i] != nullptr;
    images.tried[i] = true;
    const AssetBytes &a = asset_image[i];
    int w, h, full_h;
    const char *failure;
    unsigned char *pixels = decode_image(a.data, a.size, &w, &h, &failure, again, &full_h);
    if (pixels && h < rows && h < full_h) {  // a prefetch that kept fewer rows than this text needs
        stbi_image_free(pixels);
        pixels = decode_image(a.data, a.size, &w, &h, &failure, true);
    }
    if (!pixels) {
        if (!again)
            decode_log_failure(failure);
        return images.made[i];
    }
    int keep = again || rows > h ? h : rows;
    if (SDL_Texture *t = texture_from_pixels(pixels, w, keep)) {
        if (images.made[i]) {
            frame_texture_replaced(images.made[i], t);  // a frame being recorded may hold it
            SDL_DestroyTexture(images.made[i]);
        }
        images.made[i] = t;
        images.glyph_rows[g] = keep;
    }
    stbi_image_free(pixels);
    return images.made[i];
}
SDL_Texture *white_texture() { return images.white; }
