// The stb implementations for the browser build. Natively they come compiled in Debian's
// libstb; em++ cannot link that, so they are compiled here from the same headers.
#define STB_IMAGE_IMPLEMENTATION
// Only the formats decodeImage accepts.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_PERLIN_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_perlin.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
