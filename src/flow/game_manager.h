#pragma once
// The controller of the play scene: builds a level (stage, maze, player), owns the
// play, win and pause panels and the hint button's display, restarts, and reacts to
// Space (rebuild) and Escape (pause / resume / leave) every frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/render/texture.h"
#include "engine/routine.h"
#include "engine/ui/widgets.h"
#include "game/play_panels.h"

namespace corridors {

class AudioGuide;
class ButtonControl;
class SettingsPanel;
class SwipeControls;
class CameraManager;
class Maze;
class Player;
class Platform;
class QuickStartTip;
class TJoyStick;

class GameManager : public eng::ComponentT<GameManager>, public PlayPanels {
 public:
  struct Statics {  // on the context
    GameManager* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::instance> instance{};

  eng::Ref<Maze> mazeProto;
  eng::Ref<Player> playerProto;
  eng::Ref<Maze> mazeInstance;
  eng::Ref<Player> playerInstance;

  eng::Ref<eng::GameObject> panelUI;
  eng::Ref<eng::GameObject> panelWIN;
  eng::Ref<eng::GameObject> panelPAUSE;
  eng::Ref<TJoyStick> tJoyStick;
  eng::Ref<eng::GameObject> panelGuide;
  eng::Ref<eng::GameObject> panelVideoAds;
  eng::Ref<eng::GameObject> hintButton;
  eng::Ref<eng::UIText> hintText;
  eng::Ref<eng::UIText> videoText;
  eng::Ref<eng::Button> videoButtonNO;
  eng::Ref<eng::Button> videoButtonOK;
  std::vector<std::shared_ptr<eng::Sprite>> sprBigStart;  // [stars - 1]
  eng::Ref<eng::UIImage> starGameOver;
  eng::Ref<eng::UIText> textGameOver;
  eng::Ref<eng::GameObject> mazetemplate;          // optional
  std::vector<eng::Ref<Platform>> platformProtos;  // by mode
  eng::Ref<Platform> platformInstance;
  eng::Ref<eng::GameObject> plusIcon;
  // Handed by the scene builder: the views, the button handlers (the pad's hint and
  // camera), the audio guide (told of each new player).
  eng::Ref<CameraManager> cameras;
  eng::Ref<SettingsPanel> settings;  // the panel over the play scene
  eng::Ref<SwipeControls> swipes;    // the scene's swipe detector
  eng::Ref<ButtonControl> buttons;
  eng::Ref<AudioGuide> audioGuide;
  eng::Ref<QuickStartTip> quickStartTip;  // told of restarts

  // Shows at most one of panelUI, panelWIN, panelPAUSE (null: none). The guide panel
  // follows the guide flag only when the play panel is shown.
  void setUI(eng::GameObject* objectPanel);
  void setHint(int count);
  void RestartGame();
  eng::Routine BeginGame();
  // The app went away (focus lost, hidden, the page in the background): pause an
  // attempt in play.
  void pauseWhenAway();
  // The screen stays awake during an attempt only: let go at the win panel, the pause
  // panel and on leaving the scene.
  void keepScreenOnWhilePlaying();

  // What the maze, the player and the camera ask of the controller (PlayPanels).
  void showPanel(Panel panel) override;
  bool paused() const override;
  void hideGuide() override;
  void showWinResult(int stars, const std::string& text) override;

  // Start phase: become the instance, hide the panels, set up the joystick, build the
  // first level.
  void start() override;
  // Every frame: Space rebuilds, then Escape (one action).
  void update() override;
  void onDestroy() override;
  void refs(eng::RefVisitor& v);

 private:
  static constexpr float kStarFillSeconds = 0.3f;  // between one star and the next
  eng::Routine FillStars(int picture);
  bool screenKeptOn_ = false;
  int winPicture_ = -1;  // the win's star picture (sprBigStart index); -1: none yet
};

}  // namespace corridors
