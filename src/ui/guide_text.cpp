/*
 * Picks the line in the order pad, keyboard, touch and writes it only when it differs; an empty
 * padText falls through to the others.
 */
#include "ui/guide_text.h"

#include "engine/engine.h"

namespace corridors {

void GuideText::refresh() {
  eng::UIText* t = line.get();
  if (!t) return;
  const std::string& want = !padText.empty() && eng::input().padLastUsed() ? padText
                            : eng::keyboardInUse()                         ? keyboardText
                                                                           : touchText;
  if (t->text != want) t->text = want;
}

}  // namespace corridors
