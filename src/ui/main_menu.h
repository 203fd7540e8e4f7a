#pragma once
// The menu scene's controller: the difficulty panel, the level panel with its level
// buttons (twenty for each of the first three modes), and the icons of the music and
// effects toggles.
#include <memory>
#include <vector>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/render/texture.h"
#include "engine/ui/widgets.h"
#include "game/ads_status.h"

namespace corridors {

class AButton;
class LabPanel;
class SettingsPanel;
class SuperArrayInt;
class SuperInt;

class MainMenu : public eng::ComponentT<MainMenu> {
 public:
  struct Statics {  // on the context
    MainMenu* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::instance> instance{};  // the live menu controller; set at start

  // Star pictures of unlocked levels, by stored value (0 never won, else stars 1..3).
  std::vector<std::shared_ptr<eng::Sprite>> sprStart;
  std::shared_ptr<eng::Sprite> sprStartDisable;  // a locked level's picture
  std::shared_ptr<eng::Sprite> sprButtonEnable, sprButtonDisable;

  eng::Ref<eng::GameObject> panelUI;     // the difficulty panel
  eng::Ref<eng::GameObject> panelLevel;  // the level panel
  eng::Ref<SettingsPanel> settings;      // the settings panel over the menu
  eng::Ref<LabPanel> lab;                // the maze lab's panel

  std::shared_ptr<eng::Sprite> imageMusicOn, imageMusicOff;
  eng::Ref<eng::UIImage> imageMusic;
  std::shared_ptr<eng::Sprite> imageSFXOn, imageSFXOff;
  eng::Ref<eng::UIImage> imageSFX;

  std::vector<eng::Ref<AButton>> gameObjectArrayButton;  // the level buttons, level 1 first

  // Extras of this menu's look: "completed/levels" on each difficulty button (by mode)
  // and the level panel's heading. Any of them may be unset.
  std::vector<eng::Ref<eng::UIText>> textModeProgress;
  eng::Ref<eng::UIText> textLevelTitle;
  eng::Ref<eng::UIText> textLevelProgress;
  // On the daily maze's entry: today's best and the number of days played.
  eng::Ref<eng::UIText> textDailyBest;
  eng::Ref<eng::UIText> textDailyDays;
  // On the Continue button: what it opens ("Easy 3").
  eng::Ref<eng::UIText> textContinue;
  // "Finish level N first", shown for kLockedMessageSeconds in place of the level panel's
  // progress line after a tap on a locked level.
  eng::Ref<eng::UIText> textLocked;
  const AdsStatus* ads = nullptr;  // asked for an interstitial at each start; none: no adverts
  static constexpr float kLockedMessageSeconds = 1.5f;
  // A locked level was tapped: its tile shakes (not under reduced motion) and the message shows.
  void lockedLevelTapped(AButton* tile);

  // Fills the level panel for ScoreCOntrol::mcurrentMode.
  void initSelectLevel();
  // Makes the pair the current progress and fills the level panel from it.
  void initSelectLevelWithType(std::shared_ptr<SuperArrayInt> levelArray, std::shared_ptr<SuperInt> level);

  // Both toggle icons from the sound flags.
  void showSoundFlags();
  // The sprStart index shown for a stored star value: the nearest picture there is.
  int starPictureIndex(int storedValue) const;

  // start: before the scene's first update. Becomes the instance, shows the difficulty
  // panel, reloads the progress and asks for an interstitial.
  void start() override;
  // update: every frame; Escape on the level panel goes back to the difficulty panel.
  void update() override;
  void onDestroy() override;
  void refs(eng::RefVisitor& v);

 private:
  float lockedShownFor_ = -1;  // seconds; below 0: hidden
  eng::Ref<AButton> shaking_;  // the tile shaking, for kShakeSeconds
  float shakeAge_ = 0, shakeRestX_ = 0;
  void updateShake();
  void showModeProgress();
  void showDailyProgress();
  void showContinue();
};

// A completed count as the level grid uses it: within 0..levels (a mode's level count).
int clampCompletedCount(int stored, int levels);

}  // namespace corridors
