#pragma once
// The play controller as the pieces it builds see it. The maze, the player and the
// camera sit below the controller (flow/game_manager.h) in the build, so they reach its
// panels through this, handed over by the scene's set-up.
#include <string>

#include "engine/ref.h"

namespace corridors {

class PlayPanels {
 public:
  enum class Panel { None, Play, Win };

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
inline bool playPaused(const eng::Ref<PlayPanels>& panels) { return panels && panels->paused(); }

}  // namespace corridors
