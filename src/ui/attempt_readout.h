#pragma once
// The play panel's small read-out of the running attempt: "0:42 · 12 slides".
#include <string>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ref_visitor.h"
#include "engine/ui/widgets.h"

namespace corridors {

class AttemptReadout : public eng::ComponentT<AttemptReadout> {
 public:
  eng::Ref<eng::UIText> text;

  // Every frame while the play panel is shown.
  void update() override;
  void refs(eng::RefVisitor& v) { v("text", text); }

 private:
  const eng::UIText* shownIn_ = nullptr;  // what was last written, and where
  int shownSeconds_ = -1, shownSlides_ = -1;
};

// "0:42 · 12 slides" ("1 slide").
std::string attemptSummary(int timeMs, int slides);
// The same, written over `out` in place (the read-out's text keeps its room).
void writeAttemptSummary(std::string& out, int timeMs, int slides);

}  // namespace corridors
