// The synthesised clips: lengths, headroom, audible, seamless loops, no clicks at the ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "assets/sound_clips.h"

namespace {

double peakOf(const eng::AudioClip& c) {
  int top = 0;
  for (auto s : c.samples) top = std::max(top, std::abs(static_cast<int>(s)));
  return top / 32768.0;
}

double rmsOf(const eng::AudioClip& c, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(c.samples[i]) * c.samples[i];
  return to > from ? std::sqrt(sum / (to - from)) / 32768.0 : 0.0;
}

int maxStep(const eng::AudioClip& c) {
  int m = 0;
  for (std::size_t i = 1; i < c.samples.size(); ++i) m = std::max(m, std::abs(c.samples[i] - c.samples[i - 1]));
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
  const eng::AudioClip& c = *clip;
  EXPECT_EQ(c.name, k.name);
  EXPECT_EQ(c.sampleRate, 44100);
  EXPECT_GE(c.seconds(), k.minSeconds);
  EXPECT_LE(c.seconds(), k.maxSeconds);
  EXPECT_LT(peakOf(c), k.peakBelow);
  EXPECT_GT(rmsOf(c, 0, c.samples.size()), 0.01) << "audible";

  const int first = c.samples.front(), last = c.samples.back();
  if (k.loops) {
    // The seam is no rougher than anywhere inside the clip.
    EXPECT_LE(std::abs(last - first), maxStep(c));
  } else {
    // Fades in and out: no click at either end.
    EXPECT_LT(std::abs(first), 0.02 * 32768);
    EXPECT_LT(std::abs(last), 0.02 * 32768);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clips, SoundClipTest,
    ::testing::Values(Case{"click", &SoundClips::click, 0.03, 0.05, 0.9, false},
                      Case{"move", &SoundClips::move, 0.75, 0.85, 0.9, true},
                      Case{"win", &SoundClips::win, 0.7, 0.9, 0.9, false},
                      Case{"music", &SoundClips::music, 60.0, 90.0, 0.5, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundClips, BuiltOnceInTheBackgroundAndEverySlotFilled) {
  prepareSoundClipsInBackground();  // as the app does at start
  prepareSoundClipsInBackground();  // a second call starts nothing more
  const SoundClips& a = soundClips();
  const SoundClips& b = soundClips();
  EXPECT_EQ(&a, &b);
  for (auto slot : {a.music1, a.music2, a.music3, a.music4}) {
    ASSERT_TRUE(slot);
    EXPECT_FALSE(slot->samples.empty());
  }
  // The thread made exactly what the synthesis makes in place.
  const SoundClips fresh = makeSoundClips();
  EXPECT_EQ(a.click->samples, fresh.click->samples);
  EXPECT_EQ(a.music->samples, fresh.music->samples);
}

TEST(SoundClips, FootstepLoopHasTwoEvenSteps) {
  const eng::AudioClip& c = *soundClips().move;
  const std::size_t half = c.samples.size() / 2;
  double one = rmsOf(c, 0, half), two = rmsOf(c, half, c.samples.size());
  EXPECT_GT(one, 0.01);
  EXPECT_GT(two, 0.01);
  EXPECT_LT(std::max(one, two) / std::min(one, two), 1.6);
  // Each step dies away before the next: quiet just before each half ends.
  const std::size_t tail = c.samples.size() / 10;
  EXPECT_LT(rmsOf(c, half - tail, half), 0.1 * one);
  EXPECT_LT(rmsOf(c, c.samples.size() - tail, c.samples.size()), 0.1 * two);
}

TEST(SoundClips, MusicKeepsPlayingThroughout) {
  // No long silent stretch anywhere in the loop (every 3 s window sounds).
  const eng::AudioClip& c = *soundClips().music;
  const std::size_t window = 3 * 44100;
  for (std::size_t at = 0; at + window <= c.samples.size(); at += window)
    EXPECT_GT(rmsOf(c, at, at + window), 0.01) << "at " << at / 44100 << " s";
}

}  // namespace
