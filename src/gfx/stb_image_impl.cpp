// stb_image_impl.cpp -- the one translation unit that holds the image decoder's code
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
