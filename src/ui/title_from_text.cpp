/*
 * Each frame this rewrites its own object's text from the source's, with a fixed daily prefix
 * replacing the set one while a daily maze is active.
 */
#include "ui/title_from_text.h"

#include "engine/clone_map.h"
#include "engine/game_object.h"
#include "engine/ref_visitor.h"
#include "game/daily_maze.h"

namespace corridors {

void TitleFromText::update() {
  if (auto* t = gameObject()->getComponent<eng::UIText>(); t && source)
    t->text = (DailyMaze::active() ? "Daily \u00b7 " : prefix) + source->text;
}

void TitleFromText::refs(eng::RefVisitor& v) { v("source", source); }

}  // namespace corridors
