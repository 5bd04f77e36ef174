// gfx_fixtures.h -- small encoded pictures, a software screen and a log catcher for the
// graphics tests. Header only: each test file gets its own private copy of the encoder.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "assets/embedded.h"
#include "gfx/images.h"

// An RGBA picture in memory, bytes R, G, B, A, rows top to bottom.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    Picture(int width, int height, uint32_t colour = 0xff000000) : w(width), h(height), rgba((size_t)w * h * 4)
    {
        fill(0, 0, w, h, colour);
    }
    unsigned char *at(int x, int y) { return &rgba[((size_t)y * w + x) * 4]; }
    void fill(int x0, int y0, int fw, int fh, uint32_t colour)  // colour 0xAABBGGRR
    {
        for (int y = y0; y < y0 + fh; y++)
            for (int x = x0; x < x0 + fw; x++)
                for (int i = 0; i < 4; i++)
                    at(x, y)[i] = (unsigned char)(colour >> (8 * i));
    }
};

static inline void fixture_append(void *context, void *data, int size)
{
    std::string *out = (std::string *)context;
    out->append((const char *)data, (size_t)size);
}

static inline std::string encode_png(const Picture &p)
{
    std::string out;
    stbi_write_png_compression_level = 1;
    stbi_write_png_to_func(fixture_append, &out, p.w, p.h, 4, p.rgba.data(), p.w * 4);
    return out;
}

// Not for tests: the JPEG writer shifts negative values, which the sanitizer build rejects.
static inline std::string encode_jpeg(const Picture &p, int quality)
{
    std::string out;
    stbi_write_jpg_to_func(fixture_append, &out, p.w, p.h, 4, p.rgba.data(), quality);
    return out;
}

// Points an embedded asset at `bytes` (which must outlive the use) and puts it back on scope exit.
struct AssetSwap {
    AssetBytes *entry;
    AssetBytes saved;
    AssetSwap(AssetBytes *e, const std::string &bytes) : entry(e), saved(*e)
    {
        *entry = AssetBytes{(const unsigned char *)bytes.data(), (uint32_t)bytes.size()};
    }
    ~AssetSwap() { *entry = saved; }
    AssetSwap(const AssetSwap &) = delete;
    AssetSwap &operator=(const AssetSwap &) = delete;
};

// A 1000 x 736 ARGB8888 surface behind a software renderer, handed to init_images.
struct Screen {
    SDL_Surface *surface = nullptr;
    SDL_Renderer *renderer = nullptr;
    Screen()
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        init_images(renderer);
        clear(0xff000000);
    }
    ~Screen()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;
    void clear(uint32_t colour)  // 0xAABBGGRR
    {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff,
                               colour >> 24);
        SDL_RenderClear(renderer);
        SDL_RenderFlush(renderer);
    }
    // The pixel at (x, y) as 0xAABBGGRR, after everything drawn so far.
    uint32_t pixel(int x, int y)
    {
        SDL_RenderFlush(renderer);
        uint32_t argb = ((uint32_t *)surface->pixels)[(size_t)y * (surface->pitch / 4) + x];
        return (argb & 0xff00ff00) | ((argb >> 16) & 0xff) | ((argb & 0xff) << 16);
    }
};

// Checks that a texture is a static ABGR8888 texture of the given size.
static inline void expect_texture(SDL_Texture *t, int w, int h)
{
    Uint32 format = 0;
    int access = -1, tw = 0, th = 0;
    SDL_QueryTexture(t, &format, &access, &tw, &th);
    EXPECT_EQ(format, (Uint32)SDL_PIXELFORMAT_ABGR8888);
    EXPECT_EQ(access, SDL_TEXTUREACCESS_STATIC);
    EXPECT_EQ(tw, w);
    EXPECT_EQ(th, h);
}

static inline int channel(uint32_t colour, int i) { return (int)((colour >> (8 * i)) & 0xff); }

// Collects SDL log lines while alive.
struct LogCatcher {
    std::vector<std::string> lines;
    SDL_LogOutputFunction saved_fn = nullptr;
    void *saved_data = nullptr;
    static void collect(void *data, int, SDL_LogPriority, const char *message)
    {
        ((LogCatcher *)data)->lines.push_back(message);
    }
    LogCatcher()
    {
        SDL_LogGetOutputFunction(&saved_fn, &saved_data);
        SDL_LogSetOutputFunction(collect, this);
    }
    ~LogCatcher() { SDL_LogSetOutputFunction(saved_fn, saved_data); }
    LogCatcher(const LogCatcher &) = delete;
    LogCatcher &operator=(const LogCatcher &) = delete;
};
