/*
 * Runs picture decodes as jobs and publishes each result through one atomic flag.
 * ImageDecodeJob::start picks the route: the platform's decoder if one is installed, else the
 * context's worker thread if background decoding is on, else inline before it returns. Whichever
 * route is taken, the job's result fields are written first and ready_ last, so the starting
 * thread may read them once it has seen the flag set.
 */
#include "engine/image_decode_job.h"

#include <chrono>
#include <thread>
#include <utility>

#include "engine/engine.h"
#include "engine/render/mip_chain.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define CORRIDORS_NO_THREADS 1
#else
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif

namespace eng {

#ifndef CORRIDORS_NO_THREADS
// One worker per context, made on first use and joined when the context goes (after
// finishing the job it holds).
class ImageDecodeWorker {
 public:
  ImageDecodeWorker() : thread_([this] { loop(); }) {}
  void push(std::shared_ptr<ImageDecodeJob> job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }
  ~ImageDecodeWorker() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
      // Jobs still queued are dropped without being run; join() then waits only for the one the
      // loop has already taken out.
      jobs_.clear();
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
  void loop() {
    for (;;) {
      std::shared_ptr<ImageDecodeJob> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate is tested under the lock before sleeping, so a push made before the thread
        // got here is not missed, and a spurious wake-up goes back to sleep.
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // Runs with the mutex released, so push() on the frame's thread does not wait for a decode
      // to end.
      job->run();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<ImageDecodeJob>> jobs_;
  bool stop_ = false;
  std::thread thread_;  // last: starts once the rest is made
};
#else
class ImageDecodeWorker {};
#endif

// Defined here because deleting needs the complete class, which exists only in this file.
void ImageDecodeWorkerDeleter::operator()(ImageDecodeWorker* w) const { delete w; }

ImageDecodeWorker& Engine::imageDecodeWorker() {
  if (!decodeWorker_) decodeWorker_.reset(new ImageDecodeWorker());
  return *decodeWorker_;
}

void setBackgroundImageDecoding(bool on) { Engine::get().setBackgroundImageDecoding(on); }
bool backgroundImageDecoding() {
#ifdef CORRIDORS_NO_THREADS
  return false;
#else
  return Engine::get().backgroundImageDecoding();
#endif
}

// Works out the size alone, for a decoder that scales by itself. With side 600, 2000x500 becomes
// 1000x250, then 500x125. A side stops at 1, so a very thin picture never reaches 0.
void fittedSize(int& width, int& height, int side) {
  if (side <= 0) return;
  while (width > side || height > side) {
    width = width / 2 > 1 ? width / 2 : 1;
    height = height / 2 > 1 ? height / 2 : 1;
  }
}

void fitImage(Image& image, int side) {
  if (side <= 0) return;
  while (image.width > side || image.height > side) {
    MipLevel half = halveImage(image.rgba.data(), image.width, image.height);
    image.width = half.width;
    image.height = half.height;
    image.rgba = std::move(half.rgba);
  }
}

std::shared_ptr<ImageDecodeJob> ImageDecodeJob::start(std::string bytes, int maxWidth, int maxHeight, int fitSide) {
  auto job = std::make_shared<ImageDecodeJob>();
  job->bytes_ = std::move(bytes);
  job->maxWidth_ = maxWidth;
  job->maxHeight_ = maxHeight;
  job->fitSide_ = fitSide;
  // Every field must be set before the job is handed over below: the worker may call run() at
  // once.
  job->fixedFrame_ = Engine::get().fixedFrameJobs();
  job->startFrame_ = time().frame;
  if (Engine::ImageDecoder decoder = Engine::get().imageDecoder()) {
    int w = 0, h = 0;
    std::string error;
    // A platform decoder does not pass through decodeImage, so the format and size limits are
    // applied here; the other routes get them in run().
    if (!checkImageHeader(job->bytes_, w, h, error, maxWidth, maxHeight)) {
      job->fail(error);
      return job;
    }
    fittedSize(w, h, fitSide);
    job->fittedWidth_ = w;
    job->fittedHeight_ = h;
    job->external_ = true;
    decoder(job);
    return job;
  }
#ifndef CORRIDORS_NO_THREADS
  if (backgroundImageDecoding()) {
    Engine::get().imageDecodeWorker().push(job);
    return job;
  }
#endif
  job->run();
  return job;
}

void ImageDecodeJob::finish(Image image) {
  image_ = std::move(image);
  ok_ = true;
  // Assigning a fresh string gives up the compressed bytes, which a request holding the job would
  // otherwise keep alive.
  bytes_ = std::string();
  // The release store pairs with the acquire load in ready(): a thread that sees true also sees
  // the image and ok_ written before it.
  ready_.store(true, std::memory_order_release);
}

void ImageDecodeJob::fail(const std::string& error) {
  error_ = error;
  ok_ = false;
  bytes_ = std::string();
  ready_.store(true, std::memory_order_release);
}

bool ImageDecodeJob::ready() const {
  if (!fixedFrame_) return ready_.load(std::memory_order_acquire);
  // Holds even for a decode that ran inline, so the frame in which a scripted run sees the result
  // does not depend on decoding speed.
  if (time().frame == startFrame_) return false;
  // Sleeps until the worker is done. A platform's decoder is not waited for, since it finishes on
  // the main thread, which this loop would block.
  while (!external_ && !ready_.load(std::memory_order_acquire))
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  return true;
}

void ImageDecodeJob::run() {
#ifdef __EMSCRIPTEN__
  // The page decodes in the browser (Engine::setImageDecoder) and carries no decoder of its own.
  ok_ = false;
  error_ = "this browser cannot decode pictures";
#else
  ok_ = decodeImage(bytes_, image_, error_, maxWidth_, maxHeight_);
#endif
  // Must come before ready_ is set, as the picture is still being replaced here.
  if (ok_) fitImage(image_, fitSide_);
  bytes_ = std::string();
  ready_.store(true, std::memory_order_release);
}

}  // namespace eng
