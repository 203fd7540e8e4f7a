// Sections: synthesis helpers | effects (click, padlock, steps, thud, win) | the music's score and
// stream | the clips and their cache
#include "assets/sound_clips.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <future>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/context_slots.h"

namespace corridors {

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct Partial {
  double ratio;  // of the fundamental
  double gain;
  double decay;  // time constant, seconds
};

// A struck tone: partials that each die away on their own, a smooth attack and a short
// fade at the end so the tail never clicks off. Rotating phasors instead of sin() per
// sample keep the long music cheap to build; four of them, one sample apart, so the
// steps do not wait on each other.
std::vector<float> renderTone(double hz, std::initializer_list<Partial> partials, double attack, double length,
                              double release) {
  std::vector<float> v(samplesFor(length), 0.0f);
  const std::size_t n = v.size();
  for (const Partial& p : partials) {
    double f = hz * p.ratio;
    if (f >= kRate / 2.0) continue;
    double w = 2.0 * kPi * f / kRate;
    double d = std::exp(-1.0 / (p.decay * kRate));
    double c[4], s[4], e[4];
    for (int j = 0; j < 4; ++j) {
      c[j] = std::cos(j * w);
      s[j] = std::sin(j * w);
      e[j] = p.gain * std::pow(d, j);
    }
    const double c4 = std::cos(4 * w), s4 = std::sin(4 * w), d4 = std::pow(d, 4);
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
      for (int j = 0; j < 4; ++j) {
        v[i + j] += static_cast<float>(e[j] * s[j]);
        double c2 = c[j] * c4 - s[j] * s4;
        s[j] = s[j] * c4 + c[j] * s4;
        c[j] = c2;
        e[j] *= d4;
      }
    }
    for (int j = 0; i < n; ++i, ++j) v[i] += static_cast<float>(e[j] * s[j]);
  }
  std::size_t a = std::min(samplesFor(attack), n);
  for (std::size_t i = 0; i < a; ++i)
    v[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / a));
  std::size_t r = std::min(samplesFor(release), n);
  for (std::size_t i = 0; i < r; ++i) v[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(r);
  return v;
}

// Adds src at sample `at`, cut off at the end of out.
void mixInto(std::vector<float>& out, const std::vector<float>& src, std::size_t at, float gain) {
  if (at >= out.size()) return;
  const std::size_t len = std::min(src.size(), out.size() - at);
  for (std::size_t i = 0; i < len; ++i) out[at + i] += gain * src[i];
}

std::shared_ptr<eng::AudioClip> toClip(const std::string& name, const std::vector<float>& pcm, float peak) {
  float top = 0.0f;
  for (float x : pcm) top = std::max(top, std::fabs(x));
  float scale = top > 0.0f ? peak / top : 0.0f;
  auto clip = std::make_shared<eng::AudioClip>();
  clip->name = name;
  clip->sampleRate = kRate;
  clip->samples.resize(pcm.size());
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    float x = std::clamp(pcm[i] * scale * 32767.0f, -32767.0f, 32767.0f);
    clip->samples[i] = static_cast<std::int16_t>(x < 0 ? x - 0.5f : x + 0.5f);
  }
  return clip;
}

std::shared_ptr<eng::AudioClip> makeClick() {
  std::vector<float> out(samplesFor(0.040), 0.0f);
  auto lo = renderTone(midiHz(84), {{1, 1.0, 0.008}, {2, 0.12, 0.004}}, 0.0015, 0.022, 0.004);  // C6
  auto hi = renderTone(midiHz(88), {{1, 1.0, 0.009}, {2, 0.12, 0.004}}, 0.0015, 0.024, 0.006);  // E6
  mixInto(out, lo, 0, 1.0f);
  mixInto(out, hi, samplesFor(0.016), 0.85f);
  return toClip("click", out, 0.45f);
}

// A locked level: a small latch, two dull metal taps.
std::shared_ptr<eng::AudioClip> makePadlock() {
  std::vector<float> out(samplesFor(0.12), 0.0f);
  auto tap = renderTone(midiHz(79), {{1, 1.0, 0.006}, {2.76, 0.35, 0.003}, {5.4, 0.15, 0.002}}, 0.001, 0.03, 0.006);
  mixInto(out, tap, 0, 1.0f);
  mixInto(out, tap, samplesFor(0.07), 0.7f);
  return toClip("padlock", out, 0.35f);
}

// A soft heel-down: a short falling thump plus a breath of band-passed noise (no hiss).
void addStep(std::vector<float>& out, std::size_t at, double pitch, float gain, std::uint32_t seed) {
  const std::size_t len = samplesFor(0.14);
  const std::size_t attack = samplesFor(0.002);
  const std::size_t fade = samplesFor(0.02);
  const float hiCut = static_cast<float>(1.0 - std::exp(-2.0 * kPi * 1200.0 / kRate));
  const float loCut = static_cast<float>(1.0 - std::exp(-2.0 * kPi * 150.0 / kRate));
  double phase = 0.0;
  float lp1 = 0.0f, lp2 = 0.0f, floor = 0.0f;
  std::uint32_t rng = seed;
  for (std::size_t i = 0; i < len && at + i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double hz = pitch * (65.0 + 85.0 * std::exp(-t / 0.02));
    phase += 2.0 * kPi * hz / kRate;
    double thump = std::sin(phase) * std::exp(-t / 0.03);
    rng = rng * 1664525u + 1013904223u;
    float white = static_cast<float>(rng >> 8) / 8388608.0f - 1.0f;
    lp1 += hiCut * (white - lp1);
    lp2 += hiCut * (lp1 - lp2);
    floor += loCut * (lp2 - floor);
    double scuff = 2.0 * (lp2 - floor) * std::exp(-t / 0.025);
    double env = i < attack ? static_cast<double>(i) / attack : 1.0;
    if (i + fade > len) env *= static_cast<double>(len - i) / fade;
    out[at + i] += gain * static_cast<float>(env * (thump + scuff));
  }
}

// Two steps per 0.8 s cycle: 2.5 steps a second, the pace of one cell per 0.4 s.
std::shared_ptr<eng::AudioClip> makeMove() {
  std::vector<float> out(samplesFor(0.8), 0.0f);
  addStep(out, 0, 1.0, 1.0f, 12345u);
  addStep(out, samplesFor(0.4), 0.93, 0.85f, 67890u);
  return toClip("move", out, 0.5f);
}

// A blocked input: one soft, low knock (a muffled heel), well under the click.
std::shared_ptr<eng::AudioClip> makeThud() {
  std::vector<float> out(samplesFor(0.10), 0.0f);
  addStep(out, 0, 0.8, 1.0f, 4242u);
  return toClip("thud", out, 0.25f);
}

std::shared_ptr<eng::AudioClip> makeWin() {
  std::vector<float> out(samplesFor(0.8), 0.0f);
  const int notes[3] = {72, 76, 79};  // C5 E5 G5
  for (int k = 0; k < 3; ++k) {
    double start = 0.14 * k;
    double tau = k == 2 ? 0.30 : 0.22;
    auto tone = renderTone(midiHz(notes[k]), {{1, 1.0, tau}, {2, 0.25, tau * 0.5}, {3, 0.08, tau * 0.3}}, 0.008,
                           0.8 - start, 0.1);
    mixInto(out, tone, samplesFor(start), k == 2 ? 1.0f : 0.85f);
  }
  return toClip("win", out, 0.6f);
}

// ---- background music: 24 bars at 80 beats a minute (72 s), C major pentatonic ----

struct Note {
  int degree;  // into kMelodyScale; -1 rests
  int eighths;
};

constexpr int kMelodyScale[10] = {60, 62, 64, 67, 69, 72, 74, 76, 79, 81};  // C4 .. A5

struct Chord {
  int bass;
  int arp[4];
};
// Open, pentatonic voicings (no thirds outside the scale).
constexpr Chord kC = {48, {55, 60, 64, 67}};
constexpr Chord kAm = {45, {52, 57, 60, 64}};
constexpr Chord kD = {50, {57, 62, 64, 69}};
constexpr Chord kG = {43, {50, 55, 62, 64}};

struct Phrase {
  std::vector<Note> melody;  // 32 eighths
  Chord chords[4];
  bool flowing;  // eighth-note accompaniment instead of quarters
};

std::vector<Phrase> score() {
  const std::vector<Note> openBars = {{7, 2}, {6, 1}, {5, 1}, {6, 2}, {7, 2}, {5, 3}, {4, 1}, {5, 2}, {7, 2}};
  auto with = [](std::vector<Note> head, std::initializer_list<Note> tail) {
    head.insert(head.end(), tail);
    return head;
  };
  const Phrase a{with(openBars, {{6, 2}, {7, 1}, {6, 1}, {4, 2}, {5, 2}, {6, 6}, {-1, 2}}), {kC, kAm, kD, kG}, false};
  const Phrase a2{with(openBars, {{6, 2}, {7, 2}, {8, 2}, {9, 2}, {8, 4}, {7, 2}, {6, 2}}), {kC, kAm, kD, kG}, false};
  const Phrase a3{
      with(openBars, {{6, 2}, {7, 1}, {6, 1}, {4, 2}, {5, 2}, {6, 3}, {4, 1}, {3, 4}}), {kC, kAm, kD, kG}, false};
  const Phrase b{{{4, 2},
                  {5, 2},
                  {7, 3},
                  {6, 1},
                  {7, 2},
                  {8, 2},
                  {7, 2},
                  {5, 2},
                  {6, 3},
                  {5, 1},
                  {4, 2},
                  {6, 2},
                  {6, 4},
                  {3, 2},
                  {-1, 2}},
                 {kAm, kC, kD, kG},
                 true};
  const Phrase c{{{8, 4}, {7, 2}, {8, 2}, {9, 4}, {8, 2}, {7, 2}, {6, 2}, {7, 2}, {8, 2}, {7, 2}, {6, 8}},
                 {kC, kAm, kD, kG},
                 true};
  return {a, b, a2, c, b, a3};
}

// A note of the score: one rendered tone mixed in at a sample position.
struct Event {
  std::ptrdiff_t start;
  const std::vector<float>* tone;
  float gain;
};

// The rendered score: every pitch of every voice once, and where each note sounds.
struct MusicScore {
  std::map<int, std::vector<float>> tones;
  std::vector<Event> events;  // by start; tails that run past the end also sound from the start
  std::size_t n = 0;          // samples in the loop
  std::size_t longest = 0;    // the longest tone
  std::size_t delay = 0;      // of the echo
};

constexpr double kEighth = 0.375;

std::shared_ptr<const MusicScore> buildScore() {
  auto made = std::make_shared<MusicScore>();
  MusicScore& sc = *made;
  const std::vector<Phrase> phrases = score();
  const int totalEighths = static_cast<int>(phrases.size()) * 32;
  sc.n = samplesFor(totalEighths * kEighth);
  auto at = [&](int eighth) { return static_cast<std::ptrdiff_t>(samplesFor(eighth * kEighth)); };

  enum Voice { Melody, Arp, Bass };
  auto tone = [&](Voice voice, int midi) -> const std::vector<float>* {
    auto it = sc.tones.find(voice * 256 + midi);
    if (it != sc.tones.end()) return &it->second;
    double hz = midiHz(midi);
    std::vector<float> v;
    switch (voice) {
      case Melody: v = renderTone(hz, {{1, 1.0, 0.9}, {2, 0.2, 0.4}, {3, 0.06, 0.2}}, 0.012, 2.4, 0.3); break;
      case Arp: v = renderTone(hz, {{1, 1.0, 0.45}, {2, 0.15, 0.2}}, 0.01, 1.2, 0.2); break;
      case Bass:
        // Upper partials so a phone speaker still carries it.
        v = renderTone(hz, {{1, 1.0, 1.4}, {2, 0.35, 0.8}, {3, 0.12, 0.4}}, 0.03, 3.3, 0.3);
        break;
    }
    return &sc.tones.emplace(voice * 256 + midi, std::move(v)).first->second;
  };

  std::vector<Event>& events = sc.events;
  int bar = 0;
  for (const Phrase& p : phrases) {
    int e = bar * 8;
    for (const Note& note : p.melody) {
      if (note.degree >= 0) events.push_back({at(e), tone(Melody, kMelodyScale[note.degree]), 0.55f});
      e += note.eighths;
    }
    for (int b = 0; b < 4; ++b, ++bar) {
      const Chord& ch = p.chords[b];
      events.push_back({at(bar * 8), tone(Bass, ch.bass), 0.5f});
      static constexpr int kFlow[8] = {0, 1, 2, 3, 2, 1, 2, 3};
      static constexpr int kCalm[4] = {0, 2, 1, 3};
      if (p.flowing) {
        for (int k = 0; k < 8; ++k) events.push_back({at(bar * 8 + k), tone(Arp, ch.arp[kFlow[k]]), 0.2f});
      } else {
        for (int k = 0; k < 4; ++k) events.push_back({at(bar * 8 + 2 * k), tone(Arp, ch.arp[kCalm[k]]), 0.22f});
      }
    }
  }
  // Tails that run past the end sound again from the start: the seam is as smooth as the rest.
  const std::size_t count = events.size();
  for (std::size_t i = 0; i < count; ++i) {
    Event e = events[i];
    sc.longest = std::max(sc.longest, e.tone->size());
    if (e.start + static_cast<std::ptrdiff_t>(e.tone->size()) > static_cast<std::ptrdiff_t>(sc.n)) {
      e.start -= static_cast<std::ptrdiff_t>(sc.n);
      events.push_back(e);
    }
  }
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.start < b.start; });
  sc.delay = static_cast<std::size_t>(at(3));
  return made;
}

// The loop, mixed block by block as it is read, with small buffers: the whole 72 s is
// never held. A soft echo three eighths back; the mix goes straight into 16 bits at a
// fixed level (the score is fixed, so is its peak: about 0.3 of full scale). Each pass
// first runs the last few seconds, which fills the delay line, so the echo carries
// across the seam too and every pass gives the same samples.
class MusicStream : public eng::SampleStream {
 public:
  explicit MusicStream(std::shared_ptr<const MusicScore> score)
      : sc_(std::move(score)), block_(kBlock), echo_(sc_->delay, 0.0f) {
    restart();
  }

  void read(std::int16_t* out, std::size_t count) override {
    while (count > 0) {
      if (pos_ == sc_->n) restart();
      const std::size_t len = std::min({count, sc_->n - pos_, kBlock});
      process(pos_, len, out);
      pos_ += len;
      out += len;
      count -= len;
    }
  }

 private:
  static constexpr std::size_t kBlock = 2048;
  static constexpr float kLevel = 0.18f * 32767.0f;

  void restart() {
    std::fill(echo_.begin(), echo_.end(), 0.0f);
    tap_ = 0;
    const std::size_t n = sc_->n, preRoll = 8 * sc_->delay;  // 0.3^8 of the echo is below one step of 16 bits
    for (std::size_t p = n - preRoll; p < n; p += kBlock) process(p, std::min(kBlock, n - p), nullptr);
    pos_ = 0;
  }

  void mixBlock(std::ptrdiff_t from, std::size_t len) {
    std::fill(block_.begin(), block_.begin() + static_cast<std::ptrdiff_t>(len), 0.0f);
    const std::ptrdiff_t to = from + static_cast<std::ptrdiff_t>(len);
    const std::vector<Event>& events = sc_->events;
    auto it = std::lower_bound(events.begin(), events.end(), from - static_cast<std::ptrdiff_t>(sc_->longest),
                               [](const Event& e, std::ptrdiff_t v) { return e.start < v; });
    for (; it != events.end() && it->start < to; ++it) {
      const std::ptrdiff_t end = it->start + static_cast<std::ptrdiff_t>(it->tone->size());
      const std::ptrdiff_t lo = std::max(from, it->start), hi = std::min(to, end);
      const float* src = it->tone->data() + (lo - it->start);
      float* dst = block_.data() + (lo - from);
      const float g = it->gain;
      for (std::ptrdiff_t i = 0; i < hi - lo; ++i) dst[i] += g * src[i];
    }
  }

  void process(std::size_t from, std::size_t len, std::int16_t* out) {
    mixBlock(static_cast<std::ptrdiff_t>(from), len);
    const std::size_t delay = sc_->delay;
    for (std::size_t i = 0; i < len;) {
      const std::size_t run = std::min(len - i, delay - tap_);
      float* e = echo_.data() + tap_;
      const float* x = block_.data() + i;
      for (std::size_t j = 0; j < run; ++j) {
        float old = e[j];
        e[j] = x[j] + 0.3f * old;
        if (out) {
          float v = std::clamp((x[j] + 0.22f * old) * kLevel, -32767.0f, 32767.0f);
          out[i + j] = static_cast<std::int16_t>(static_cast<int>(v + 32768.5f) - 32768);  // rounded
        }
      }
      i += run;
      tap_ = tap_ + run == delay ? 0 : tap_ + run;
    }
  }

  std::shared_ptr<const MusicScore> sc_;
  std::vector<float> block_, echo_;
  std::size_t tap_ = 0, pos_ = 0;
};

// Streamed: its tones are rendered when a voice first plays it (never where nothing
// listens), and kept while the clip lives.
std::shared_ptr<eng::AudioClip> makeMusic() {
  auto clip = std::make_shared<eng::AudioClip>();
  clip->name = "music";
  clip->sampleRate = kRate;
  clip->streamedLength = samplesFor(static_cast<int>(score().size()) * 32 * kEighth);
  auto built = std::make_shared<std::shared_ptr<const MusicScore>>();
  auto lock = std::make_shared<std::mutex>();
  clip->openStream = [built, lock]() -> std::unique_ptr<eng::SampleStream> {
    std::lock_guard<std::mutex> hold(*lock);
    if (!*built) *built = buildScore();
    return std::make_unique<MusicStream>(*built);
  };
  return clip;
}

}  // namespace

SoundClips makeSoundClips() {
  SoundClips s;
  s.click = makeClick();
  s.move = makeMove();
  s.win = makeWin();
  s.thud = makeThud();
  s.padlock = makePadlock();
  s.music = makeMusic();
  s.music1 = s.music2 = s.music3 = s.music4 = s.music;
  return s;
}

namespace {
// The current context's set. The worker's future goes first when the context is torn
// down, waiting for the synthesis (which touches nothing of the context).
struct SoundClipCache {
  std::optional<SoundClips> clips;
  std::future<SoundClips> preparing;
};
SoundClipCache& cache() { return eng::contextSlots().get<SoundClipCache>(); }
}  // namespace

void prepareSoundClipsInBackground() {
  SoundClipCache& c = cache();
  if (!c.preparing.valid() && !c.clips) c.preparing = std::async(std::launch::async, makeSoundClips);
}

const SoundClips& soundClips() {
  SoundClipCache& c = cache();
  if (!c.clips) c.clips = c.preparing.valid() ? c.preparing.get() : makeSoundClips();
  return *c.clips;
}

}  // namespace corridors
