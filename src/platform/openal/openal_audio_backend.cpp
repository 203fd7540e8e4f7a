// Sections: device and context | voices | streams | buffers | playing and stopping | volume, pan,
// update
#include "platform/openal/openal_audio_backend.h"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/log.h"

namespace platform {

// Each failure here ends in one silent state with context_ null, which the public methods test
// before handing over to silent_ or returning. Getting fewer sources than maxVoices is accepted:
// the backend then works with those it got.
OpenALAudioBackend::OpenALAudioBackend(const AlApi& al, const char* deviceName, int maxVoices) : al_(al) {
  device_ = al_.alcOpenDevice(deviceName);
  if (device_) {
    context_ = al_.alcCreateContext(device_, nullptr);
    if (context_ && al_.alcMakeContextCurrent(context_) != ALC_TRUE) {
      al_.alcDestroyContext(context_);
      context_ = nullptr;
    }
  }
  if (context_) {
    // alGetError returns the stored error and clears it. Without this call an older error would be
    // blamed on the first source.
    al_.alGetError();
    for (int i = 0; i < maxVoices; ++i) {
      ALuint s = 0;
      al_.alGenSources(1, &s);
      if (al_.alGetError() != AL_NO_ERROR) break;
      // Non-positional: every voice plays centred at full distance-free gain.
      al_.alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
      al_.alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
      Voice v;
      v.source = s;
      voices_.push_back(std::move(v));
    }
  }
  // A context without a single source counts as no device, since play() could never find a voice.
  if (!context_ || voices_.empty()) {
    for (auto& v : voices_) al_.alDeleteSources(1, &v.source);
    voices_.clear();
    if (context_) {
      // The context is made non-current first, because a current context must not be destroyed.
      al_.alcMakeContextCurrent(nullptr);
      al_.alcDestroyContext(context_);
      context_ = nullptr;
    }
    if (device_) al_.alcCloseDevice(device_);
    device_ = nullptr;
    eng::logInfo("no sound device: running silent");
  }
}

// Voices go before cached buffers, because OpenAL refuses to delete a buffer still attached to a
// source. The context and then the device follow, as the deletions need both.
OpenALAudioBackend::~OpenALAudioBackend() {
  if (!context_) return;
  makeCurrent();
  for (auto& v : voices_) {
    release(v);
    al_.alDeleteSources(1, &v.source);
  }
  voices_.clear();
  for (auto& [clip, buffer] : buffers_) al_.alDeleteBuffers(1, &buffer);
  buffers_.clear();
  al_.alcMakeContextCurrent(nullptr);
  al_.alcDestroyContext(context_);
  al_.alcCloseDevice(device_);
}

// Another backend (a test, a replaced backend) may have made its own context current.
bool OpenALAudioBackend::makeCurrent() const {
  if (!context_) return false;
  if (al_.alcGetCurrentContext() != context_) al_.alcMakeContextCurrent(context_);
  return true;
}

OpenALAudioBackend::Voice* OpenALAudioBackend::find(int id) {
  // Free voices carry id 0, so without this test an id of 0, which play() returns on failure,
  // would match a free voice.
  if (id <= 0) return nullptr;
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const OpenALAudioBackend::Voice* OpenALAudioBackend::find(int id) const {
  return const_cast<OpenALAudioBackend*>(this)->find(id);
}

std::size_t OpenALAudioBackend::busyVoices() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

// Returns a voice to the free state, also after a start that failed halfway. The source is stopped
// first because the buffer of a playing source cannot be changed, and detached before the stream's
// buffers are deleted. The source itself is kept for the next clip.
void OpenALAudioBackend::release(Voice& v) {
  al_.alSourceStop(v.source);
  al_.alSourcei(v.source, AL_BUFFER, 0);  // also unqueues a stream's buffers
  // Testing the first name is enough: alGenBuffers makes all the names or none, and startStream()
  // zeroes them on failure.
  if (v.streamBuffers[0]) {
    al_.alDeleteBuffers(kStreamBuffers, v.streamBuffers);
    for (ALuint& b : v.streamBuffers) b = 0;
  }
  v.stream.reset();
  v.streamLeft = 0;
  v.id = 0;
  v.loop = false;
  v.clip.reset();
}

// A stream that ran dry while the game was held up (a long frame) is topped up and goes
// on; only one that has nothing more to play is finished.
void OpenALAudioBackend::reclaimFinished() {
  for (auto& v : voices_) {
    if (v.id == 0) continue;
    ALint state = AL_STOPPED;
    al_.alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING || state == AL_PAUSED) continue;
    if (v.stream && streamHasMore(v))
      refillStream(v);
    else
      release(v);
  }
}

bool OpenALAudioBackend::fillStreamBuffer(Voice& v, ALuint buffer) {
  // The last chunk of a one-shot may be short: 40000 samples give 16384, 16384 and 7232, then n is
  // 0 and the buffer is left out of the queue.
  const std::size_t n = v.loop ? kStreamChunk : std::min(kStreamChunk, v.streamLeft);
  if (n == 0) return false;
  streamScratch_.resize(n);
  v.stream->read(streamScratch_.data(), n);
  al_.alBufferData(buffer, AL_FORMAT_MONO16, streamScratch_.data(), static_cast<ALsizei>(n * sizeof(std::int16_t)),
                   v.clip->sampleRate);
  if (!v.loop) v.streamLeft -= n;
  return true;
}

// On false the voice may already own buffers or a stream; play() then calls release(), which frees
// them.
bool OpenALAudioBackend::startStream(Voice& v) {
  al_.alGetError();
  al_.alGenBuffers(kStreamBuffers, v.streamBuffers);
  if (al_.alGetError() != AL_NO_ERROR) {
    for (ALuint& b : v.streamBuffers) b = 0;
    return false;
  }
  v.stream = v.clip->openStream();
  v.streamLeft = v.clip->streamedLength;
  if (!v.stream) return false;
  al_.alSourcei(v.source, AL_BUFFER, 0);
  al_.alSourcei(v.source, AL_LOOPING, AL_FALSE);  // the stream loops, not the source
  for (ALuint b : v.streamBuffers) {
    // A short clip may fill fewer than four buffers. The others stay unqueued and are still
    // deleted by release().
    if (!fillStreamBuffer(v, b)) break;
    al_.alSourceQueueBuffers(v.source, 1, &b);
  }
  return al_.alGetError() == AL_NO_ERROR;
}

// Swaps played buffers for fresh data. Near the end of a one-shot, buffers are unqueued without
// being queued again, so the queue drains and reclaimFinished() can later free the voice.
void OpenALAudioBackend::refillStream(Voice& v) {
  ALint done = 0;
  al_.alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &done);
  for (; done > 0; --done) {
    ALuint b = 0;
    al_.alSourceUnqueueBuffers(v.source, 1, &b);
    if (fillStreamBuffer(v, b)) al_.alSourceQueueBuffers(v.source, 1, &b);
  }
  ALint state = AL_STOPPED, queued = 0;
  al_.alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  al_.alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
  // A source that ran out of buffers has stopped and does not start again by itself when more are
  // queued.
  if (state != AL_PLAYING && state != AL_PAUSED && queued > 0) al_.alSourcePlay(v.source);
}

// Looks for an idle voice, then for one whose sound has ended, and only then cuts one off. The
// result is null only when every voice is looping.
OpenALAudioBackend::Voice* OpenALAudioBackend::freeVoice() {
  auto idle = [&]() -> Voice* {
    for (auto& v : voices_)
      if (v.id == 0) return &v;
    return nullptr;
  };
  if (Voice* v = idle()) return v;
  reclaimFinished();
  if (Voice* v = idle()) return v;
  // Full: the oldest one-shot gives way. Loops (music, footsteps) are never cut.
  Voice* oldest = nullptr;
  for (auto& v : voices_)
    if (!v.loop && (!oldest || v.startedAt < oldest->startedAt)) oldest = &v;
  if (oldest) release(*oldest);
  return oldest;
}

// Returns the clip's cached buffer or uploads one; 0 means failure. Failures are not cached, so
// the next play of the clip tries again.
ALuint OpenALAudioBackend::bufferFor(const std::shared_ptr<eng::AudioClip>& clip) {
  // The weak key does not keep the clip alive. owner_less compares ownership rather than the
  // pointer, so the map's order holds after a clip expires.
  std::weak_ptr<eng::AudioClip> key = clip;
  auto it = buffers_.find(key);
  if (it != buffers_.end()) return it->second;
  al_.alGetError();
  ALuint b = 0;
  al_.alGenBuffers(1, &b);
  if (al_.alGetError() != AL_NO_ERROR) return 0;
  al_.alBufferData(b, AL_FORMAT_MONO16, clip->samples.data(),
                   static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
  if (al_.alGetError() != AL_NO_ERROR) {
    al_.alDeleteBuffers(1, &b);
    eng::logError("sound clip " + clip->name + " could not be loaded");
    return 0;
  }
  buffers_.emplace(std::move(key), b);
  return b;
}

// Buffers of clips nobody holds any more. A bound buffer's clip is held by its voice,
// so every buffer dropped here is unbound.
void OpenALAudioBackend::dropStaleBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->first.expired()) {
      al_.alDeleteBuffers(1, &it->second);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

// Returns the new voice's id, or 0 when nothing was started. The id is set only after the source
// has started without an error, so each failure leaves the voice free.
int OpenALAudioBackend::play(const std::shared_ptr<eng::AudioClip>& clip, float volume, bool loop) {
  if (!context_) return silent_.play(clip, volume, loop);
  if (!clip || clip->length() == 0 || clip->sampleRate <= 0) return 0;
  makeCurrent();
  ALuint buffer = clip->streamed() ? 0 : bufferFor(clip);
  if (!clip->streamed() && !buffer) return 0;
  Voice* v = freeVoice();
  if (!v) return 0;
  // loop and clip must be set before startStream(), which opens the stream from the clip and reads
  // loop to size the chunks.
  v->loop = loop;
  v->clip = clip;
  al_.alGetError();
  if (clip->streamed()) {
    if (!startStream(*v)) {
      release(*v);
      eng::logError("sound clip " + clip->name + " could not be streamed");
      return 0;
    }
  } else {
    al_.alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    al_.alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
  // OpenAL rejects a negative gain. With 0 as the first argument, std::max also turns a NaN volume
  // into 0.
  al_.alSourcef(v->source, AL_GAIN, std::max(0.0f, volume));
  al_.alSource3f(v->source, AL_POSITION, 0.0f, 0.0f, 0.0f);  // a reused voice forgets its pan
  al_.alSourcePlay(v->source);
  if (al_.alGetError() != AL_NO_ERROR) {
    release(*v);
    return 0;
  }
  v->id = nextId_;
  // Ids run from 1 to 0x7fffffff and start again at 1, so they never become 0 or negative, which
  // find() rejects.
  nextId_ = nextId_ == 0x7fffffff ? 1 : nextId_ + 1;
  // Age has its own counter because after the ids wrap a newer voice can have a smaller id.
  v->startedAt = ++playOrder_;
  return v->id;
}

void OpenALAudioBackend::stop(int voice) {
  if (!context_) return silent_.stop(voice);
  makeCurrent();
  if (Voice* v = find(voice)) release(*v);
}

bool OpenALAudioBackend::isPlaying(int voice) const {
  if (!context_) return silent_.isPlaying(voice);
  // The id of a released voice is no longer found, so a caller may keep an old one and simply gets
  // false.
  const Voice* v = find(voice);
  if (!v) return false;
  if (v->stream && streamHasMore(*v)) return true;  // even while topped up after a long frame
  makeCurrent();
  ALint state = AL_STOPPED;
  al_.alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

// Unlike isPlaying(), this reports a stream that has run dry as not sounding, even if it has more
// to play. In the silent state voices_ is empty, so the result is false.
bool OpenALAudioBackend::sounding(int voice) const {
  const Voice* v = find(voice);
  if (!v || !makeCurrent()) return false;
  ALint state = AL_STOPPED;
  al_.alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenALAudioBackend::setVolume(int voice, float volume) {
  if (!context_) return silent_.setVolume(voice, volume);
  makeCurrent();
  if (Voice* v = find(voice)) al_.alSourcef(v->source, AL_GAIN, std::max(0.0f, volume));
}

// On a unit circle in front of the listener, so the loudness stays while it moves.
void OpenALAudioBackend::setPan(int voice, float pan) {
  if (!context_) return;
  makeCurrent();
  // The clamp keeps the square root's argument from going negative, and a NaN or infinite pan is
  // centred. A pan of 0.6 gives the point (0.6, 0, -0.8), at distance 1.
  const float x = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
  if (Voice* v = find(voice)) al_.alSource3f(v->source, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
}

// Finished voices are released first, so the clips they held can expire and lose their buffers in
// the same update.
void OpenALAudioBackend::update(double dt) {
  if (!context_) return silent_.update(dt);
  makeCurrent();
  reclaimFinished();
  for (auto& v : voices_)
    if (v.id != 0 && v.stream) refillStream(v);
  dropStaleBuffers();
}

void OpenALAudioBackend::resume() {
#ifdef __EMSCRIPTEN__
  // Browsers keep an audio context suspended until a user gesture; this runs inside one.
  if (!context_) return;
  // clang-format off
  EM_ASM({
    if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx &&
        AL.currentCtx.audioCtx.state === 'suspended') {
      AL.currentCtx.audioCtx.resume();
    }
  });
  // clang-format on
#endif
}

}  // namespace platform
