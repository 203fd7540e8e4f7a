// The play controller on the real play scene: the level build, restarts, the panels and
// the Space and Escape keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "../player/play_fixture.h"
#include "game/mode_table.h"
#include "game/platform.h"
#include "maze/maze_directions.h"

using namespace corridors;

namespace {

using PlayControllerTest = PlayFixture;

// Position of the first line equal to `text`, or -1 when there is none, so callers can compare the
// order of log lines.
int indexOf(const std::vector<std::string>& lines, const std::string& text) {
  auto it = std::find(lines.begin(), lines.end(), text);
  return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

TEST_F(PlayControllerTest, BuildsTheLevelThenPublishesTheMazeAndPlacesThePlayer) {
  open(0, 4);
  step();  // start: materials, clones, the whole maze build
  GameManager* gm = GameManager::instance;
  ASSERT_NE(gm, nullptr);
  const auto lines = log.texts();
  EXPECT_LT(indexOf(lines, "Level 4"), indexOf(lines, "aaaa : 0"));
  // Without this check a missing "Level 4" would give -1 and pass the order check above.
  EXPECT_GE(indexOf(lines, "Level 4"), 0);
  ASSERT_TRUE(gm->mazeInstance && gm->playerInstance && gm->platformInstance);
  EXPECT_EQ(gm->mazeInstance->cells.size(), 20u) << "built within the first frame";
  EXPECT_EQ(Maze::instance, nullptr) << "published only once the build has ended";
  EXPECT_FALSE(gm->playerInstance->currentCell);
  // Until placement the camera is a child of the player; the step below detaches it, as the null
  // parent shows.
  EXPECT_EQ(gm->playerInstance->playerCamera->parent(), gm->playerInstance->gameObject());

  step();  // the build's last frame: publish, camera views, placement
  Player* p = gm->playerInstance.get();
  EXPECT_EQ(Maze::instance, gm->mazeInstance.get());
  EXPECT_EQ(CameraManager::instance->camera3.get(), p->playerCamera.get());
  EXPECT_EQ(CameraManager::instance->indexCamera, 1);
  ASSERT_TRUE(p->currentCell);
  EXPECT_EQ(p->currentCell->coordinates, IntVector2(0, 9));
  EXPECT_NEAR(glm::distance(p->transform().position(), gm->platformInstance->posPlayerBegin->transform().position()), 0,
              1e-5f);
  EXPECT_EQ(p->playerCamera->parent(), nullptr);
  // glm takes w first, so this is w 0 and y 1: half a turn about the vertical axis.
  const glm::quat half(0, 0, 1, 0);
  // q and -q are the same rotation, so the size of the dot product is compared: 1 means the same
  // orientation.
  EXPECT_NEAR(std::fabs(glm::dot(p->HandleCharacter->transform().rotation(), half)), 1.0f, 1e-5f);
  EXPECT_FALSE(p->isCanmove);
  EXPECT_FALSE(panel("ui") || panel("win") || panel("pause"));
}

TEST_F(PlayControllerTest, StageOfTheModeLiesWestOfTheStartCell) {
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode);
    SetUp();
    open(mode, 1);
    step(2);
    const glm::vec3 begin = GameManager::instance->platformInstance->posPlayerBegin->transform().position();
    const glm::vec3 start = Player::instance->currentCell->transform().position();
    EXPECT_LT(begin.x, start.x - 1.0f);
    EXPECT_NEAR(begin.z, start.z, 1e-5f) << "a straight walk East into the maze";
    EXPECT_EQ(GameManager::instance->platformInstance->gameObject()->name,
              std::string("Stage ") + (mode == 0   ? "Easy"
                                       : mode == 1 ? "Normal"
                                                   : "Hard"));
  }
}

// Restarts at every point of a level's life leave exactly one of everything, and the
// player's camera goes with its player.
TEST_F(PlayControllerTest, RestartsLeaveOneOfEachObject) {
  open(1, 2);
  // Space starts the rebuild and the two steps carry it through building and publishing, so each
  // check sees a finished level whatever the restart interrupted.
  auto restartAndCheck = [&](const char* when) {
    SCOPED_TRACE(when);
    key(eng::Key::Space);
    step(2);
    nlohmann::json c = counts();
    // The player camera is counted on its own because placement detaches it from the player:
    // destroying the player object alone would leave it in the scene.
    for (const char* k : {"maze", "player", "stage", "startMarker", "endMarker", "hintList", "playerCamera"})
      EXPECT_EQ(c[k], 1) << k;
    // Each player listens for swipes, so a handler left behind by an old one would make this 2.
    EXPECT_EQ(SwipeControls::instance->OnSwipe.size(), 1u) << "old players unsubscribed";
    EXPECT_EQ(ScoreCOntrol::mcurrentLevel, 2);
  };
  step();
  restartAndCheck("during the build");
  run(1.5f);
  restartAndCheck("during the walk-in");
  untilPlayable();
  restartAndCheck("while playing");
  untilPlayable();
  key(eng::Key::D);
  restartAndCheck("during a walk");
  untilPlayable();
  press("ButtonPause");
  restartAndCheck("while paused");
  EXPECT_TRUE(panel("pause")) << "Space leaves the panels alone";
  for (int i = 0; i < 20; ++i) restartAndCheck("many times");
  untilPlayable();
  EXPECT_EQ(counts()["playerCamera"], 1);
}

TEST_F(PlayControllerTest, LevelAboveTwentyBuildsLevelOne) {
  open(2, 20);
  step(2);
  // The state after a win at level 20: the selected level has moved on to 21, which the rebuild
  // turns into 1.
  ScoreCOntrol::mcurrentLevel = 21;
  key(eng::Key::Space);
  EXPECT_EQ(ScoreCOntrol::mcurrentLevel, 1);
  EXPECT_TRUE(log.contains("Level 1"));
}

TEST_F(PlayControllerTest, SetUiShowsAtMostOnePanelAndTheGuideWithThePlayPanel) {
  openPlayable(0, 1);
  GameManager* gm = GameManager::instance;
  // The rows run in order on one scene, and the guide follows the flag only when the play panel is
  // shown. Row one turns it on, the null row leaves it on despite flag 0, row three turns it off,
  // and it then stays off although the later rows carry flag 1.
  struct Case {
    eng::GameObject* panel;
    int guideFlag;
    bool ui, win, pause, guide;
  } cases[] = {
      {gm->panelUI.get(), 1, true, false, false, true},
      {nullptr, 0, false, false, false, true},  // none: the guide keeps its state
      {gm->panelUI.get(), 0, true, false, false, false},
      {gm->panelWIN.get(), 1, false, true, false, false},
      {gm->panelPAUSE.get(), 1, false, false, true, false},
      {gm->panelGuide.get(), 1, false, false, false, false},  // any other object: none
  };
  for (const Case& c : cases) {
    ScoreCOntrol::isGuide->Set(c.guideFlag);
    gm->setUI(c.panel);
    EXPECT_EQ(panel("ui"), c.ui);
    EXPECT_EQ(panel("win"), c.win);
    EXPECT_EQ(panel("pause"), c.pause);
    EXPECT_EQ(panel("guide"), c.guide);
  }
}

TEST_F(PlayControllerTest, SetHintShowsTheCountAndThePlusIconAtZero) {
  openPlayable(0, 1);
  GameManager* gm = GameManager::instance;
  struct Case {
    int count;
    bool plus;
    const char* text;
  } cases[] = {{0, true, "0"}, {2, false, "2"}, {0, true, "0"}, {3, false, "3"}};
  for (const Case& c : cases) {
    gm->setHint(c.count);
    EXPECT_EQ(gm->plusIcon->activeSelf(), c.plus);
    // The button stays at zero because a press then opens the video panel.
    EXPECT_TRUE(gm->hintButton->activeSelf());
    EXPECT_EQ(gm->hintText->text, c.text);
  }
}

// Escape in each panel state, one action per frame; Space rebuilds and leaves the panels.
TEST_F(PlayControllerTest, EscapeResumesPausesOrLeavesOnePanelStepAtATime) {
  struct Case {
    const char* state;
    // Takes the GameManager as an argument because SetUp makes a new game for each case, and a
    // pointer captured while the table is built would be stale.
    std::function<void(GameManager*)> enter;
    bool ui, pause;
    const char* scene;
  } cases[] = {
      {"walk-in", [](GameManager*) {}, false, false, "Scene"},
      {"play", [](GameManager* gm) { gm->setUI(gm->panelUI.get()); }, false, true, "Scene"},
      {"pause", [](GameManager* gm) { gm->setUI(gm->panelPAUSE.get()); }, true, false, "Scene"},
      {"win", [](GameManager* gm) { gm->setUI(gm->panelWIN.get()); }, false, false, "Menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    SetUp();
    open(0, 1);
    // Enough for the level to be published while the walk-in still runs, so the "walk-in" row,
    // which enters nothing, has no panel up.
    step(3);
    c.enter(GameManager::instance);
    key(eng::Key::Escape);
    EXPECT_EQ(eng::Engine::get().sceneName(), c.scene);
    // The win row has left for the menu, so there are no play panels to check.
    if (std::string(c.scene) != "Scene") continue;
    EXPECT_EQ(panel("ui"), c.ui);
    EXPECT_EQ(panel("pause"), c.pause);
    EXPECT_FALSE(panel("win"));
  }
}

TEST_F(PlayControllerTest, SpaceAndEscapeInOneFrameRestartThenActOnThePanels) {
  openPlayable(0, 1);
  press("ButtonPause");
  Maze* before = Maze::instance;
  // Both keys go down before the one step, so the same frame handles them. The restart leaves the
  // pause panel up, and Escape then finds it and resumes.
  eng::input().keyDown(eng::Key::Space);
  eng::input().keyDown(eng::Key::Escape);
  step();
  // Compared through the GameManager because Maze::instance is published only when the build has
  // ended, a frame later.
  EXPECT_NE(GameManager::instance->mazeInstance.get(), before) << "rebuilt";
  EXPECT_TRUE(panel("ui")) << "and resumed";
  EXPECT_FALSE(panel("pause"));
}

TEST_F(PlayControllerTest, PanelsFadeAndScaleInOverAFifthOfASecond) {
  openPlayable(0, 1);
  eng::GameObject* pause = GameManager::instance->panelPAUSE.get();
  eng::GameObject* cardObj = pause->findChild("PauseCard");
  auto* dim = pause->findChild("Backdrop")->getComponent<eng::UIImage>();
  const float fullAlpha = 0.5f;
  EXPECT_EQ(dim->color.a, 0.0f) << "hidden panels wait in their starting look";
  press("ButtonPause");
  // The press moves the animation on a little but not to its end, so the scale lies between 0.9
  // and 1 and the backdrop is still below full alpha.
  EXPECT_LT(cardObj->transform().localScale.x, 1.0f);
  EXPECT_GT(cardObj->transform().localScale.x, 0.9f);
  EXPECT_LT(dim->color.a, fullAlpha);
  // Another 0.2 seconds covers the rest, and the scale must then be exactly 1, with no remainder
  // from the last frame.
  run(0.2f);
  EXPECT_EQ(cardObj->transform().localScale.x, 1.0f);
  EXPECT_NEAR(dim->color.a, fullAlpha, 1e-6f);
  press("ButtonReSume");  // clickable while fading
  EXPECT_TRUE(panel("ui"));
}

TEST_F(PlayControllerTest, StateReportsThePlayScene) {
  openPlayable(0, 1);
  nlohmann::json s = eng::collectState();
  EXPECT_EQ(s["mode"], 0);
  EXPECT_EQ(s["level"], 1);
  // A fresh store gives three hints; the press below takes one, and both the live count and the
  // stored one then read 2.
  EXPECT_EQ(s["hints"], 3);
  EXPECT_TRUE(s["store"].is_object());
  EXPECT_EQ(s["panels"],
            nlohmann::json({{"ui", true}, {"win", false}, {"pause", false}, {"guide", true}, {"video", false}}));
  EXPECT_EQ(s["player"],
            nlohmann::json(
                {{"cell", {0, 9}}, {"canMove", true}, {"heading", "North"}, {"running", false}, {"blocked", nullptr}}));
  EXPECT_EQ(s["camera"]["index"], 1);
  EXPECT_EQ(s["hintMarkersShown"], false);
  press("ButtonShowHintList");
  s = eng::collectState();
  EXPECT_EQ(s["hintMarkersShown"], true);
  EXPECT_EQ(s["hints"], 2);
  EXPECT_EQ(s["store"]["Hint_Count"], 2);
  for (const char* b : {"ButtonPause", "ButtonGuide", "ButtonCameraPress", "ButtonShowHintList"})
    EXPECT_TRUE(s["buttons"].contains(b)) << b;
}

TEST_F(PlayControllerTest, VideoPanelWithoutAVideoCanStillBeClosed) {
  // Stored before the scene opens, so the plus icon is on from the start and the first press
  // already finds no hint.
  eng::settings().setInt("Hint_Count", 0);
  openPlayable(0, 1);
  EXPECT_TRUE(GameManager::instance->plusIcon->activeSelf());
  press("ButtonShowHintList");
  ASSERT_TRUE(panel("video"));
  EXPECT_EQ(GameManager::instance->videoText->text, "No Video Ads. please check your network and try again.");
  EXPECT_FALSE(GameManager::instance->videoButtonOK->gameObject()->activeSelf());
  step();
  press("ButtonVideoCancel");  // the close button standing in for the hidden refuse button
  EXPECT_FALSE(panel("video"));
}

// The joystick's side and read-out come from the settings, the swipe threshold from the
// screen: at least 50 px, 3 mm on dense screens.
TEST_F(PlayControllerTest, SceneSetUpFollowsTheSettingsAndTheScreen) {
  struct Case {
    const char* side;
    bool readout;
    float dpi;
    // The larger of 50 px and 3 mm: at 480 dpi, 3 mm is 3 / 25.4 * 480, about 56.7 px, which is
    // above 50; a dpi of 0 gives 0 and falls back to 50. The two meet near 423 dpi.
    float threshold;
  } cases[] = {{"left", false, 0, 50}, {"right", true, 480, 3.0f / 25.4f * 480}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    SetUp();
    // Set between SetUp and openPlayable: SetUp starts the game afresh, and the scene follows
    // these values when it is set up.
    eng::config().set(std::string("controls.joystick_side=") + c.side);
    eng::config().set(std::string("debug.joystick_readout=") + (c.readout ? "true" : "false"));
    static_cast<eng::RecordingServices&>(eng::services()).screenDpi = c.dpi;
    openPlayable(0, 1);
    eng::GameObject* stick = GameManager::instance->tJoyStick->gameObject();
    const float x = stick->getComponent<eng::RectTransform>()->screenRect().center().x;
    // Both sides are booleans, so the left row also demands that the stick is not beyond 360.
    EXPECT_EQ(x > 360.0f, std::string(c.side) == "right");
    EXPECT_EQ(eng::world().find("JoyStick_sample") != nullptr, c.readout);
    EXPECT_NEAR(SwipeControls::instance->swipeThreshold, c.threshold, 0.01f);
  }
}

TEST_F(PlayControllerTest, OpeningDirectlyBindsTheModesProgress) {
  // The mode's key with a level number after it holds that level's own entry, so LEVEL_HARD2 is
  // what levelArray->Get(2) reads.
  eng::settings().setInt("LEVEL_HARD", 4);
  eng::settings().setInt("LEVEL_HARD2", 2);
  open(2, 3);
  ASSERT_TRUE(ScoreCOntrol::level && ScoreCOntrol::levelArray);
  EXPECT_EQ(ScoreCOntrol::level->Get(), 4);
  EXPECT_EQ(ScoreCOntrol::levelArray->Get(2), 2);
  EXPECT_EQ(ScoreCOntrol::mcurrentMode, 2);
  EXPECT_FALSE(openPlaySceneDirect(modeCount(), 1));  // the first mode past the table
  // Levels end at 20: a direct opening refuses 21 rather than turning it into 1 as Space does.
  EXPECT_FALSE(openPlaySceneDirect(0, 21));
}

}  // namespace
