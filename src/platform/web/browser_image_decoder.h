#pragma once
// Promotion pictures decoded by the browser in a worker of the page (createImageBitmap,
// resized there to the fitted size, read back from an OffscreenCanvas), so no frame
// waits for a large PNG. Where the browser lacks those, our own decoder runs inline.
#include <memory>

namespace eng {
class ImageDecodeJob;
}

namespace eng::web {

// The engine's platform decoder (Engine::setImageDecoder); finishes jobs on the main thread.
void decodeInBrowser(std::shared_ptr<ImageDecodeJob> job);

}  // namespace eng::web
