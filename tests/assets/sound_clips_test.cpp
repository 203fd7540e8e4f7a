// The synthesised clips: lengths, headroom, audible, seamless loops, no clicks at the ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/sound_clips.h"

using namespace corridors;

namespace {

using Pcm = std::vector<std::int16_t>;

// One pass of a clip, read from a fresh stream where it is streamed.
Pcm pcmOf(const eng::AudioClip& c) {
  if (!c.streamed()) return c.samples;
  Pcm out(c.length());
  c.openStream()->read(out.data(), out.size());
  return out;
}

double peakOf(const Pcm& c) {
  int top = 0;
  for (auto s : c) top = std::max(top, std::abs(static_cast<int>(s)));
  return top / 32768.0;
}

double rmsOf(const Pcm& c, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(c[i]) * c[i];
  return to > from ? std::sqrt(sum / (to - from)) / 32768.0 : 0.0;
}

int maxStep(const Pcm& c) {
  int m = 0;
  for (std::size_t i = 1; i < c.size(); ++i) m = std::max(m, std::abs(c[i] - c[i - 1]));
  return m;
}

struct Case {
  const char* name;
  std::shared_ptr<eng::AudioClip> SoundClips::*clip;
  double minSeconds, maxSeconds;
  double peakBelow;
  bool loops;
};

class SoundClipTest : public ::testing::TestWithParam<Case> {};

TEST_P(SoundClipTest, ShapeAndLoudness) {
  const Case& k = GetParam();
  const auto& clip = soundClips().*(k.clip);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, k.name);
  EXPECT_EQ(clip->sampleRate, 44100);
  EXPECT_GE(clip->seconds(), k.minSeconds);
  EXPECT_LE(clip->seconds(), k.maxSeconds);
  const Pcm c = pcmOf(*clip);
  ASSERT_EQ(c.size(), clip->length());
  EXPECT_LT(peakOf(c), k.peakBelow);
  EXPECT_GT(rmsOf(c, 0, c.size()), 0.01) << "audible";

  const int first = c.front(), last = c.back();
  if (k.loops) {
    // The seam is no rougher than anywhere inside the clip.
    EXPECT_LE(std::abs(last - first), maxStep(c));
  } else {
    // Fades in and out: no click at either end.
    EXPECT_LT(std::abs(first), 0.02 * 32768);
    EXPECT_LT(std::abs(last), 0.02 * 32768);
  }
}

INSTANTIATE_TEST_SUITE_P(Clips, SoundClipTest,
                         ::testing::Values(Case{"click", &SoundClips::click, 0.03, 0.05, 0.9, false},
                                           Case{"move", &SoundClips::move, 0.75, 0.85, 0.9, true},
                                           Case{"win", &SoundClips::win, 0.7, 0.9, 0.9, false},
                                           Case{"music", &SoundClips::music, 60.0, 90.0, 0.5, true},
                                           Case{"thud", &SoundClips::thud, 0.05, 0.15, 0.9, false},
                                           Case{"padlock", &SoundClips::padlock, 0.08, 0.15, 0.9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundClips, BuiltOnceInTheBackgroundAndEverySlotFilled) {
  prepareSoundClipsInBackground();  // as the app does at start
  prepareSoundClipsInBackground();  // a second call starts nothing more
  const SoundClips& a = soundClips();
  const SoundClips& b = soundClips();
  EXPECT_EQ(&a, &b);
  for (auto slot : {a.music1, a.music2, a.music3, a.music4}) {
    ASSERT_TRUE(slot);
    EXPECT_GT(slot->length(), 0u);
  }
  // The thread made exactly what the synthesis makes in place.
  const SoundClips fresh = makeSoundClips();
  EXPECT_EQ(a.click->samples, fresh.click->samples);
  EXPECT_EQ(pcmOf(*a.music), pcmOf(*fresh.music));
}

TEST(SoundClips, FootstepLoopHasTwoEvenSteps) {
  const Pcm c = pcmOf(*soundClips().move);
  const std::size_t half = c.size() / 2;
  double one = rmsOf(c, 0, half), two = rmsOf(c, half, c.size());
  EXPECT_GT(one, 0.01);
  EXPECT_GT(two, 0.01);
  EXPECT_LT(std::max(one, two) / std::min(one, two), 1.6);
  // Each step dies away before the next: quiet just before each half ends.
  const std::size_t tail = c.size() / 10;
  EXPECT_LT(rmsOf(c, half - tail, half), 0.1 * one);
  EXPECT_LT(rmsOf(c, c.size() - tail, c.size()), 0.1 * two);
}

// The blocked-input knock answers softly: quieter than the click at its peak and overall.
TEST(SoundClips, ThudIsQuieterThanTheClick) {
  const Pcm thud = pcmOf(*soundClips().thud), click = pcmOf(*soundClips().click);
  EXPECT_LT(peakOf(thud), peakOf(click));
  EXPECT_LT(rmsOf(thud, 0, thud.size()), rmsOf(click, 0, click.size()));
}

TEST(SoundClips, MusicKeepsPlayingThroughout) {
  // No long silent stretch anywhere in the loop (every 3 s window sounds).
  const Pcm c = pcmOf(*soundClips().music);
  const std::size_t window = 3 * 44100;
  for (std::size_t at = 0; at + window <= c.size(); at += window)
    EXPECT_GT(rmsOf(c, at, at + window), 0.01) << "at " << at / 44100 << " s";
}

}  // namespace

// The music is made as it plays; it must sound exactly as the whole clip it replaced
// (its samples' checksum), whatever parts it is read in, pass after pass.
TEST(SoundClips, StreamedMusicIsTheSameLoopInAnyPartsAndEveryPass) {
  const auto& music = *soundClips().music;
  ASSERT_TRUE(music.streamed());
  const Pcm loop = pcmOf(music);
  ASSERT_EQ(loop.size(), 3175200u);
  std::uint64_t h = 1469598103934665603ull;
  for (auto s : loop) {
    h ^= static_cast<std::uint16_t>(s);
    h *= 1099511628211ull;
  }
  EXPECT_EQ(h, 0x10836a7877ba84cfull) << "the music changed";

  auto stream = music.openStream();
  Pcm read(2 * loop.size() + 5000);
  const std::size_t parts[] = {1, 2047, 2049, 16384, 100000, 3};
  for (std::size_t at = 0, k = 0; at < read.size(); ++k) {
    const std::size_t n = std::min(parts[k % 6], read.size() - at);
    stream->read(read.data() + at, n);
    at += n;
  }
  for (std::size_t i = 0; i < read.size(); ++i)
    ASSERT_EQ(read[i], loop[i % loop.size()]) << "sample " << i << " (pass " << i / loop.size() + 1 << ")";
}
