#pragma once
// The symbols of the game's codes (maze codes, runs): Crockford's Base32 carrying a stream
// of bits, high bits first, and a check symbol at the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corridors::codes {

inline constexpr const char* kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// A symbol's value, -1 for none; I and L read as 1, O as 0.
inline int symbolValue(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'I' || c == 'L') return 1;
  if (c == 'O') return 0;
  for (int v = 0; v < 32; ++v)
    if (kAlphabet[v] == c) return v;
  return -1;
}

// Horner's rule over GF(32) (x^5 + x^2 + 1): each position weighs a different power of
// the generator, so a changed symbol or two swapped ones change the sum.
inline int mulAlpha(int v) {
  v <<= 1;
  if (v & 32) v ^= 0x25;
  return v;
}

inline int checkSum(const std::vector<int>& symbols) {
  int s = 0;
  for (int v : symbols) s = mulAlpha(s) ^ v;
  return s;
}

class BitWriter {
 public:
  void put(std::uint64_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) putBit(static_cast<int>((value >> i) & 1u));
  }
  void putBit(int bit) {
    if (used_ == 0) symbols_.push_back(0);
    symbols_.back() |= bit << (4 - used_);
    used_ = (used_ + 1) % 5;
  }
  std::string finish() {
    symbols_.push_back(mulAlpha(checkSum(symbols_)));
    std::string out;
    for (int v : symbols_) out += kAlphabet[v];
    return out;
  }

 private:
  std::vector<int> symbols_;
  int used_ = 0;
};

class BitReader {
 public:
  explicit BitReader(const std::vector<int>& symbols) : symbols_(symbols) {}
  // False, taking nothing, when fewer bits are left; the value is then 0.
  bool get(int bits, std::uint64_t& value) {
    value = 0;
    if (at_ + static_cast<std::size_t>(bits) > symbols_.size() * 5) return false;
    for (int i = 0; i < bits; ++i) {
      value = (value << 1) | static_cast<std::uint64_t>((symbols_[at_ / 5] >> (4 - at_ % 5)) & 1);
      ++at_;
    }
    return true;
  }
  // What is left after the fields: "" when only zero bits of the last symbol remain.
  std::string rest() const {
    const std::size_t usedSymbols = (at_ + 4) / 5;
    if (usedSymbols < symbols_.size()) return "too long";
    for (std::size_t b = at_; b < usedSymbols * 5; ++b)
      if ((symbols_[b / 5] >> (4 - b % 5)) & 1) return "stray bits at its end";
    return "";
  }

 private:
  const std::vector<int>& symbols_;
  std::size_t at_ = 0;
};

// The symbols of `text` (hyphens and spaces skipped) without their check symbol. False
// with the reason (no prefix) for a symbol outside the alphabet, fewer than `least`
// symbols, or a check that fails.
inline bool readSymbols(const std::string& text, std::size_t least, std::vector<int>& symbols, std::string& error) {
  symbols.clear();
  for (char c : text) {
    if (c == '-' || c == ' ') continue;
    const int v = symbolValue(c);
    if (v < 0) {
      const unsigned char u = static_cast<unsigned char>(c);
      error = u >= 0x21 && u <= 0x7e ? "'" + std::string(1, c) + "' is not a code symbol"
                                     : "holds a character that is not a code symbol";
      return false;
    }
    symbols.push_back(v);
  }
  if (symbols.empty()) {
    error = "empty";
    return false;
  }
  if (symbols.size() < least) {
    error = "truncated";
    return false;
  }
  if (checkSum(symbols) != 0) {
    error = "does not check (a symbol is wrong, missing or two are swapped)";
    return false;
  }
  symbols.pop_back();
  return true;
}

}  // namespace corridors::codes
