#pragma once
// Part of the widget kit: rows laid out top to bottom on a card, each row one call. A row
// that would pass the card's bottom line starts a new page (an object stretched over the
// card), so a dialog can take more rows than fit; the caller shows one page at a time.
// Fixed rows above the pages and a foot row under them stay on the card itself.
#include <string>
#include <vector>

#include "engine/game_object.h"

namespace corridors::ui_kit {

class RowStack {
 public:
  // Rows start `top` below the card's top edge and stay above `bottom` (both negative,
  // canvas units from the top edge); pages are named `pagePrefix` 1, 2, ...
  RowStack(eng::GameObject* card, std::string pagePrefix, float top, float bottom);

  // Room for a row `height` tall: the page it goes on and its top edge's y on that page.
  struct Row {
    eng::GameObject* page;
    float top;
    float centre() const;
    float height;
  };
  Row add(float height);
  // A row on the card itself, shown over every page: only before the first add(); the
  // pages' rows then start under it.
  Row fixed(float height);
  // A row on the card under the pages' bottom line (the dialog's own buttons).
  Row foot(float height) const;

  const std::vector<eng::GameObject*>& pages() const { return pages_; }

 private:
  eng::GameObject* newPage();

  eng::GameObject* card_;
  std::string prefix_;
  float top_, bottom_, y_;
  std::vector<eng::GameObject*> pages_;
};

}  // namespace corridors::ui_kit
