// What the scene builders hand the components: the play controller, the player and the
// buttons reach each other through those fields, and the dump of a component's
// reference fields names them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../support/scene_buttons.h"
#include "../ui/menu_fixture.h"
#include "camera/camera_manager.h"
#include "engine/log.h"
#include "engine/ref_visitor.h"
#include "flow/button_control.h"
#include "flow/game_manager.h"
#include "game/score_control.h"
#include "maze/maze.h"
#include "player/audio_guide.h"
#include "player/player.h"
#include "scenes/play_scene.h"
#include "scenes/scene_registry.h"
#include "scenes/scene_state.h"
#include "ui/main_menu.h"

using namespace corridors;

namespace {

std::map<std::string, std::string> dumpOf(const eng::Component& c) {
  std::map<std::string, std::string> out;
  for (const eng::RefField& f : c.refFields()) out[f.name] = f.target ? f.target->name : "null";
  return out;
}

class HandedRefsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    eng::Engine::get().registerScene("Scene", buildPlayScene);
  }
};

TEST_F(HandedRefsTest, ThePlaySceneHandsEachPieceWhatItUses) {
  eng::LogCapture quiet;
  ASSERT_TRUE(openPlaySceneDirect(0, 1));
  step(3);
  GameManager* gm = GameManager::instance;
  ASSERT_NE(gm, nullptr);
  Player* p = gm->playerInstance.get();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(gm->cameras.get(), CameraManager::instance);
  EXPECT_EQ(gm->buttons->game.get(), gm);
  EXPECT_EQ(&sceneButtons(), gm->buttons.get());
  EXPECT_EQ(gm->audioGuide->player.get(), p) << "the guide follows the player just made";
  EXPECT_EQ(p->maze.get(), gm->mazeInstance.get()) << "placed in the maze the controller built";
  EXPECT_EQ(p->panels.get(), static_cast<PlayPanels*>(gm));
  EXPECT_NE(p->moves.get(), nullptr) << "the swipes and the joystick it moves by";

  const auto dump = dumpOf(*gm);
  EXPECT_EQ(dump.at("cameras"), "CameraManager");
  EXPECT_EQ(dump.at("buttons"), "GameManager") << "the handlers sit on the controller's object";
  EXPECT_EQ(dump.at("audioGuide"), "AudioGuide");
  EXPECT_EQ(dumpOf(*p).at("maze"), "Maze");

  // A restart makes a new player: it gets the new maze, the guide gets it.
  sceneButtons().ButtonRestart();
  step(3);
  Player* again = gm->playerInstance.get();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, p);
  EXPECT_EQ(gm->audioGuide->player.get(), again);
  EXPECT_EQ(again->maze.get(), gm->mazeInstance.get());
  EXPECT_EQ(playerState()["cell"].is_null(), again->currentCell.get() == nullptr);
}

TEST_F(HandedRefsTest, ButtonsWithoutTheirTargetsOnlyClick) {
  eng::LogCapture quiet;
  MainMenu* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  ButtonControl& b = sceneButtons();
  EXPECT_EQ(b.menu.get(), menu);
  EXPECT_EQ(b.game.get(), nullptr);
  // The play scene's handlers find no controller in the menu: nothing changes, no crash.
  b.ButtonPause();
  b.ButtonUndo();
  b.ButtonCameraPress();
  b.ButtonShowHintList();
  EXPECT_TRUE(menuPanelsState()["difficulty"].get<bool>());
  // A binding outlives nothing: once its ButtonControl is gone the click does nothing.
  auto click = ButtonControl::bind(&b, &ButtonControl::ButtonEasy);
  eng::destroyImmediate(b.gameObject());
  ScoreCOntrol::mcurrentMode = 2;
  click();
  EXPECT_EQ(ScoreCOntrol::mcurrentMode, 2) << "no handler ran";
  EXPECT_EQ(MainMenu::instance, nullptr) << "the menu went with the object it shares";
}

}  // namespace
