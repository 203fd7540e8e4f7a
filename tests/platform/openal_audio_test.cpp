// The OpenAL backend on OpenAL Soft's null device (sources play in real time, silently),
// and its no-device path.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/log.h"
#include "platform/openal/openal_audio_backend.h"
#include "platform/sdl/openal_library.h"

namespace {

using platform::OpenALAudioBackend;

// The clip holds seconds * sampleRate samples, so its playing time does not depend on the rate.
// The step of 0.0627 radians a sample is about 440 Hz at 44100 samples a second.
std::shared_ptr<eng::AudioClip> tone(double seconds, const char* name = "tone") {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = name;
  c->samples.resize(static_cast<std::size_t>(seconds * c->sampleRate));
  for (std::size_t i = 0; i < c->samples.size(); ++i)
    c->samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.0627));
  return c;
}

// The library the window opens for its sound.
const platform::AlApi* openAl() {
  std::string error;
  const platform::AlApi* al = eng::sdl::loadOpenAl(error);
  EXPECT_NE(al, nullptr) << error;
  return al;
}

// Waits (in real time, as the device plays) until the voice has ended.
bool waitUntilEnded(OpenALAudioBackend& b, int voice) {
  // Each round sleeps as long as the time it reports to update(). After 1000 rounds, at least five
  // seconds, it gives up, so a voice that never ends fails the test instead of hanging it.
  for (int i = 0; i < 1000; ++i) {
    b.update(0.005);
    if (!b.isPlaying(voice)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

class OpenALBackendTest : public ::testing::Test {
 protected:
  // The 0 keeps a driver already chosen in the environment. This runs before the suite's first
  // SetUp(), and so before a device is opened, which is when OpenAL Soft needs the setting.
  static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }
  void SetUp() override {
    const platform::AlApi* al = openAl();
    ASSERT_NE(al, nullptr);
    backend = std::make_unique<OpenALAudioBackend>(*al);
    // A fatal failure in SetUp() skips the test body, so the tests can use the backend without
    // checking it.
    ASSERT_TRUE(backend->hasDevice()) << "the null device should open with ALSOFT_DRIVERS=null";
  }
  std::unique_ptr<OpenALAudioBackend> backend;
};

TEST_F(OpenALBackendTest, PlayStopAndUnknownVoices) {
  auto clip = tone(2.0);
  int v = backend->play(clip, 0.5f, false);
  ASSERT_GT(v, 0);
  EXPECT_TRUE(backend->isPlaying(v));
  backend->setVolume(v, 0.2f);
  backend->stop(v);
  EXPECT_FALSE(backend->isPlaying(v));
  backend->stop(v);  // twice is harmless
  backend->stop(12345);
  EXPECT_FALSE(backend->isPlaying(0));
  EXPECT_FALSE(backend->isPlaying(12345));
  EXPECT_EQ(backend->busyVoices(), 0u);

  // A missing clip and one without samples both give 0, the id that isPlaying() above reports as
  // not playing.
  EXPECT_EQ(backend->play(nullptr, 1.0f, false), 0);
  EXPECT_EQ(backend->play(std::make_shared<eng::AudioClip>(), 1.0f, false), 0);
}

TEST_F(OpenALBackendTest, OneShotEndsAndItsVoiceIsReused) {
  auto clip = tone(0.05);
  int first = backend->play(clip, 1.0f, false);
  ASSERT_GT(first, 0);
  ASSERT_TRUE(waitUntilEnded(*backend, first));
  EXPECT_EQ(backend->busyVoices(), 0u);

  // Many more one-shots than sources, one after another: sources come back, and an old
  // voice id never reads the new sound on its former source.
  for (int i = 0; i < 3 * OpenALAudioBackend::kDefaultVoices; ++i) {
    // Each sound is stopped before the next starts, so the pool never fills up and the reuse seen
    // here is not stealing.
    int v = backend->play(clip, 1.0f, false);
    ASSERT_GT(v, 0);
    EXPECT_TRUE(backend->isPlaying(v));
    EXPECT_FALSE(backend->isPlaying(first));
    backend->stop(v);
  }
  // Three times as many plays as voices have not made the pool grow.
  EXPECT_EQ(backend->sourceCount(), static_cast<std::size_t>(OpenALAudioBackend::kDefaultVoices));
}

TEST_F(OpenALBackendTest, LoopOutlivesItsClipLengthUntilStopped) {
  int v = backend->play(tone(0.02), 1.0f, true);
  ASSERT_GT(v, 0);
  // 150 ms is more than seven lengths of the 20 ms clip, so a sound that did not loop would have
  // ended by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  backend->update(0.15);
  EXPECT_TRUE(backend->isPlaying(v));
  backend->stop(v);
  EXPECT_FALSE(backend->isPlaying(v));
}

TEST(OpenALBackendPool, FullPoolStealsTheOldestOneShotAndNeverALoop) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  const platform::AlApi* al = openAl();
  ASSERT_NE(al, nullptr);
  // With room for three voices, the fourth play() below has to take one from a sound still
  // playing.
  OpenALAudioBackend b(*al, nullptr, 3);
  ASSERT_TRUE(b.hasDevice());
  auto longClip = tone(5.0);
  int loop = b.play(longClip, 1.0f, true);
  int older = b.play(longClip, 1.0f, false);
  int newer = b.play(longClip, 1.0f, false);
  // The loop started first but is passed over. Of the two one-shots the older one gives way, and
  // the newer plays on.
  int extra = b.play(longClip, 1.0f, false);
  ASSERT_GT(extra, 0);
  EXPECT_TRUE(b.isPlaying(loop));
  EXPECT_FALSE(b.isPlaying(older));
  EXPECT_TRUE(b.isPlaying(newer));
  EXPECT_TRUE(b.isPlaying(extra));

  b.stop(newer);
  b.stop(extra);
  // The two stops left two free voices, so these loops fill the pool without taking anything.
  int loop2 = b.play(longClip, 1.0f, true);
  int loop3 = b.play(longClip, 1.0f, true);
  EXPECT_EQ(b.play(longClip, 1.0f, false), 0);  // only loops left: nothing to take
  EXPECT_TRUE(b.isPlaying(loop) && b.isPlaying(loop2) && b.isPlaying(loop3));
}

TEST_F(OpenALBackendTest, OneBufferPerClipFreedOnceTheClipIsGone) {
  auto a = tone(1.0, "a");
  auto b = tone(1.0, "b");
  // Three voices over two clips: both plays of a share one buffer, hence the count of 2.
  int va = backend->play(a, 1.0f, false);
  backend->play(a, 1.0f, false);
  int vb = backend->play(b, 1.0f, false);
  EXPECT_EQ(backend->cachedBuffers(), 2u);

  // A playing voice keeps its clip (and buffer) alive.
  b.reset();
  backend->update(0.0);
  EXPECT_EQ(backend->cachedBuffers(), 2u);
  EXPECT_TRUE(backend->isPlaying(vb));

  // The test gave up its own pointer above, so stopping this voice ends the last use of b. Clip a
  // is still held here and still playing, so the count falls from 2 to 1 and no further.
  backend->stop(vb);
  backend->update(0.0);
  EXPECT_EQ(backend->cachedBuffers(), 1u);
  EXPECT_TRUE(backend->isPlaying(va));
}

// A clip made as it plays: counts what its readers were asked for.
struct CountingStream : eng::SampleStream {
  // Shared with the test, and by each reader the clip opens, so it gives the total read even if a
  // loop opens a new reader.
  std::shared_ptr<std::size_t> total;
  explicit CountingStream(std::shared_ptr<std::size_t> t) : total(std::move(t)) {}
  void read(std::int16_t* out, std::size_t count) override {
    // The phase goes on from the running total, so one block joins the next without a jump in the
    // wave.
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::int16_t>(8000 * std::sin((*total + i) * 0.0627));
    *total += count;
  }
};

// Such a clip has no samples of its own, only a length and a way to open a reader. For example,
// 0.05 seconds at 192000 gives a length of 9600 samples.
std::shared_ptr<eng::AudioClip> streamed(double seconds, std::shared_ptr<std::size_t> total, int rate = 44100) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = "streamed";
  c->sampleRate = rate;
  c->streamedLength = static_cast<std::size_t>(seconds * rate);
  c->openStream = [total] { return std::make_unique<CountingStream>(total); };
  return c;
}

TEST_F(OpenALBackendTest, StreamedClipsPlayTheirLengthOnceOrLoopOnAndSurviveALongFrame) {
  // Once: it ends after its length, having read exactly that much.
  auto onceRead = std::make_shared<std::size_t>(0);
  auto once = streamed(0.1, onceRead);
  int v = backend->play(once, 1.0f, false);
  ASSERT_GT(v, 0);
  EXPECT_TRUE(backend->isPlaying(v));
  ASSERT_TRUE(waitUntilEnded(*backend, v));
  // Equality catches both a tail that was never read and a read past the end of the clip.
  EXPECT_EQ(*onceRead, once->streamedLength);
  EXPECT_EQ(backend->busyVoices(), 0u);

  // Looping, at a rate where the queued buffers last well under a second: a frame held up
  // longer than that (a level loading) must not end the music.
  auto loopRead = std::make_shared<std::size_t>(0);
  auto loop = streamed(0.05, loopRead, 192000);
  int l = backend->play(loop, 1.0f, true);
  ASSERT_GT(l, 0);
  // What play() read in advance. The count must rise above this later, which shows that the loop
  // was refilled and not just left to play out.
  const std::size_t queued = *loopRead;
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  backend->update(0.6);
  EXPECT_TRUE(backend->isPlaying(l));
  // Twenty ordinary frames, about 400 ms in all, give the voice time to recover and read on.
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    backend->update(0.02);
  }
  EXPECT_TRUE(backend->isPlaying(l));
  EXPECT_TRUE(backend->sounding(l)) << "the loop stopped after the long frame";
  EXPECT_GT(*loopRead, queued) << "the loop was not read on";
  backend->stop(l);
  EXPECT_FALSE(backend->isPlaying(l));
  EXPECT_EQ(backend->busyVoices(), 0u);
}

TEST(OpenALBackendNoDevice, LogsOnceStaysSilentAndKeepsTime) {
  const platform::AlApi* al = openAl();
  ASSERT_NE(al, nullptr);
  // The capture has to exist before the backend, because the line is logged while the backend is
  // constructed.
  eng::LogCapture log;
  OpenALAudioBackend b(*al, "no such sound device");
  EXPECT_FALSE(b.hasDevice());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "no sound device: running silent");

  auto clip = tone(1.0);
  int once = b.play(clip, 1.0f, false);
  int loop = b.play(clip, 1.0f, true);
  ASSERT_GT(once, 0);
  ASSERT_GT(loop, 0);
  // No sleeping here: without a device, the time passed to update() is what ends a sound. The
  // one-second clip still plays at 0.5 and has ended at 0.5 + 0.6 = 1.1, while the loop outlasts
  // ten seconds more.
  b.update(0.5);
  EXPECT_TRUE(b.isPlaying(once));
  b.update(0.6);
  EXPECT_FALSE(b.isPlaying(once));
  b.update(10.0);
  EXPECT_TRUE(b.isPlaying(loop));
  b.stop(loop);
  EXPECT_FALSE(b.isPlaying(loop));
  // Resuming without a device must not report the missing device a second time.
  b.resume();
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
