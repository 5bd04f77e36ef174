// photo_cache.cpp -- the textures of the three most recently shown place photos

#include "gfx/photo_cache.h"

#include <SDL.h>

#include <cstdlib>

#include "core/places.h"
#include "core/screen.h"
#include "gfx/images.h"

constexpr int SLOT_COUNT = 3;
constexpr int BLOCK = 16;  // photo pixels per thumbnail pixel, each way
constexpr int THUMB_WIDTH = PHOTO_WIDTH / BLOCK, THUMB_HEIGHT = PHOTO_HEIGHT / BLOCK;  // 60 x 40

struct PhotoSlot {
    int place;               // -1 for none
    SDL_Texture *photo;      // 960 x 640; null when the photo did not decode or was let go
    SDL_Texture *thumbnail;  // 60 x 40; null when the photo did not decode
    int last_use;            // use counter at the slot's last lookup
    bool released;           // the photo texture was let go; photo_texture makes it again
};

static struct {
    PhotoSlot slots[SLOT_COUNT];
    int uses;        // lookups so far, hits and misses
    int generation;  // image_generation() when the slots were last valid
    int pinned;      // place whose slot no miss may take; -1 for none
} cache = {{{-1, nullptr, nullptr, 0, false}, {-1, nullptr, nullptr, 0, false}, {-1, nullptr, nullptr, 0, false}}, 0, 0, -1};

// Each thumbnail pixel is the truncated mean of a 16 x 16 block, fully opaque.
static void photo_make_thumbnail(const unsigned char *photo, unsigned char *thumb)
{
    for (int ty = 0; ty < THUMB_HEIGHT; ty++) {
        for (int tx = 0; tx < THUMB_WIDTH; tx++) {
            unsigned sum[3] = {0, 0, 0};
            for (int y = 0; y < BLOCK; y++) {
                const unsigned char *p = photo + ((size_t)(ty * BLOCK + y) * PHOTO_WIDTH + tx * BLOCK) * 4;
                for (int x = 0; x < BLOCK; x++, p += 4) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            }
            unsigned char *t = thumb + ((size_t)ty * THUMB_WIDTH + tx) * 4;
            t[0] = (unsigned char)(sum[0] / (BLOCK * BLOCK));
            t[1] = (unsigned char)(sum[1] / (BLOCK * BLOCK));
            t[2] = (unsigned char)(sum[2] / (BLOCK * BLOCK));
            t[3] = 255;
        }
    }
}

// Textures of an earlier renderer went away with it: start again with empty slots.
static void photo_cache_forget_stale()
{
    if (cache.generation == image_generation())
        return;
    for (PhotoSlot &s : cache.slots)
        s = PhotoSlot{-1, nullptr, nullptr, 0, false};
    cache.uses = 0;
    cache.pinned = -1;
    cache.generation = image_generation();
}

// Makes the slot's textures for `place` from its photo: the pixels given, else a decode.
static void photo_slot_load(PhotoSlot *slot, int place, const unsigned char *pixels)
{
    if (slot->photo)
        SDL_DestroyTexture(slot->photo);
    if (slot->thumbnail)
        SDL_DestroyTexture(slot->thumbnail);
    slot->photo = nullptr;
    slot->thumbnail = nullptr;
    slot->released = false;
    // A photo that does not decode still takes the slot, with no textures: it draws nothing
    // and is not decoded again every frame while it stays in the cache.
    slot->place = place;
    unsigned char *decoded = pixels ? nullptr : decode_photo(place);
    const unsigned char *photo = pixels ? pixels : decoded;
    if (!photo)
        return;
    slot->photo = texture_from_pixels(photo, PHOTO_WIDTH, PHOTO_HEIGHT);
    unsigned char *thumb = (unsigned char *)malloc((size_t)THUMB_WIDTH * THUMB_HEIGHT * 4);
    if (thumb) {
        photo_make_thumbnail(photo, thumb);
        slot->thumbnail = texture_from_pixels(thumb, THUMB_WIDTH, THUMB_HEIGHT);
        free(thumb);
    }
    free(decoded);
}

static int photo_place(int place)
{
    int r = place % PLACE_COUNT;
    return r < 0 ? r + PLACE_COUNT : r;
}

// The slot holding `place` after a lookup, loaded (from `pixels` when given) on a miss; with
// `photo` a photo texture that was let go is made again.
static int photo_cache_find(int place, const unsigned char *pixels, bool photo)
{
    photo_cache_forget_stale();
    int r = photo_place(place);
    int slot = -1;
    for (int i = 0; i < SLOT_COUNT && slot < 0; i++)
        if (cache.slots[i].place == r)
            slot = i;
    if (slot < 0) {
        // The least recently used slot, ties to the lower one; never the pinned slot.
        for (int i = 0; i < SLOT_COUNT; i++)
            if (cache.slots[i].place != cache.pinned || cache.pinned < 0)
                if (slot < 0 || cache.slots[i].last_use < cache.slots[slot].last_use)
                    slot = i;
        photo_slot_load(&cache.slots[slot], r, pixels);
    } else if (photo && cache.slots[slot].released) {
        // Its photo was let go: made again, the thumbnail kept.
        PhotoSlot &s = cache.slots[slot];
        s.released = false;
        unsigned char *decoded = pixels ? nullptr : decode_photo(r);
        if (const unsigned char *made = pixels ? pixels : decoded)
            s.photo = texture_from_pixels(made, PHOTO_WIDTH, PHOTO_HEIGHT);
        free(decoded);
    }
    cache.slots[slot].last_use = ++cache.uses;
    return slot;
}

int photo_cache_lookup(int place) { return photo_cache_find(place, nullptr, false); }

void photo_cache_prefetch(int place)
{
    photo_cache_forget_stale();
    int r = photo_place(place);
    for (const PhotoSlot &s : cache.slots)
        if (s.place == r && !s.released)
            return;
    prefetch_photo(r);
}

void photo_cache_release_photos(int keep)
{
    photo_cache_forget_stale();
    int k = keep < 0 ? -1 : photo_place(keep);
    for (PhotoSlot &s : cache.slots)
        if (s.photo && s.place != k) {
            SDL_DestroyTexture(s.photo);
            s.photo = nullptr;
            s.released = true;
        }
}

void photo_cache_pin(int place)
{
    photo_cache_forget_stale();
    cache.pinned = place < 0 ? -1 : photo_place(place);
}

SDL_Texture *photo_texture_from_pixels(int place, const unsigned char *pixels)
{
    return cache.slots[photo_cache_find(place, pixels, true)].photo;
}

SDL_Texture *photo_texture(int place) { return cache.slots[photo_cache_find(place, nullptr, true)].photo; }

SDL_Texture *photo_thumbnail(int place) { return cache.slots[photo_cache_lookup(place)].thumbnail; }
