/*
 * Sets the guide group's alpha to 0 or 1 on each update; a cover under a hidden parent does not
 * count as shown.
 */
#include "ui/guide_cover.h"

#include "engine/ref_visitor.h"

namespace corridors {

bool GuideCover::covered() const {
  for (const auto& c : covers)
    if (c && c->activeInHierarchy()) return true;
  return ads && ads->fullScreenAdShown();
}

void GuideCover::update() {
  if (eng::UIGroup* g = guide.get()) g->alpha = covered() ? 0.0f : 1.0f;
}

void GuideCover::refs(eng::RefVisitor& v) {
  v("guide", guide);
  v("covers", covers);
}

}  // namespace corridors
