#include "platform/web/browser_image_decoder.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "engine/image_decode_job.h"
#include "platform/web/web_page_state.h"

namespace {

// Starts a decode in the page's picture worker, made on first use, and gives its id; 0 when
// the browser has no worker, OffscreenCanvas or createImageBitmap. The page numbers them,
// so an answer meant for a context gone never matches a job of the next one. The answer comes back through
// corridors_image_decoded: the RGBA pixels in a malloc'ed block, or none.
// clang-format off
EM_JS(int, corridors_image_decode, (const char* data, int len, int jpeg, int w, int h), {
  if (!Module.pictureWorker) {
    if (typeof Worker === 'undefined' || typeof OffscreenCanvas === 'undefined' ||
        typeof createImageBitmap === 'undefined') return 0;
    var work = function () {
      onmessage = function (e) {
        var d = e.data;
        createImageBitmap(new Blob([d.bytes], { type: d.type }), {
          resizeWidth: d.w, resizeHeight: d.h, resizeQuality: 'high', premultiplyAlpha: 'none'
        }).then(function (bitmap) {
          var g = new OffscreenCanvas(d.w, d.h).getContext('2d');
          g.drawImage(bitmap, 0, 0);
          bitmap.close();
          var px = g.getImageData(0, 0, d.w, d.h).data.buffer;
          postMessage({ id: d.id, pixels: px }, [px]);
        }).catch(function () {
          postMessage({ id: d.id });
        });
      };
    };
    try {
      Module.pictureWorker = new Worker(URL.createObjectURL(new Blob(['(' + work + ')()'], { type: 'text/javascript' })));
    } catch (e) {
      return 0;
    }
    Module.pictureWorker.onmessage = function (e) {
      var a = e.data.pixels ? new Uint8Array(e.data.pixels) : null;
      var p = a ? _malloc(a.length) : 0;
      if (p) HEAPU8.set(a, p);
      _corridors_image_decoded(e.data.id, p, p ? a.length : 0);
    };
  }
  var bytes = HEAPU8.slice(data, data + len).buffer;
  var id = Module.pictureIds = (Module.pictureIds || 0) + 1;
  Module.pictureWorker.postMessage({ id: id, bytes: bytes, type: jpeg ? 'image/jpeg' : 'image/png', w: w, h: h }, [bytes]);
  return id;
});
// clang-format on

std::map<int, std::shared_ptr<eng::ImageDecodeJob>>& pending() { return eng::web::webPageState().decoding; }

}  // namespace

// The worker's answer for decode `id`; takes over `pixels` (malloc'ed, or null).
extern "C" EMSCRIPTEN_KEEPALIVE void corridors_image_decoded(int id, unsigned char* pixels, int size) {
  auto it = pending().find(id);
  if (it == pending().end()) {
    std::free(pixels);
    return;
  }
  std::shared_ptr<eng::ImageDecodeJob> job = std::move(it->second);
  pending().erase(it);
  const int w = job->fittedWidth(), h = job->fittedHeight();
  if (!pixels || size != w * h * 4) {
    std::free(pixels);
    job->fail("corrupt image");
    return;
  }
  eng::Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(pixels, pixels + size);
  std::free(pixels);
  job->finish(std::move(image));
}

namespace eng::web {

void decodeInBrowser(std::shared_ptr<ImageDecodeJob> job) {
  const std::string& b = job->bytes();
  const bool jpeg = !b.empty() && static_cast<unsigned char>(b[0]) == 0xff;
  const int id = corridors_image_decode(b.data(), static_cast<int>(b.size()), jpeg ? 1 : 0, job->fittedWidth(),
                                        job->fittedHeight());
  if (!id) {
    job->run();
    return;
  }
  pending()[id] = std::move(job);
}

}  // namespace eng::web
