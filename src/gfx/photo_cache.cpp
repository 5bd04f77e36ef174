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
    SDL_Texture *photo;      // 960 x 640; null when the photo did not decode
    SDL_Texture *thumbnail;  // 60 x 40; null when the photo did not decode
    int last_use;            // use counter at the slot's last lookup
};

static struct {
    PhotoSlot slots[SLOT_COUNT];
    int uses;        // lookups so far, hits and misses
    int generation;  // image_generation() when the slots were last valid
} cache = {{{-1, nullptr, nullptr, 0}, {-1, nullptr, nullptr, 0}, {-1, nullptr, nullptr, 0}}, 0, 0};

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
        s = PhotoSlot{-1, nullptr, nullptr, 0};
    cache.uses = 0;
    cache.generation = image_generation();
}

static void photo_slot_load(PhotoSlot *slot, int place)
{
    if (slot->photo)
        SDL_DestroyTexture(slot->photo);
    if (slot->thumbnail)
        SDL_DestroyTexture(slot->thumbnail);
    slot->photo = nullptr;
    slot->thumbnail = nullptr;
    // A photo that does not decode still takes the slot, with no textures: it draws nothing
    // and is not decoded again every frame while it stays in the cache.
    slot->place = place;
    unsigned char *photo = decode_photo(place);
    if (!photo)
        return;
    slot->photo = texture_from_pixels(photo, PHOTO_WIDTH, PHOTO_HEIGHT);
    unsigned char *thumb = (unsigned char *)malloc((size_t)THUMB_WIDTH * THUMB_HEIGHT * 4);
    if (thumb) {
        photo_make_thumbnail(photo, thumb);
        slot->thumbnail = texture_from_pixels(thumb, THUMB_WIDTH, THUMB_HEIGHT);
        free(thumb);
    }
    free(photo);
}

int photo_cache_lookup(int place)
{
    photo_cache_forget_stale();
    int r = place % PLACE_COUNT;
    if (r < 0)
        r += PLACE_COUNT;
    int slot = -1;
    for (int i = 0; i < SLOT_COUNT && slot < 0; i++)
        if (cache.slots[i].place == r)
            slot = i;
    if (slot < 0) {
        slot = cache.slots[1].last_use < cache.slots[0].last_use ? 1 : 0;
        if (cache.slots[2].last_use < cache.slots[slot].last_use)
            slot = 2;
        photo_slot_load(&cache.slots[slot], r);
    }
    cache.slots[slot].last_use = ++cache.uses;
    return slot;
}

void photo_cache_prefetch(int place)
{
    photo_cache_forget_stale();
    int r = place % PLACE_COUNT;
    if (r < 0)
        r += PLACE_COUNT;
    for (const PhotoSlot &s : cache.slots)
        if (s.place == r)
            return;
    prefetch_photo(r);
}

SDL_Texture *photo_texture(int place) { return cache.slots[photo_cache_lookup(place)].photo; }

SDL_Texture *photo_thumbnail(int place) { return cache.slots[photo_cache_lookup(place)].thumbnail; }
