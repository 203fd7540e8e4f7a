#include "platform/web/browser_image_decoder.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "engine/image_decode_job.h"
#include "platform/web/web_page_state.h"

namespace {

// Starts a decode in the browser and gives its id: in the page's picture worker (made on
// first use) where there are workers and OffscreenCanvas, else on the page itself; 0 when
// the browser has no createImageBitmap. The page numbers them, so an answer meant for a
// context gone never matches a job of the next one. The answer comes back through
// corridors_image_decoded: the RGBA pixels in a malloc'ed block, or none.
// clang-format off
EM_JS(int, corridors_image_decode, (const char* data, int len, int jpeg, int w, int h), {
  if (!Module.pictureDecode) {
    if (typeof createImageBitmap === 'undefined') return 0;
    var decode = function (d, done, canvas) {
      createImageBitmap(new Blob([d.bytes], { type: d.type }), {
        resizeWidth: d.w, resizeHeight: d.h, resizeQuality: 'high', premultiplyAlpha: 'none'
      }).then(function (bitmap) {
        var g = canvas(d.w, d.h).getContext('2d');
        g.drawImage(bitmap, 0, 0);
        bitmap.close();
        done(g.getImageData(0, 0, d.w, d.h).data.buffer);
      }).catch(function () {
        done(null);
      });
    };
    var answer = function (id, px) {
      var a = px ? new Uint8Array(px) : null;
      var p = a ? _malloc(a.length) : 0;
      if (p) HEAPU8.set(a, p);
      _corridors_image_decoded(id, p, p ? a.length : 0);
    };
    try {
      if (typeof Worker === 'undefined' || typeof OffscreenCanvas === 'undefined') throw 0;
      var worker = new Worker(URL.createObjectURL(new Blob(['var decode = ' + decode +
        '; onmessage = function (e) { var d = e.data; decode(d, function (px) {' +
        ' postMessage({ id: d.id, pixels: px }, px ? [px] : []); },' +
        ' function (w, h) { return new OffscreenCanvas(w, h); }); };'], { type: 'text/javascript' })));
      worker.onmessage = function (e) { answer(e.data.id, e.data.pixels); };
      Module.pictureDecode = function (d) { worker.postMessage(d, [d.bytes]); };
    } catch (e) {
      // No worker here: the same decode on the page, a picture at a time.
      Module.pictureDecode = function (d) {
        decode(d, function (px) { answer(d.id, px); }, function (w, h) {
          var c = document.createElement('canvas');
          c.width = w;
          c.height = h;
          return c;
        });
      };
    }
  }
  var id = Module.pictureIds = (Module.pictureIds || 0) + 1;
  Module.pictureDecode({ id: id, bytes: HEAPU8.slice(data, data + len).buffer, type: jpeg ? 'image/jpeg' : 'image/png', w: w, h: h });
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
