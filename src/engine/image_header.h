#pragma once
// A picture's header read without decoding it: which kind of file it is, its size, its
// bits a channel. The page checks pictures with it before the browser decodes them, so
// it carries no decoder of its own.
#include <string>

namespace eng {

struct ImageHeader {
  enum class Kind { None, PngOrJpeg, OtherPicture };
  Kind kind = Kind::None;  // OtherPicture: GIF, PSD, HDR, BMP, PNM or PIC, by signature
  int width = 0, height = 0;
  bool sixteenBit = false;
};

// A PNG's IHDR or a baseline or progressive 8-bit JPEG's frame header; None for anything
// else (a damaged or truncated header, a JPEG of another precision or coding).
ImageHeader readImageHeader(const std::string& bytes);

}  // namespace eng
