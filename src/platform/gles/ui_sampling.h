#pragma once
// Whether a UI batch can skip its texture's mip levels: where every triangle shows the
// texture at its own size or larger, GL samples the base level with the magnifying filter
// anyway, so a plain bilinear minifying filter gives the same pixels. A software
// rasteriser pays for the level of detail and the second level per pixel all the same.
#include "engine/render/render_frame.h"

namespace eng::gles {

// True when no triangle of `vertices` shows more than one texel of a `width` x `height`
// texture per pixel along either screen axis (degenerate triangles draw nothing).
bool uiTrianglesMagnify(const std::vector<UiVertex>& vertices, int width, int height);

}  // namespace eng::gles
