// embedded.h -- the asset files compiled into the executable, as bytes plus length
//
// Each group is indexed as in assets/manifest.txt. An asset whose file did not exist at
// build time has size 0. The tables are writable so that tests can point an entry at a
// small fixture; the game itself never changes them.

#pragma once

#include <cstdint>

struct AssetBytes {
    const unsigned char *data;
    uint32_t size;  // bytes
};

enum {
    ASSET_IMAGE_SPRITES = 0,
    ASSET_IMAGE_TITLE_LOGO = 1,
    ASSET_IMAGE_MASCOT = 2,
    ASSET_IMAGE_GLYPHS_SMALL = 3,
    ASSET_IMAGE_GLYPHS_LARGE = 4,
    ASSET_IMAGE_MAP = 5,
};

extern AssetBytes asset_image[];   // ASSET_IMAGE_*
extern AssetBytes asset_photo[];   // by place number 0..99
extern AssetBytes asset_atlas[];   // text atlas by language index 0..31
extern AssetBytes asset_title[];   // title image by language index 0..31
extern const int asset_image_count, asset_photo_count, asset_atlas_count, asset_title_count;
