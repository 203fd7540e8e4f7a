// The picture header reader the page checks pictures with (it carries no decoder): the
// same kind, size and depth as the decoder itself reads, for every case that matters.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <string>

#include "engine/image.h"
#include "engine/image_header.h"

namespace {

std::string bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out += static_cast<char>(b);
  return out;
}

eng::Image solid(int w, int h) {
  eng::Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 200);
  return img;
}

std::string jpegOf(int w, int h) {
  const eng::Image img = solid(w, h);
  std::string out;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  stbi_write_jpg_to_func(append, &out, w, h, 4, img.rgba.data(), 90);
  return out;
}

// A JPEG that is only its start, one frame header (marker, precision) and its end.
std::string jpegFrame(int marker, int precision, int w, int h) {
  return bytes({0xff,      0xd8,   0xff,    0xe0,   0,       4, 0, 0,    0xff, marker, 0,   11,
                precision, h >> 8, h & 255, w >> 8, w & 255, 1, 1, 0x11, 0,    0xff,   0xd9});
}

using Kind = eng::ImageHeader::Kind;

TEST(ImageHeader, ReadsWhatTheDecoderReads) {
  std::string png16 = eng::encodePng(solid(3, 2));
  png16[24] = 16;
  std::string badIhdr = eng::encodePng(solid(3, 2));
  badIhdr[12] = 'X';
  const std::string jpeg = jpegOf(37, 21);
  struct Case {
    const char* name;
    std::string bytes;
    Kind kind;
    int w, h;
    bool sixteen;
  } cases[] = {
      {"8-bit PNG", eng::encodePng(solid(300, 7)), Kind::PngOrJpeg, 300, 7, false},
      {"16-bit PNG", png16, Kind::PngOrJpeg, 3, 2, true},
      {"PNG without IHDR first", badIhdr, Kind::None, 0, 0, false},
      {"PNG signature only", eng::encodePng(solid(3, 2)).substr(0, 8), Kind::None, 0, 0, false},
      {"baseline JPEG", jpeg, Kind::PngOrJpeg, 37, 21, false},
      {"progressive JPEG frame", jpegFrame(0xc2, 8, 2048, 1536), Kind::PngOrJpeg, 2048, 1536, false},
      {"12-bit JPEG", jpegFrame(0xc1, 12, 20, 20), Kind::None, 0, 0, false},
      {"lossless JPEG", jpegFrame(0xc3, 8, 20, 20), Kind::None, 0, 0, false},
      {"arithmetic JPEG", jpegFrame(0xc9, 8, 20, 20), Kind::None, 0, 0, false},
      {"JPEG of no size", jpegFrame(0xc0, 8, 0, 20), Kind::None, 0, 0, false},
      {"JPEG cut before its frame", jpeg.substr(0, 20), Kind::None, 0, 0, false},
      {"GIF", bytes({'G', 'I', 'F', '8', '9', 'a', 0, 8, 0, 8, 0x80, 0, 0}), Kind::OtherPicture, 0, 0, false},
      {"PSD", bytes({'8', 'B', 'P', 'S', 0, 1}), Kind::OtherPicture, 0, 0, false},
      {"HDR", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n", Kind::OtherPicture, 0, 0, false},
      {"a web page", "<html>not found</html>", Kind::None, 0, 0, false},
      {"nothing", "", Kind::None, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::ImageHeader h = eng::readImageHeader(c.bytes);
    EXPECT_EQ(h.kind, c.kind);
    EXPECT_EQ(h.width, c.w);
    EXPECT_EQ(h.height, c.h);
    EXPECT_EQ(h.sixteenBit, c.sixteen);
    // Where the decoder reads a PNG or JPEG header, it reads the same size.
    int w = 0, ht = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(c.bytes.data());
    if (c.kind == Kind::PngOrJpeg && c.bytes.size() > 100) {
      ASSERT_TRUE(stbi_info_from_memory(data, static_cast<int>(c.bytes.size()), &w, &ht, &channels));
      EXPECT_EQ(w, h.width);
      EXPECT_EQ(ht, h.height);
    }
  }
}

}  // namespace
