// The player's settings in an open play scene: changed from the pause panel's settings
// they apply at once (joystick side and visibility, high contrast, reduced motion).
#include <gtest/gtest.h>

#include <cmath>

#include "../player/play_fixture.h"
#include "assets/high_contrast.h"
#include "assets/look_palette.h"
#include "assets/maze_assets.h"
#include "controls/t_joy_stick.h"
#include "engine/render/camera.h"
#include "flow/game_manager.h"
#include "game/player_settings.h"
#include "maze/target_look.h"
#include "ui/settings_panel.h"

using namespace corridors;

namespace {

using SettingsInPlayTest = PlayFixture;

// Also while the play panel (its parent) is hidden.
eng::GameObject* joystickArea() {
  // Null until an open scene has a GameManager that holds a joystick, so the tests check the
  // result before they first rely on it.
  GameManager* gm = GameManager::instance;
  return gm && gm->tJoyStick ? gm->tJoyStick->gameObject() : nullptr;
}

TEST_F(SettingsInPlayTest, JoystickMovesAndHidesFromThePausePanelsSettings) {
  openPlayable(0, 1);
  ASSERT_TRUE(joystickArea() && joystickArea()->activeInHierarchy());
  const float leftX = joystickArea()->getComponent<eng::RectTransform>()->screenRect().center().x;
  // The screen is 720 wide here, so 360 is its middle: the joystick starts in the left half.
  EXPECT_LT(leftX, 360);

  press("ButtonPause");
  press("ButtonSettings");
  ASSERT_TRUE(settingsPanelShown(SettingsPanel::instance));
  press("ButtonJoystickRight");
  const float rightX = joystickArea()->getComponent<eng::RectTransform>()->screenRect().center().x;
  // Mirrored about the middle of the screen: a centre at 150 would move to 570.
  EXPECT_NEAR(rightX, 720 - leftX, 0.5f) << "the mirror corner";
  TJoyStick* stick = joystickArea()->getComponent<TJoyStick>();
  // The stick keeps its centre in a field of its own. If only the rect moved, drags would still be
  // measured from the old corner.
  EXPECT_NEAR(stick->POSISTION2.x, rightX, 0.5f) << "pointer positions measured from the new centre";

  press("ButtonJoystick");
  // activeSelf reads the joystick's own flag. activeInHierarchy could be false merely because a
  // parent is hidden, which would not prove that the setting took effect.
  EXPECT_FALSE(joystickArea()->activeSelf());
  // Closed in the reverse order of opening, settings before pause, with frames run afterwards so
  // that the swipes reach a resumed game.
  press("ButtonSettingsClose");
  press("ButtonReSume");
  step(30);
  // Swipes still slide the character over where the joystick was.
  const IntVector2 before = cell();
  // One swipe could meet a wall and leave the cell unchanged, so two opposite ways and a sideways
  // one are tried. Each waits until the character is idle, so that the next starts from rest.
  swipe({600, 150}, {600, 450});
  ASSERT_TRUE(until([this] { return idle(); }));
  swipe({600, 450}, {600, 150});
  ASSERT_TRUE(until([this] { return idle(); }));
  swipe({100, 640}, {500, 640});
  ASSERT_TRUE(until([this] { return idle(); }));
  EXPECT_NE(cell(), before);

  // A new level (and a new scene) builds it where the settings say.
  PlayerSettings::setJoystickShown(true);
  // The side was never set back, so the joystick is expected at rightX again and not at its first
  // place.
  open(0, 2);
  step(3);
  ASSERT_TRUE(joystickArea() && joystickArea()->activeSelf());
  EXPECT_NEAR(joystickArea()->getComponent<eng::RectTransform>()->screenRect().center().x, rightX, 0.5f);
}

TEST_F(SettingsInPlayTest, HighContrastSwapsTheMaterialsAtOnceAndBack) {
  openPlayable(0, 1);
  // Copies of what the slots hold now, so they still name the usual materials after the slots are
  // changed.
  const auto usualWall = *wallSlot(), usualFloor = *floorSlot();
  // If the level already started in high contrast, the swap below would prove nothing.
  ASSERT_NE(usualWall, highContrastWallMaterial());
  PlayerSettings::setHighContrast(true);
  step();
  EXPECT_EQ(*wallSlot(), highContrastWallMaterial());
  EXPECT_EQ(*floorSlot(), highContrastFloorMaterial());
  EXPECT_TRUE(endMarkerMaterial()->unlit);
  EXPECT_EQ(lookPalette().locator, highContrastLookPalette().locator);
  // Only the three colour channels are compared; the material's alpha plays no part.
  EXPECT_EQ(glm::vec3(hintMarkerMaterial()->color), highContrastLookPalette().hint);
  PlayerSettings::setHighContrast(false);
  step();
  EXPECT_EQ(*wallSlot(), usualWall);
  EXPECT_EQ(*floorSlot(), usualFloor);
  EXPECT_FALSE(endMarkerMaterial()->unlit);
  EXPECT_TRUE(hintMarkerMaterial()->unlit) << "the hint keeps its own unlit look";
  EXPECT_EQ(lookPalette().locator, defaultLookPalette().locator);

  // Restart and the next scene keep it.
  PlayerSettings::setHighContrast(true);
  key(eng::Key::Space);
  step(3);
  EXPECT_EQ(*wallSlot(), highContrastWallMaterial());
  // The setting is still on at this point, so the usual look checked below comes from the reset
  // and not from switching the setting back.
  eng::Engine::reset();  // the context goes, and its look with it
  EXPECT_FALSE(endMarkerMaterial()->unlit);
  EXPECT_EQ(lookPalette().locator, defaultLookPalette().locator);
}

TEST_F(SettingsInPlayTest, ReducedMotionShortensCameraFlightsAndStopsThePulse) {
  // Set before the scene opens, so that the start flight is already a shortened one.
  PlayerSettings::setReducedMotion(true);
  open(0, 1);
  step();
  EXPECT_FALSE(lookPulsing()) << "the locator and the exit stop pulsing";
  // The start flight: a quarter of its 3 seconds after the 1-second wait.
  CameraManager* cm = nullptr;
  // The predicate stores the instance in cm on each poll, and the && chain stops at a null manager
  // before its cameras are read.
  ASSERT_TRUE(until([&] { return (cm = CameraManager::instance) && cm->camera3 && cm->camera2; }));
  // 1 + 3 * 0.25 = 1.75 seconds, plus 0.05 to spare. A full flight would end only after 4 seconds,
  // so the viewer would still be short of camera2 here.
  run(1.0f + 3.0f * PlayerSettings::kReducedFlightScale + 0.05f);
  eng::GameObject* viewer = cm->camera3.get();
  EXPECT_NEAR(glm::distance(viewer->transform().position(), cm->camera2->transform().position()), 0, 1e-3f);
  untilPlayable();

  press("ButtonCameraPress");
  // A switch normally takes 1 second, so after 0.25 seconds the viewer must already stand at
  // camera1.
  run(1.0f * PlayerSettings::kReducedFlightScale);
  EXPECT_NEAR(glm::distance(viewer->transform().position(), cm->camera1->transform().position()), 0, 1e-3f);

  // Counted because a loop that finds no shown exit would otherwise pass without checking
  // anything.
  int exits = 0;
  for (const auto& o : eng::world().objects()) {
    auto* look = o->getComponent<TargetLook>();
    if (!look || !look->endLook || !look->endLook->activeSelf()) continue;
    ++exits;
    const float s0 = look->endLook->transform().localScale.x;
    run(0.3f);
    // Two samples 0.3 seconds apart show that the scale stands still, and the check against 1
    // shows that it is not frozen in the middle of a pulse.
    EXPECT_FLOAT_EQ(look->endLook->transform().localScale.x, s0);
    EXPECT_FLOAT_EQ(s0, 1.0f);
  }
  EXPECT_EQ(exits, 1);
  PlayerSettings::setReducedMotion(false);
  step();
  EXPECT_TRUE(lookPulsing());
}

}  // namespace
