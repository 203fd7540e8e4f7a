#pragma once
// The win panel's result: the attempt's time and slides, the level's par with a mark
// when it was matched, and "New best!" when the time or the slides improved. Read from
// BestResults::lastWin, which the win writes before the panel shows.
#include <string>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ref_visitor.h"
#include "engine/ui/widgets.h"
#include "game/best_results.h"

namespace corridors {

// What a win beat: "First clear!", "New best time!", "Fewest slides!" (both joined), or
// nothing.
std::string beatenText(const WinResult& r);

class WinResultView : public eng::ComponentT<WinResultView> {
 public:
  eng::Ref<eng::UIText> resultText;    // "0:42 · 12 slides"
  eng::Ref<eng::UIText> parText;       // "par 10"; empty without a par
  eng::Ref<eng::GameObject> parMark;   // shown when the slides matched the par
  eng::Ref<eng::GameObject> newBest;   // shown when a best improved: what was beaten
  eng::Ref<eng::GameObject> subtitle;  // "Maze complete!", in newBest's place when that is hidden
  eng::Ref<eng::UIText> previousBest;  // "best 1:15 · 107" before this win; empty on a first clear

  // Every frame while the win panel is shown.
  void update() override;
  void refs(eng::RefVisitor& v) {
    v("resultText", resultText);
    v("parText", parText);
    v("parMark", parMark);
    v("newBest", newBest);
    v("subtitle", subtitle);
    v("previousBest", previousBest);
  }
};

}  // namespace corridors
