#pragma once
// eng::AudioBackend on OpenAL: OpenAL Soft natively, emscripten's OpenAL in a browser.
// Without a device (CI, servers, a muted machine) it logs one line and runs exactly like
// eng::NullAudioBackend: silent, but voices still end after their clip's length.
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "platform/openal/al_api.h"

namespace platform {

class OpenALAudioBackend : public eng::AudioBackend {
 public:
  static constexpr int kDefaultVoices = 24;
  static constexpr int kStreamBuffers = 4;
  static constexpr std::size_t kStreamChunk = 16384;  // samples per buffer: 1.5 s ahead at 44.1 kHz

  // Plays through `al` (copied). deviceName null opens the default device. A device that
  // cannot open (or a context that cannot be made) leaves the backend silent.
  explicit OpenALAudioBackend(const AlApi& al, const char* deviceName = nullptr, int maxVoices = kDefaultVoices);
  ~OpenALAudioBackend() override;
  OpenALAudioBackend(const OpenALAudioBackend&) = delete;
  OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

  // Clips are treated as immutable once played: their buffer is uploaded once. A streamed
  // clip's voice reads its own stream instead, a few short buffers ahead of the device,
  // refilled at each update.
  int play(const std::shared_ptr<eng::AudioClip>& clip, float volume, bool loop) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  void setVolume(int voice, float volume) override;
  void setPan(int voice, float pan) override;
  void update(double dt) override;
  bool hasDevice() const override { return context_ != nullptr; }
  void resume() override;

  // For tests and diagnostics.
  std::size_t sourceCount() const { return voices_.size(); }
  std::size_t busyVoices() const;
  std::size_t cachedBuffers() const { return buffers_.size(); }
  bool sounding(int voice) const;  // its source is playing right now

 private:
  struct Voice {
    ALuint source = 0;
    int id = 0;  // 0: free
    bool loop = false;
    unsigned long long startedAt = 0;           // play order, to steal the oldest one-shot
    std::shared_ptr<eng::AudioClip> clip;       // keeps the buffer's clip alive while bound
    std::unique_ptr<eng::SampleStream> stream;  // a streamed clip's reader
    std::size_t streamLeft = 0;                 // samples still to queue (loops never run out)
    ALuint streamBuffers[kStreamBuffers] = {};
  };

  bool makeCurrent() const;
  Voice* find(int id);
  const Voice* find(int id) const;
  Voice* freeVoice();
  void release(Voice& v);
  ALuint bufferFor(const std::shared_ptr<eng::AudioClip>& clip);
  void reclaimFinished();
  bool startStream(Voice& v);
  bool fillStreamBuffer(Voice& v, ALuint buffer);
  void refillStream(Voice& v);
  bool streamHasMore(const Voice& v) const { return v.loop || v.streamLeft > 0; }
  void dropStaleBuffers();

  AlApi al_;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  eng::NullAudioBackend silent_;
  std::vector<Voice> voices_;
  std::map<std::weak_ptr<eng::AudioClip>, ALuint, std::owner_less<std::weak_ptr<eng::AudioClip>>> buffers_;
  std::vector<std::int16_t> streamScratch_;
  int nextId_ = 1;
  unsigned long long playOrder_ = 0;
};

}  // namespace platform
