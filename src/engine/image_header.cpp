/*
 * Reads format, size and bit depth from a picture's first bytes without decoding any pixels.
 * readImageHeader chooses a parser by signature, and png() or jpeg() marks the header PngOrJpeg
 * only after all its checks have passed. A damaged or truncated file therefore comes back with the
 * default kind, not as OtherPicture.
 */
#include "engine/image_header.h"

#include <cstddef>
#include <cstring>

namespace eng {

namespace {

// Plain char may be signed: without the cast 0xff would widen to 0xffffffff and spoil the shifts
// below. Callers check the bounds.
unsigned byteAt(const std::string& b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
unsigned be16(const std::string& b, std::size_t i) { return byteAt(b, i) << 8 | byteAt(b, i + 1); }
unsigned long be32(const std::string& b, std::size_t i) {
  return static_cast<unsigned long>(be16(b, i)) << 16 | be16(b, i + 2);
}
bool startsWith(const std::string& b, const char* sig, std::size_t n) {
  return b.size() >= n && std::memcmp(b.data(), sig, n) == 0;
}

ImageHeader png(const std::string& b) {
  ImageHeader h;
  // Signature, then the IHDR chunk: length 13, width, height, bit depth, colour type.
  if (b.size() < 26 || be32(b, 8) != 13 || b.compare(12, 4, "IHDR") != 0) return h;
  // After the 8-byte signature come the length at 8, "IHDR" at 12, width at 16, height at 20,
  // depth at 24 and colour type at 25, hence the minimum of 26 bytes. The 2^24 cap below also
  // keeps both casts to int exact.
  const unsigned long w = be32(b, 16), ht = be32(b, 20);
  const unsigned depth = byteAt(b, 24), colour = byteAt(b, 25);
  const bool depthOk = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
  if (w == 0 || ht == 0 || w > (1u << 24) || ht > (1u << 24) || !depthOk || colour > 6 || colour == 1 || colour == 5)
    return h;
  h.kind = ImageHeader::Kind::PngOrJpeg;
  h.width = static_cast<int>(w);
  h.height = static_cast<int>(ht);
  h.sixteenBit = depth == 16;
  return h;
}

// Walks the segments from marker to marker until a frame header gives the size; tables and
// metadata before it are skipped by their length.
ImageHeader jpeg(const std::string& b) {
  ImageHeader h;
  std::size_t at = 2;  // after the start-of-image marker
  while (at + 4 <= b.size()) {
    if (byteAt(b, at) != 0xff) return h;
    const unsigned marker = byteAt(b, at + 1);
    if (marker == 0xff) {  // fill byte
      // Moves one byte only, since the second 0xff may itself begin the real marker.
      ++at;
      continue;
    }
    if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xd9 || marker == 0xda) return h;  // the end, or scan data before any frame
    const unsigned length = be16(b, at + 2);
    // The length counts its own two bytes, so anything below 2 is malformed.
    if (length < 2) return h;
    // 0xc4, 0xc8 and 0xcc lie inside the frame range but are not frame headers.
    const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      // Baseline, extended and progressive Huffman frames of 8-bit samples only.
      if (marker > 0xc2 || length < 8 || at + 9 >= b.size() || byteAt(b, at + 4) != 8) return h;
      // Height is stored before width. Sample precision sits at +4, height at +5, width at +7 and
      // the component count at +9, which the bounds check above covers.
      const unsigned ht = be16(b, at + 5), w = be16(b, at + 7), components = byteAt(b, at + 9);
      if (w == 0 || ht == 0 || (components != 1 && components != 3 && components != 4)) return h;
      h.kind = ImageHeader::Kind::PngOrJpeg;
      h.width = static_cast<int>(w);
      h.height = static_cast<int>(ht);
      return h;
    }
    // Two marker bytes plus the length: a segment at 2 with length 16 puts the next marker at 20.
    at += 2 + length;
  }
  return h;
}

// Serves only to word the refusal better. "BM", "P5" and "P6" are short enough to open ordinary
// text, so they also need a minimum size or a following blank.
bool otherPicture(const std::string& b) {
  return startsWith(b, "GIF87a", 6) || startsWith(b, "GIF89a", 6) || startsWith(b, "8BPS", 4) ||
         startsWith(b, "#?RADIANCE\n", 11) || startsWith(b, "#?RGBE\n", 7) ||
         (startsWith(b, "BM", 2) && b.size() >= 26) ||
         ((startsWith(b, "P5", 2) || startsWith(b, "P6", 2)) && b.size() > 2 &&
          (b[2] == ' ' || b[2] == '\n' || b[2] == '\r' || b[2] == '\t')) ||
         startsWith(b, "\x53\x80\xf6\x34", 4);
}

}  // namespace

ImageHeader readImageHeader(const std::string& bytes) {
  if (startsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return png(bytes);
  if (startsWith(bytes, "\xff\xd8\xff", 3)) return jpeg(bytes);
  ImageHeader h;
  if (otherPicture(bytes)) h.kind = ImageHeader::Kind::OtherPicture;
  return h;
}

}  // namespace eng
