#pragma once
// The play controller as the pieces it builds see it. The maze, the player and the
// camera sit below the controller (flow/game_manager.h) in the build, so they reach its
// panels through this; a null instance means no play scene runs.
#include <string>

#include "engine/context_slots.h"

namespace corridors {

class PlayPanels {
 public:
  enum class Panel { None, Play, Win };

  struct Statics {  // on the context
    PlayPanels* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::instance> instance{};  // the play controller while a play scene runs

  // Shows that panel alone (the controller's setUI); None hides them all.
  virtual void showPanel(Panel panel) = 0;
  // The pause panel shows.
  virtual bool paused() const = 0;
  // Hides the guide overlay.
  virtual void hideGuide() = 0;
  // The win panel's star picture for that star value and its line of text.
  virtual void showWinResult(int stars, const std::string& text) = 0;

 protected:
  ~PlayPanels() = default;
};

// The pause panel of a running play scene shows: what only decorates the level (breathing,
// pulses) holds still, so a paused level draws nothing and the game can sleep.
inline bool playPaused() {
  const PlayPanels* panels = PlayPanels::instance;
  return panels && panels->paused();
}

}  // namespace corridors
