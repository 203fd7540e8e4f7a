/*
 * Recycles the lists of a frame and tells whether two frames match. clear parks the camera passes
 * and UI batches in spare lists, and addCamera and addUiBatch take them back from there, so the
 * vectors inside keep their capacity. sameFrame checks sizes and light first, then passes, batches
 * and stamps by position, so order matters.
 */
#include "engine/render/render_frame.h"

#include <cstring>

namespace eng {

void RenderFrame::clear() {
  width = height = 0;
  light = LightData{};
  for (CameraPass& c : cameras) {
    // Emptied before parking, because addCamera hands the list on without clearing it.
    c.items.clear();
    spareCameras_.push_back(std::move(c));
  }
  cameras.clear();
  for (UiBatch& b : ui) {
    b.vertices.clear();
    spareUi_.push_back(std::move(b));
  }
  ui.clear();
  stamps.clear();
}

// The reference holds only until the next addCamera or clear, as the vector may move its elements.
CameraPass& RenderFrame::addCamera() {
  if (spareCameras_.empty()) return cameras.emplace_back();
  cameras.push_back(std::move(spareCameras_.back()));
  spareCameras_.pop_back();
  CameraPass& c = cameras.back();
  // Taken out before the reset, which would otherwise throw away the list's storage.
  std::vector<DrawItem> items = std::move(c.items);
  c = CameraPass{};
  c.items = std::move(items);
  return c;
}

UiBatch& RenderFrame::addUiBatch(const Texture* texture, bool sdf) {
  if (spareUi_.empty()) {
    ui.push_back(UiBatch{});
  } else {
    ui.push_back(std::move(spareUi_.back()));
    spareUi_.pop_back();
  }
  UiBatch& b = ui.back();
  // A recycled batch still carries its old values. These three fields and the vertices emptied by
  // clear are all it has; a new field needs a reset here too.
  b.texture = texture;
  b.sdf = sdf;
  b.textureVersion = texture ? texture->version : 0;
  return b;
}

namespace {

// Plain values compared as bytes: a matrix that differs only in the sign of a zero counts
// as changed, which costs one frame at most.
template <class T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  // T must have no padding, since memcmp would compare those bytes as well. Empty vectors skip the
  // call because their data() may be null.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool samePass(const CameraPass& a, const CameraPass& b) {
  return a.view == b.view && a.projection == b.projection && a.eye == b.eye && a.clear == b.clear &&
         a.clearTop == b.clearTop && a.clearBottom == b.clearBottom && sameBytes(a.items, b.items);
}

}  // namespace

bool sameFrame(const RenderFrame& a, const RenderFrame& b) {
  if (a.width != b.width || a.height != b.height || a.cameras.size() != b.cameras.size() ||
      a.ui.size() != b.ui.size() || a.stamps.size() != b.stamps.size())
    return false;
  if (a.light.direction != b.light.direction || a.light.color != b.light.color || a.light.ambient != b.light.ambient)
    return false;
  for (std::size_t i = 0; i < a.cameras.size(); ++i)
    if (!samePass(a.cameras[i], b.cameras[i])) return false;
  for (std::size_t i = 0; i < a.ui.size(); ++i) {
    const UiBatch &x = a.ui[i], &y = b.ui[i];
    // Textures match by address, so pixels changed in place show up only through the version noted
    // at gathering.
    if (x.texture != y.texture || x.sdf != y.sdf || x.textureVersion != y.textureVersion ||
        !sameBytes(x.vertices, y.vertices))
      return false;
  }
  for (std::size_t i = 0; i < a.stamps.size(); ++i)
    if (!(a.stamps[i] == b.stamps[i])) return false;
  return true;
}

}  // namespace eng
