/*
 * Measures each line at the largest size and scales down in proportion when the widest overflows.
 */
#include "ui/fit_text.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widgets.h"

namespace corridors {

void FitText::update() {
  auto* t = gameObject()->getComponent<eng::UIText>();
  eng::Font* font = eng::defaultFont();
  if (!t || !font || t->text == fitted_) return;
  fitted_ = t->text;
  float widest = 0;
  std::size_t from = 0;
  while (from <= fitted_.size()) {
    std::size_t to = fitted_.find('\n', from);
    if (to == std::string::npos) to = fitted_.size();
    widest = std::max(widest, font->measure(fitted_, from, maxFontSize));
    from = to + 1;
  }
  const float room = eng::computeLayout(gameObject()).local.size.x;
  float size = maxFontSize;
  if (widest > room && widest > 0) size = std::max(minFontSize, maxFontSize * room / widest);
  t->fontSize = size;
}

}  // namespace corridors
