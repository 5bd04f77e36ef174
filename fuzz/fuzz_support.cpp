// fuzz_support.cpp -- scratch folder, software screen and input reader for the fuzz targets
#include "fuzz/fuzz_support.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/embedded.h"
#include "gfx/images.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

// Gives the fuzz targets a scratch folder, a screen to draw on, a way to stop at a failed check
// and a reader that uses up the input from the front. The folder and the screen are made once, on
// first use, and serve all later inputs of the process. FuzzReader moves data forward and size
// down together, so the order of a target's reads decides which bytes mean what.
static std::string scratch_dir;

static void scratch_remove()
{
    std::string cmd = "rm -rf '" + scratch_dir + "'";
    if (system(cmd.c_str()) != 0)
        fprintf(stderr, "could not remove %s\n", scratch_dir.c_str());
}

std::string fuzz_scratch_path(const char *name)
{
    if (scratch_dir.empty()) {
        struct stat st;
        char pattern[64];
        snprintf(pattern, sizeof pattern, "%s/vok-fuzz-XXXXXX", stat("/dev/shm", &st) == 0 ? "/dev/shm" : "/tmp");
        if (!mkdtemp(pattern)) {
            perror("mkdtemp");
            abort();
        }
        scratch_dir = pattern;
        // Registered only once the folder exists, so the handler has a real path to remove.
        atexit(scratch_remove);
    }
    return scratch_dir + "/" + name;
}

void fuzz_write_file(const std::string &path, const uint8_t *data, size_t size)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) {
        perror(path.c_str());
        abort();
    }
    // Opening with "wb" has already emptied the file, so an empty input leaves an empty file.
    if (size)
        fwrite(data, 1, size, f);
    fclose(f);
}

static void picture_append(void *context, void *data, int size)
{
    ((std::string *)context)->append((const char *)data, (size_t)size);
}

void fuzz_open_screen()
{
    static SDL_Renderer *renderer;
    static std::string picture;
    if (renderer)
        return;
    // Every embedded picture becomes one small grey square: what is fuzzed is which parts
    // of a texture get copied where, and decoding the real atlases (a language change
    // decodes one) would take most of each run. The renderer clips copies to the texture.
    unsigned char pixels[64 * 64 * 4];
    memset(pixels, 0x80, sizeof pixels);
    stbi_write_png_to_func(picture_append, &picture, 64, 64, 4, pixels, 64 * 4);
    // The asset tables will point into picture, which is static so that its bytes outlive this
    // call.
    AssetBytes small = {(const unsigned char *)picture.data(), (uint32_t)picture.size()};
    for (int i = 0; i < asset_image_count; i++)
        asset_image[i] = small;
    for (int i = 0; i < asset_atlas_count; i++)
        asset_atlas[i] = small;
    for (int i = 0; i < asset_title_count; i++)
        asset_title[i] = small;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The renderer draws into this surface for the rest of the process, so it is not freed here.
    SDL_Surface *screen = SDL_CreateRGBSurfaceWithFormat(0, 1000, 736, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
    if (!renderer) {
        fprintf(stderr, "no software screen: %s\n", SDL_GetError());
        abort();
    }
    init_images(renderer);
}

void fuzz_fail(const char *what, const char *file, int line)
{
    fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    abort();
}

uint8_t FuzzReader::byte()
{
    if (!size)
        return 0;
    size--;
    return *data++;
}

int32_t FuzzReader::int32()
{
    uint32_t v = 0;
    // The first byte is the lowest: 2C 01 00 00 gives 300. Bytes past the end count as 0, so a
    // lone 2C gives 44.
    for (int i = 0; i < 4; i++)
        v |= (uint32_t)byte() << (8 * i);
    return (int32_t)v;
}

std::string FuzzReader::text()
{
    if (!size)
        return "";
    // From the bytes a, b, NUL, NUL, c, three calls return "ab", "" and "c"; without a NUL the
    // text runs to the end.
    const uint8_t *end = (const uint8_t *)memchr(data, 0, size);
    size_t n = end ? (size_t)(end - data) : size;
    std::string out((const char *)data, n);
    data += n;
    size -= n;
    // If the NUL stayed, the next call would stop at it at once and return "" without moving on.
    if (size) {  // the separator
        data++;
        size--;
    }
    return out;
}

std::string FuzzReader::rest()
{
    std::string out((const char *)data, size);
    data += size;
    size = 0;
    return out;
}
