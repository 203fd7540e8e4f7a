#pragma once
// The audio guide (a settings switch): at each stop it says which ways are open and
// where the exit lies ("open: north, east; exit: 6 east, 3 south"), "wall" for an input
// that meets one, "Level complete, 1:23, 42 slides" at the exit; each with a short
// earcon, and while the player stands still a soft beacon every few seconds, panned
// toward the exit and higher the nearer it is. The words go to `state.announce` and to
// the platform (the page's live region).
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/ref.h"
#include "game/sound_cues.h"
#include "maze/int_vector2.h"

namespace corridors {

class Maze;
class MazeCell;
class Player;

class AudioGuide : public eng::ComponentT<AudioGuide> {
 public:
  struct Statics {  // on the context: outlives a scene
    std::string last;
    bool any = false;
  };
  static constexpr float kBeaconSeconds = 3.0f;

  eng::Ref<SoundCues> sounds;  // its earcons follow the effects switch; none: silent

  // "open: north, east; exit: 6 east, 3 south" for a stop at `cell`.
  static std::string stopText(const Maze& maze, const MazeCell& cell);
  // Says `text`: kept for the state, handed to the platform.
  static void announce(const std::string& text);
  // `announce` of the state output: the last line said, or null.
  static nlohmann::json state();

  // awake: at creation, the earcons are made. update: every frame (the player's state as
  // the frames before left it).
  void awake() override;
  void update() override;

  // The live player, handed by the play controller as it makes one (its maze is the
  // player's own).
  eng::Ref<Player> player;

 private:
  void earcon(const std::shared_ptr<eng::AudioClip>& clip, float pan);
  std::shared_ptr<eng::AudioClip> stop_, wall_, win_, beacon_[3];
  IntVector2 said_{-1, -1};
  bool saidAny_ = false, saidWin_ = false;
  int blocked_ = 0;
  float still_ = 0;
  const void* player_ = nullptr;  // the player the counts above belong to
};

}  // namespace corridors
