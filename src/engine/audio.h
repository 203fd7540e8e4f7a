#pragma once
// Audio clips (PCM made in code), audio sources, and the backend that plays them.
// Without a device the backend is silent but keeps time, so playing/stopped reads true.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace eng {

// Samples made as they play, part by part (a long music need not be kept whole).
class SampleStream {
 public:
  virtual ~SampleStream() = default;
  // The next `count` samples; after the clip's last one it goes on from its first.
  virtual void read(std::int16_t* out, std::size_t count) = 0;
};

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;  // mono; empty when streamed
  // A streamed clip: its length in samples, and a reader from its start (one per voice).
  std::size_t streamedLength = 0;
  std::function<std::unique_ptr<SampleStream>()> openStream;

  bool streamed() const { return static_cast<bool>(openStream); }
  std::size_t length() const { return streamed() ? streamedLength : samples.size(); }
  double seconds() const { return sampleRate > 0 ? static_cast<double>(length()) / sampleRate : 0.0; }
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a voice; returns its id (> 0), or 0 when it cannot play.
  virtual int play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
  virtual void stop(int voice) = 0;
  virtual bool isPlaying(int voice) const = 0;
  virtual void setVolume(int voice, float volume) = 0;
  // Left (-1) to right (1) of the listener; a voice starts in the middle. Backends
  // without stereo ignore it.
  virtual void setPan(int voice, float pan) {
    (void)voice;
    (void)pan;
  }
  virtual void update(double dt) = 0;  // once per frame
  virtual bool hasDevice() const = 0;
  virtual void resume() {}  // a user gesture happened (browsers start audio only then)
};

// Keeps time without a device: voices end after their clip's length.
class NullAudioBackend : public AudioBackend {
 public:
  int play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  void setVolume(int, float) override {}
  void update(double dt) override;
  bool hasDevice() const override { return false; }

 private:
  struct Voice {
    int id;
    double left;
    bool loop;
  };
  std::vector<Voice> voices_;
  int next_ = 1;
};

class AudioSource : public ComponentT<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o);
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnEnable = false;  // music: plays whenever the source is enabled
  float volume = 1.0f;

  void play();                                            // the clip, from the beginning (restarts if playing)
  void stop();                                            // the clip and any one-shots
  void playOneShot(const std::shared_ptr<AudioClip>& c);  // overlapping; silent while disabled
  bool isPlaying() const;
  void setEnabled(bool on);  // off stops it; on starts it again when playOnEnable
  void setVolume(float v);   // also for what is playing now

  void start() override;
  void onDestroy() override;

  // What this source last started (for tests and the state output).
  std::string lastPlayed;
  int playCount = 0;

 private:
  int voice_ = 0;
  std::vector<int> oneShots_;
};

AudioBackend& audio();
void setAudio(std::unique_ptr<AudioBackend> backend);

}  // namespace eng
