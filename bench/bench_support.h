// bench_support.h -- stand-in photos for the screen benchmarks. Header only.
#pragma once

#include <string>

#include "tests/gfx_fixtures.h"

// While alive, every place photo that is not in the game yet is a generated 960 x 640
// baseline JPEG (smooth colour fields with a little noise, 2 x 2 chroma subsampling), so
// the screens decode and draw as much as with the real photos.
struct PhotoStandIns {
    AssetBytes saved[100];
    int real = 0;
    PhotoStandIns()
    {
        static std::string jpeg;
        if (jpeg.empty()) {
            Picture p(960, 640);
            unsigned seed = 7;
            for (int y = 0; y < 640; y++)
                for (int x = 0; x < 960; x++) {
                    seed = seed * 1103515245u + 12345u;
                    int noise = (int)((seed >> 16) % 24);
                    unsigned char *px = p.at(x, y);
                    px[0] = (unsigned char)((x * 255 / 960 + noise) & 0xff);
                    px[1] = (unsigned char)((y * 255 / 640 + noise) & 0xff);
                    px[2] = (unsigned char)(((x + y) / 4 + noise) & 0xff);
                    px[3] = 255;
                }
            jpeg = encode_jpeg(p, 90);
        }
        for (int i = 0; i < 100; i++) {
            saved[i] = asset_photo[i];
            if (asset_photo[i].size > 0)
                real++;
            else
                asset_photo[i] = AssetBytes{(const unsigned char *)jpeg.data(), (uint32_t)jpeg.size()};
        }
    }
    ~PhotoStandIns()
    {
        for (int i = 0; i < 100; i++)
            asset_photo[i] = saved[i];
    }
    std::string label() const
    {
        return real == 100 ? "game photos" : std::to_string(real) + " of 100 photos from the game";
    }
    PhotoStandIns(const PhotoStandIns &) = delete;
    PhotoStandIns &operator=(const PhotoStandIns &) = delete;
};
