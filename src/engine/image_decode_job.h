#pragma once
// Decoding a downloaded picture away from the frame: a 2048 x 2048 PNG takes tens of
// milliseconds, several of them arriving together would freeze a frame. Jobs run one
// after another on one worker thread once background decoding is switched on (the
// native app does; tests stay on the deterministic inline path); where a platform has a
// decoder of its own (the browser's, off its main thread) the checked bytes go there;
// otherwise a build without threads decodes inline, when the job starts.
#include <atomic>
#include <memory>
#include <string>

#include "engine/image.h"

namespace eng {

class ImageDecodeJob {
 public:
  // Decodes `bytes` within maxWidth x maxHeight; with fitSide > 0 the picture is then
  // halved (alpha-weighted) until neither side exceeds fitSide.
  static std::shared_ptr<ImageDecodeJob> start(std::string bytes, int maxWidth, int maxHeight, int fitSide);

  // With the context's fixed-frame jobs (scripted runs) false in the frame that started
  // the job and true from the next one on, waiting for the decode there if need be.
  bool ready() const;
  // Valid once ready(), read on the thread that started the job.
  bool ok() const { return ok_; }
  Image& image() { return image_; }
  const std::string& error() const { return error_; }

  void run();  // the decode itself, on whichever thread runs it

  // For a platform's own decoder (Engine::setImageDecoder): the checked picture, its
  // size once fitted, and the end of the job, on the main thread.
  const std::string& bytes() const { return bytes_; }
  int fittedWidth() const { return fittedWidth_; }
  int fittedHeight() const { return fittedHeight_; }
  void finish(Image image);
  void fail(const std::string& error);

 private:
  std::string bytes_;
  int maxWidth_ = 0, maxHeight_ = 0, fitSide_ = 0;
  int fittedWidth_ = 0, fittedHeight_ = 0;
  bool ok_ = false;
  Image image_;
  std::string error_;
  long long startFrame_ = 0;
  bool fixedFrame_ = false;
  bool external_ = false;  // with a platform's decoder, which finishes on the main thread
  std::atomic<bool> ready_{false};
};

// The context's switch, off by default; on: jobs go to its worker thread (where the
// build has threads).
void setBackgroundImageDecoding(bool on);
bool backgroundImageDecoding();

// The size `image` halving gives for `side` (as fitImage does).
void fittedSize(int& width, int& height, int side);

// Halves `image` until neither side exceeds `side` (no-op for side <= 0 or a smaller image).
void fitImage(Image& image, int side);

}  // namespace eng
