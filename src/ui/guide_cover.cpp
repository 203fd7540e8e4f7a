#include "ui/guide_cover.h"

namespace corridors {

bool GuideCover::covered() const {
  for (const auto& c : covers)
    if (c && c->activeInHierarchy()) return true;
  return ads && ads->fullScreenAdShown();
}

void GuideCover::update() {
  if (eng::UIGroup* g = guide.get()) g->alpha = covered() ? 0.0f : 1.0f;
}

void GuideCover::remapReferences(const eng::CloneMap& m) {
  m.remap(guide);
  m.remap(covers);
}

}  // namespace corridors
