/*
 * Packs the steps of a run into a bit stream and reads them back. A step is a 3-bit action, or an
 * escape and 3 more bits for the higher ones, then the frames since the step before, in groups of
 * 7 bits, lowest first, each followed by a bit that says whether another comes. An escape followed
 * by 0 ends the stream. The reader refuses a cut stream, padded numbers and anything left over
 * after the end.
 */
#include "game/run_record.h"

namespace corridors {

namespace {

constexpr int kRare = 7;

class ByteWriter {
 public:
  // Writes the highest bit first and opens a new byte only when one is needed, so the unused bits
  // of the last byte stay zero, as atEnd() expects.
  void put(std::uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      if (used_ == 0) bytes_.push_back(0);
      if ((value >> i) & 1u) bytes_.back() |= static_cast<std::uint8_t>(0x80u >> used_);
      used_ = (used_ + 1) % 8;
    }
  }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  int used_ = 0;
};

class ByteReader {
 public:
  explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool get(int bits, std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < bits; ++i) {
      if (at_ >= bytes_.size() * 8) return false;
      value = (value << 1) | ((bytes_[at_ / 8] >> (7 - at_ % 8)) & 1u);
      ++at_;
    }
    return true;
  }
  // Only zero bits left in the last byte.
  bool atEnd() const {
    // The position rounded up to whole bytes must be the full size, so not even an extra zero byte
    // may follow.
    if ((at_ + 7) / 8 != bytes_.size()) return false;
    for (std::size_t b = at_; b < bytes_.size() * 8; ++b)
      if ((bytes_[b / 8] >> (7 - b % 8)) & 1u) return false;
    return true;
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> packRun(const RunRecord& run) {
  ByteWriter w;
  int last = 0;
  for (const RunStep& s : run.steps) {
    const int a = static_cast<int>(s.action);
    if (a >= 8) {
      w.put(kRare, 3);
      // Actions from 8 up become 1 and more, which keeps 0 free for the end mark: action 9 is
      // written as 7, then 2.
      w.put(static_cast<std::uint32_t>(a - 7), 3);
    } else {
      w.put(static_cast<std::uint32_t>(a), 3);
    }
    std::uint32_t gap = static_cast<std::uint32_t>(s.frame - last > 0 ? s.frame - last : 0);
    last = s.frame;
    for (;;) {
      // A gap of 300 goes out as 44 with flag 1, then 2 with flag 0 (2 * 128 + 44).
      w.put(gap & 127u, 7);
      gap >>= 7;
      w.put(gap ? 1 : 0, 1);
      if (!gap) break;
    }
  }
  w.put(kRare, 3);
  w.put(0, 3);
  return w.bytes();
}

bool unpackRun(const std::vector<std::uint8_t>& bytes, RunRecord& run, std::string& error) {
  // After a failure run may still hold the steps read so far, so it is of use only when true is
  // returned.
  run = RunRecord();
  ByteReader r(bytes);
  long long frame = 0;
  for (;;) {
    std::uint32_t a = 0, more = 0;
    if (!r.get(3, a)) return (error = "truncated"), false;
    if (a == static_cast<std::uint32_t>(kRare)) {
      if (!r.get(3, more)) return (error = "truncated"), false;
      if (more == 0) break;
      if (more > 5) return (error = "an unknown step"), false;
      a = 7 + more;
    }
    std::uint32_t gap = 0;
    for (int shift = 0;; shift += 7) {
      std::uint32_t part = 0, flag = 0;
      if (!r.get(7, part) || !r.get(1, flag)) return (error = "truncated"), false;
      // Four groups at most, 28 bits, so the shift below stays within the 32-bit gap.
      if (shift > 21) return (error = "a step too far from the one before"), false;
      // One number, one way to write it: no empty group at its top.
      if (shift > 0 && part == 0 && !flag) return (error = "not written as the game writes runs"), false;
      gap |= part << shift;
      if (!flag) break;
    }
    // Added up in a long long and checked against the limit before the cast to int.
    frame += gap;
    if (frame > kMaxRunFrames) return (error = "longer than ten hours"), false;
    if (run.steps.size() >= kMaxRunSteps) return (error = "too many steps"), false;
    run.steps.push_back({static_cast<int>(frame), static_cast<RunAction>(a)});
  }
  if (!r.atEnd()) return (error = "too long"), false;
  return true;
}

}  // namespace corridors
