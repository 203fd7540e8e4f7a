#pragma once
// Decoded images and the PNG/JPEG decoder shared by every platform.
#include <string>
#include <vector>

namespace eng {

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // 8-bit RGBA, rows top to bottom
};

// Decodes PNG or JPEG bytes (8 bits a channel; other formats and 16-bit pictures are
// refused: "not a PNG or JPEG picture", "16-bit pictures are not accepted"). The size is checked from the
// header before decoding, so a hostile file cannot make us allocate a huge buffer.
// Returns false with a reason in `error` ("not an image", "image too large (WxH)", ...).
bool decodeImage(const std::string& bytes, Image& out, std::string& error, int maxWidth = 2048, int maxHeight = 2048);

// What decodeImage checks before decoding: a PNG or JPEG of 8 bits a channel within the
// limits; its size in `width` x `height`. False with decodeImage's reason.
bool checkImageHeader(const std::string& bytes, int& width, int& height, std::string& error, int maxWidth = 2048,
                      int maxHeight = 2048);

// By the file's signature.
bool isPngOrJpeg(const std::string& bytes);

// PNG bytes of an image; empty when the image is empty or inconsistent.
std::string encodePng(const Image& image);

}  // namespace eng
