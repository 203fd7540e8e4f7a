/*
 * Turns PNG and JPEG bytes into RGBA pixels, and pixels back into PNG, through the stb libraries.
 * The file header is judged first: checkImageHeader yields the size or a reason for refusal, and
 * decodeImage hands the bytes to stb only after that check has passed. A false result comes with
 * its reason in `error`.
 */
#include "engine/image.h"

#include <climits>
#include <cstddef>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/image_header.h"

namespace eng {

bool isPngOrJpeg(const std::string& bytes) {
  static const char png[] = "\x89PNG\r\n\x1a\n";
  static const char jpeg[] = "\xff\xd8\xff";
  // compare() cuts its count to the string's length, so input shorter than a signature, even
  // empty, compares unequal and nothing is read past its end.
  return bytes.compare(0, 8, png, 8) == 0 || bytes.compare(0, 3, jpeg, 3) == 0;
}

bool checkImageHeader(const std::string& bytes, int& w, int& h, std::string& error, int maxWidth, int maxHeight) {
  w = h = 0;
  // stb takes the length as an int; refusing more than INT_MAX bytes here keeps the cast in
  // decodeImage exact.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = bytes.empty() ? "not an image" : "image too large";
    return false;
  }
  const ImageHeader header = readImageHeader(bytes);
  if (header.kind != ImageHeader::Kind::PngOrJpeg) {
    // Other formats (PSD, HDR, GIF, ...) are slow to decode and never served.
    error = header.kind == ImageHeader::Kind::OtherPicture ? "not a PNG or JPEG picture" : "not an image";
    return false;
  }
  w = header.width;
  h = header.height;
  if (header.sixteenBit) {
    error = "16-bit pictures are not accepted";
    return false;
  }
  // One side over its limit is enough: 4096x100 against 2048x2048 gives "image too large
  // (4096x100)". The size stays in w and h although the call fails.
  if (w > maxWidth || h > maxHeight) {
    error = "image too large (" + std::to_string(w) + "x" + std::to_string(h) + ")";
    return false;
  }
  return true;
}

bool decodeImage(const std::string& bytes, Image& out, std::string& error, int maxWidth, int maxHeight) {
  out = Image{};
  int w = 0, h = 0, channels = 0;
  if (!checkImageHeader(bytes, w, h, error, maxWidth, maxHeight)) return false;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int len = static_cast<int>(bytes.size());
  // The final 4 makes stb expand grey, palette or RGB data to RGBA; `channels` only receives the
  // file's own count.
  stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    error = std::string("corrupt image") + (reason ? std::string(": ") + reason : std::string());
    return false;
  }
  out.width = w;
  out.height = h;
  // Widened before multiplying so that large limits cannot overflow int. The pixels are copied, so
  // stb's buffer is freed right after.
  out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return true;
}

std::string encodePng(const Image& image) {
  // stb reads height rows of width * 4 bytes straight from the vector, so a size that disagrees
  // with the dimensions must stop here.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    return {};
  std::string png;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    return {};
  return png;
}

}  // namespace eng
