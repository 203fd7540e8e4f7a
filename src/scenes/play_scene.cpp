// The play scene's layout. Sections: world (light, views, framing) | UI (play panel,
// guide, video, win, pause, canvas) | buildPlayScene
#include "scenes/play_scene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/ads_setup.h"
#include "assets/bundled_font.h"
#include "assets/high_contrast.h"
#include "assets/look_palette.h"
#include "assets/maze_assets.h"
#include "assets/play_ui_sprites.h"
#include "camera/camera_manager.h"
#include "camera/camera_views.h"
#include "camera/look_settings.h"
#include "camera/pinch_zoom.h"
#include "controls/joy_stick_sample.h"
#include "controls/joystick_builder.h"
#include "controls/joystick_placement.h"
#include "controls/swipe_controls.h"
#include "controls/t_joy_stick.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/interface_ref.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "flow/button_control.h"
#include "flow/game_manager.h"
#include "game/daily_maze.h"
#include "game/mode_table.h"
#include "game/platform.h"
#include "game/player_settings.h"
#include "game/screen_units.h"
#include "maze/maze.h"
#include "maze/maze_cell.h"
#include "maze/maze_wall.h"
#include "maze/target.h"
#include "maze/target_look.h"
#include "player/animator.h"
#include "player/audio_guide.h"
#include "player/player.h"
#include "player/player_locator.h"
#include "scenes/maze_templates.h"
#include "scenes/play_templates.h"
#include "ui/attempt_readout.h"
#include "ui/fit_text.h"
#include "ui/guide_cover.h"
#include "ui/guide_text.h"
#include "ui/level_label.h"
#include "ui/opposite_corner.h"
#include "ui/panel_fader.h"
#include "ui/quick_start_tip.h"
#include "ui/settings_panel.h"
#include "ui/show_while_hidden.h"
#include "ui/side_buttons.h"
#include "ui/sound_engine.h"
#include "ui/title_from_text.h"
#include "ui/widget_kit.h"
#include "ui/win_result_view.h"

namespace corridors {

namespace {

using eng::GameObject;
using glm::vec2;
using glm::vec3;
using glm::vec4;
using namespace ui_kit;

// ---------------------------------------------------------------- world

void makeLight() {
  GameObject* o = GameObject::create("Directional Light");
  o->addComponent<eng::Light>();
  // From the upper left, in front of the viewer: the walls' west and south faces catch it.
  o->transform().setEulerAngles(vec3(52.0f, 38.0f, 0.0f));
}

// The object is a holder for a pose and a field of view. CameraManager gets it by reference in its
// view arrays, so switching it off hides nothing that the scene still needs.
GameObject* makeView(const std::string& name, const ViewPose& pose) {
  GameObject* o = GameObject::create(name);
  auto* cam = o->addComponent<eng::Camera>();
  cam->fieldOfView = pose.fieldOfView;
  o->transform().localPosition = pose.position;
  o->transform().setEulerAngles(pose.euler);
  o->setActive(false);  // seen only through the player's camera
  return o;
}

// The two views' framing on this screen: upright, the maze sits in the band between the
// top buttons and the joystick.
struct Framing {
  float aspect;
  ViewFraming top, start;
};

Framing screenFraming() {
  const glm::ivec2 screen = eng::services().screenSize();
  // A screen height of zero would divide by zero, so the aspect falls back to an upright 9:16.
  // Both framings start from their defaults, which a screen at least as wide as it is high keeps
  // unchanged.
  Framing f{screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 9.0f / 16.0f, topViewFraming(),
            startViewFraming()};
  if (f.aspect < 1.0f) {
    // A default Canvas, made just to read its reference resolution. The smaller of the two screen
    // ratios becomes the pixels per canvas unit, so that the band below is measured in the same
    // scale as the UI.
    const eng::Canvas reference;
    const float scale =
        std::min(screen.x / reference.referenceResolution.x, screen.y / reference.referenceResolution.y);
    // Screen heights here are pixels counted up from the bottom edge. The literals add up to 160
    // canvas units below the top, so at scale 1.5 on a screen 1920 high the band ends at 1920 -
    // 240 = 1680. They are not derived from kTopBarMargin or kRoundButton, so a change to those
    // has to be repeated here.
    const float buttonsBottom = static_cast<float>(screen.y) - (32.0f + 112.0f + 16.0f) * scale;
    // The default layout is used, so the player's choice of joystick side has no influence on the
    // framing. The last argument is the screen size in canvas units.
    const float stickTop = joystickTopPixels(JoystickLayout{}, scale, vec2(screen) / scale);
    // Both views go through the same band, so the maze stays clear of the buttons and the joystick
    // from the start view as well as from the top view.
    f.top = framedInBand(f.top, stickTop, buttonsBottom, static_cast<float>(screen.y));
    f.start = framedInBand(f.start, stickTop, buttonsBottom, static_cast<float>(screen.y));
  }
  return f;
}

// ---------------------------------------------------------------- UI

// A button's click: that handler of the controller's ButtonControl.
std::function<void()> on(GameManager* gm, void (ButtonControl::*handler)()) {
  // The controller's ButtonControl is looked up at the moment of binding, so gm->buttons must be
  // set before any panel is built. buildPlayScene links the two before it calls buildCanvas.
  return ButtonControl::bind(gm->buttons.get(), handler);
}

// Each dialog has a full-size panel and a card inside it. They are kept apart because PanelFader
// is given both, while the play panel has no card and is listed there with an empty one.
struct Panels {
  GameObject* ui = nullptr;
  GameObject* guide = nullptr;
  GameObject* video = nullptr;
  GameObject* win = nullptr;
  GameObject* pause = nullptr;
  GameObject* videoCard = nullptr;
  GameObject* winCard = nullptr;
  GameObject* pauseCard = nullptr;
  GameObject* guideCard = nullptr;
};

// Builds the top buttons, the hint badge, the level label, the attempt readout and the quick start
// tip, then hands the hint widgets to the controller. It also adds the SideButtons component that
// buildCanvas later extends with the undo button, so it has to run before that step.
void buildPlayPanel(GameManager* gm, GameObject* panel) {
  const float m = kTopBarMargin, gap = 20.0f, size = kRoundButton;
  roundButton(panel, "ButtonPause", UiIcon::Pause, vec2(0, 1), vec2(0, 1), vec2(m, -m),
              on(gm, &ButtonControl::ButtonPause));
  roundButton(panel, "ButtonGuide", UiIcon::Guide, vec2(0, 1), vec2(0, 1), vec2(m + size + gap, -m),
              on(gm, &ButtonControl::ButtonGuide));
  roundButton(panel, "ButtonCameraPress", UiIcon::Camera, vec2(1, 1), vec2(1, 1), vec2(-m, -m),
              on(gm, &ButtonControl::ButtonCameraPress));
  GameObject* hint = roundButton(panel, "ButtonShowHintList", UiIcon::Hint, vec2(1, 1), vec2(1, 1),
                                 vec2(-m - size - gap, -m), on(gm, &ButtonControl::ButtonShowHintList));
  // Landscape: in columns down the sides, never under 48 CSS px (7.6 mm at the web's 160 a inch).
  auto* sides = panel->addComponent<SideButtons>();
  // The limit is physical, so it grows with the density of the screen: 7.62 mm is 0.3 inch, which
  // makes 96 pixels at 320 dpi.
  sides->minimumPixels = millimetresToPixels(7.62f, eng::services().dpi());
  const struct {
    const char* name;
    bool left;
    int row;
  } columns[] = {{"ButtonPause", true, 0},
                 {"ButtonGuide", true, 1},
                 {"ButtonCameraPress", false, 0},
                 {"ButtonShowHintList", false, 1}};
  // Buttons and their shadows are found by name, so the names in the table must match those passed
  // to roundButton above, and a shadow must keep the button's name plus " Shadow". The last field
  // stays empty here; the undo button fills it with the holder it stands in.
  for (const auto& c : columns)
    sides->entries.push_back({eng::Ref<GameObject>(panel->findChild(c.name)),
                              eng::Ref<GameObject>(panel->findChild(std::string(c.name) + " Shadow")),
                              c.left,
                              c.row,
                              {}});

  // The count badge on the hint button's upper right, the plus icon on its lower right.
  GameObject* badge = placeChild(hint, "HintBadge", vec2(1, 1), vec2(0.5f), vec2(50), vec2(-10, -10));
  // The badge and the plus icon lie over the button's corners. With raycastTarget off they don't
  // catch a touch meant for the hint button underneath.
  addImage(badge, discSprite(64), rgbaColor(ui_look::kPrimary))->raycastTarget = false;
  GameObject* count = stretchChild(badge, "hintText");
  eng::UIText* hintText = addText(count, "3", 28.0f, rgbaColor(ui_look::kTextOnPrimary));
  GameObject* plus = placeChild(hint, "plusIcon", vec2(1, 0), vec2(0.5f), vec2(50), vec2(-10, 10));
  addImage(plus, plusIconSprite(64), vec4(1))->raycastTarget = false;
  // Starts hidden, with the count badge showing. The controller gets references to the count text
  // and to this icon at the end of this function.
  plus->setActive(false);

  // Mode and level, and under it the attempt's time and slides, between the button rows.
  // Between the button rows with a gap each side (the rows end 84 from the centre).
  const float between = 2.0f * (360.0f - m - 2.0f * size - gap) - 2.0f * 10.0f;
  // Label, readout and tip are stacked by hand from the top edge. The label covers m + 4 to m +
  // 68, the readout m + 72 to m + 112, and the tip starts at m + 124, so a change of one height
  // means moving whatever stands below it.
  GameObject* label = placeChild(panel, "LevelLabel", vec2(0.5f, 1), vec2(0.5f, 1), vec2(between, 64), vec2(0, -m - 4));
  addImage(label, pillSprite(64), vec4(ui_look::kShade, 0.45f), true)->raycastTarget = false;
  GameObject* labelText = stretchChild(label, "Text");
  // The text is stretched over the pill, so a negative size is an inset: 12 on each side here,
  // leaving 124 of the 148 for the words.
  rectOf(labelText)->size(vec2(-24, 0));
  auto* lt = addText(labelText, "", 30.0f, vec4(1));
  labelText->addComponent<FitText>()->maxFontSize = 30.0f;
  auto* levelLabel = label->addComponent<LevelLabel>();
  levelLabel->label = eng::Ref<eng::UIText>(lt);
  // The names are stored in the order of the mode table. Inside this loop m is a Mode and hides
  // the margin m, which the readout's position uses again below.
  for (const Mode& m : modes()) levelLabel->modeNames.push_back(m.name);
  GameObject* readout =
      placeChild(panel, "AttemptReadout", vec2(0.5f, 1), vec2(0.5f, 1), vec2(between, 40), vec2(0, -m - 72));
  addImage(readout, pillSprite(40), vec4(ui_look::kShade, 0.45f), true)->raycastTarget = false;
  GameObject* readoutText = stretchChild(readout, "Text");
  rectOf(readoutText)->size(vec2(-20, 0));
  readoutText->addComponent<FitText>()->maxFontSize = 24.0f;
  readout->addComponent<AttemptReadout>()->text = eng::Ref<eng::UIText>(addText(readoutText, "0:00", 28.0f, vec4(1)));

  // The quick start tip, under the readout; on the canvas, so it shows through the intro
  // that follows a restart. Hidden until offered.
  GameObject* tip =
      placeChild(panel->parent(), "TipQuickStart", vec2(0.5f, 1), vec2(0.5f, 1), vec2(656, 64), vec2(0, -m - 124));
  addImage(tip, pillSprite(64), vec4(ui_look::kShade, 0.75f), true)->raycastTarget = false;
  GameObject* tipText = stretchChild(tip, "Text");
  rectOf(tipText)->size(vec2(-28, 0));
  addText(tipText, QuickStartTip::kText, 28.0f, vec4(1));
  tipText->addComponent<FitText>()->maxFontSize = 28.0f;
  tip->setActive(false);
  // The component sits on the canvas, not on the tip it controls, so that switching the tip off
  // leaves the component's own object active.
  auto* quickTip = panel->parent()->addComponent<QuickStartTip>();
  quickTip->tip = eng::Ref<GameObject>(tip);
  quickTip->panels = eng::interfaceRef<PlayPanels>(gm, gm);
  gm->quickStartTip = quickTip;

  gm->hintButton = eng::Ref<GameObject>(hint);
  gm->hintText = eng::Ref<eng::UIText>(hintText);
  gm->plusIcon = eng::Ref<GameObject>(plus);
}

// Under the top row of buttons, above the maze, so it hides neither the maze nor the
// joystick.
GameObject* buildGuide(GameObject* panel) {
  const vec2 size(600, 244);
  GameObject* c = dialogCard(panel, "GuideCard", size, vec2(0));
  // The card is moved from the panel's centre to its top centre. Its position refers to the card's
  // middle, so half the height, 122, is added to put its upper edge 24 below the round buttons.
  rectOf(c)->anchorPoint(vec2(0.5f, 1.0f)).at(vec2(0, -kTopBarMargin - kRoundButton - 24 - size.y * 0.5f));
  cardText(c, "Title", "How to play", 36.0f, ui_look::kText, -40, 560);
  cardText(c, "Line1", "Swipe or hold the joystick to slide", 28.0f, ui_look::kTextSecondary, -94, 560);
  cardText(c, "Line2", "to the next turn of the corridor", 28.0f, ui_look::kTextSecondary, -130, 560);
  // Left empty because its words depend on the input device. GuideText holds one text each for
  // touch, keyboard and pad and writes the fitting one into this line.
  GameObject* keys = cardText(c, "Line3", "", 28.0f, ui_look::kTextSecondary, -166, 560);
  auto* line3 = keys->addComponent<GuideText>();
  line3->line = eng::Ref<eng::UIText>(keys->getComponent<eng::UIText>());
  line3->touchText = "Pinch with two fingers to zoom";
  line3->keyboardText = "Keys: W A S D or arrows, Q E turn";
  line3->padText = "Pad: X hint, Y camera, LB RB undo";
  // Has to come after the line and the three texts are set, since those are what refresh works
  // with.
  line3->refresh();
  cardText(c, "Line4", "Reach the golden arch!", 28.0f, ui_look::kAccentText, -208, 560);
  // Nothing here takes touches: the buttons, the joystick and the swipes stay live.
  ignorePointer(c);
  return c;
}

// The message starts empty and is reached through the controller's videoText. The controller also
// gets the two choice buttons, and hiding them is what brings up the single Close button.
GameObject* buildVideoPanel(GameManager* gm, GameObject* panel) {
  backdrop(panel);
  GameObject* c = dialogCard(panel, "VideoCard", vec2(640, 470), vec2(0, 40));
  GameObject* icon = placeChild(c, "Icon", vec2(0.5f, 1), vec2(0.5f), vec2(120), vec2(0, -92));
  addImage(icon, discSprite(128), rgbaColor(ui_look::kPrimary))->raycastTarget = false;
  glyph(icon, "Glyph", iconSprite(UiIcon::Hint, 96), vec2(72), vec4(1));
  GameObject* text = placeChild(c, "videoText", vec2(0.5f, 1), vec2(0.5f), vec2(580, 110), vec2(0, -228));
  eng::UIText* t = addText(text, "", 28.0f, rgbaColor(ui_look::kText));
  text->addComponent<FitText>()->maxFontSize = 28.0f;

  // The two choices are 270 wide around -150 and 150, so they cover -285 to -15 and 15 to 285,
  // with a gap of 30 in the middle.
  GameObject* no = pillButton(c, "ButtonVideoCancel", "No thanks", ui_look::kSecondary, vec2(-150, -160), vec2(270, 96),
                              on(gm, &ButtonControl::ButtonVideoCancel));
  GameObject* ok = pillButton(c, "ButtonVideoOk", "Watch", ui_look::kPrimary, vec2(150, -160), vec2(270, 96),
                              on(gm, &ButtonControl::ButtonVideoOk), UiIcon::Play);
  // When no video can be offered both are hidden; this one closes the panel then.
  GameObject* close = pillButton(c, "ButtonVideoCancel", "Close", ui_look::kSecondary, vec2(0, -160), vec2(300, 96),
                                 on(gm, &ButtonControl::ButtonVideoCancel), UiIcon::Close);
  // Close covers -150 to 150 and would overlap both choices, so it starts hidden. ShowWhileHidden
  // watches the No thanks button alone, which means that both choices must be hidden together. It
  // is attached to the card because Close itself is inactive.
  close->setActive(false);
  auto* mirror = c->addComponent<ShowWhileHidden>();
  mirror->watched = eng::Ref<GameObject>(no);
  mirror->target = eng::Ref<GameObject>(close);

  gm->videoText = eng::Ref<eng::UIText>(t);
  gm->videoButtonNO = eng::Ref<eng::Button>(no->getComponent<eng::Button>());
  gm->videoButtonOK = eng::Ref<eng::Button>(ok->getComponent<eng::Button>());
  return c;
}

GameObject* buildWinPanel(GameManager* gm, GameObject* panel) {
  backdrop(panel);
  GameObject* c = dialogCard(panel, "WinCard", vec2(600, 800), vec2(0, 30));
  // The controller's textGameOver is this bare number. TitleFromText reads it and puts "Level " in
  // front for the visible title, so the object must stay in place even though it is hidden.
  GameObject* number = cardText(c, "textGameOver", "1", 56.0f, ui_look::kText, -70, 560);
  number->setActive(false);  // the title below shows it
  GameObject* title = cardText(c, "Title", "Level 1", 56.0f, ui_look::kText, -70, 560);
  auto* compose = title->addComponent<TitleFromText>();
  compose->prefix = "Level ";
  compose->source = eng::Ref<eng::UIText>(number->getComponent<eng::UIText>());

  GameObject* stars = placeChild(c, "starGameOver", vec2(0.5f, 1), vec2(0.5f), vec2(440, 200), vec2(0, -232));
  eng::UIImage* starImage = addImage(stars, starPictureSprite(3), vec4(1));
  // The picture is swapped for one of the controller's sprBigStart sprites later. preserveAspect
  // keeps the stars from being stretched to the 440 by 200 box.
  starImage->raycastTarget = false;
  starImage->preserveAspect = true;
  GameObject* subtitle = cardText(c, "Subtitle", "Maze complete!", 32.0f, ui_look::kTextSecondary, -366, 560);

  // The view holds references to the result widgets made below. Subtitle and NewBest share the
  // position -366, so they are alternatives and must not be visible at the same time.
  auto* result = c->addComponent<WinResultView>();
  result->subtitle = eng::Ref<GameObject>(subtitle);
  result->resultText = eng::Ref<eng::UIText>(
      cardText(c, "AttemptResult", "", 32.0f, ui_look::kText, -420, 560)->getComponent<eng::UIText>());
  result->parText = eng::Ref<eng::UIText>(
      cardText(c, "Par", "", 28.0f, ui_look::kTextSecondary, -468, 200)->getComponent<eng::UIText>());
  // cardText centres its text on the card, so the parts of this row are shifted by hand: the par
  // is 200 wide around -150, the check mark 40 wide around -52, the previous best 300 wide around
  // 120. The row ends at 270, inside the card's half width of 300.
  rectOf(result->parText->gameObject())->at(vec2(-150, -468));
  result->parMark = eng::Ref<GameObject>(
      glyph(c, "ParMatched", iconSprite(UiIcon::Check, 96), vec2(40.0f), rgbaColor(ui_look::kSuccess))->gameObject());
  rectOf(result->parMark.get())->anchorPoint(vec2(0.5f, 1)).at(vec2(-52, -468));
  // What was beaten, in the subtitle's place; the bests it beat beside the par.
  result->newBest = eng::Ref<GameObject>(cardText(c, "NewBest", "New best!", 32.0f, ui_look::kAccentText, -366, 560));
  result->previousBest = eng::Ref<eng::UIText>(
      cardText(c, "PreviousBest", "", 28.0f, ui_look::kTextSecondary, -468, 300)->getComponent<eng::UIText>());
  rectOf(result->previousBest->gameObject())->at(vec2(120, -468));

  // Spaced and bottom-aligned like the pause card's buttons.
  // A daily maze has no next one: its Next (the same button for scripts) says Menu, and
  // no second button to the same place stands under it.
  const bool daily = DailyMaze::active();
  // Only the caption and the icon depend on the daily maze; the object's name and its handler stay
  // the same. The choice is made while the scene is built, so the daily maze must be selected
  // before the scene loads.
  pillButton(c, "ButtonNext", daily ? "Menu" : "Next", ui_look::kPrimary, vec2(0, -164), vec2(420, 104),
             on(gm, &ButtonControl::ButtonNext), daily ? UiIcon::Home : UiIcon::Next);
  // Buttons 104 high at steps of 124 leave gaps of 20. This one ends at -288 - 52 = -340, which is
  // 60 above the lower edge of a card 800 high.
  if (!daily)
    pillButton(c, "ButtonHome", "Home", ui_look::kSecondary, vec2(0, -288), vec2(420, 104),
               on(gm, &ButtonControl::ButtonHome), UiIcon::Home);

  // Ordered by number of stars, so the picture for n stars is at index n - 1.
  gm->sprBigStart = {starPictureSprite(1), starPictureSprite(2), starPictureSprite(3)};
  gm->starGameOver = eng::Ref<eng::UIImage>(starImage);
  gm->textGameOver = eng::Ref<eng::UIText>(number->getComponent<eng::UIText>());
  return c;
}

// Four buttons at steps of 124, from 122 down to -250. The last one ends at -302, 60 above the
// lower edge of the 724 high card, as on the win card; another button needs a taller card or a new
// set of positions.
GameObject* buildPausePanel(GameManager* gm, GameObject* panel) {
  backdrop(panel);
  GameObject* c = dialogCard(panel, "PauseCard", vec2(600, 724), vec2(0, 30));
  cardText(c, "Title", "Paused", 56.0f, ui_look::kText, -80, 560);
  pillButton(c, "ButtonReSume", "Resume", ui_look::kPrimary, vec2(0, 122), vec2(420, 104),
             on(gm, &ButtonControl::ButtonReSume), UiIcon::Play);
  // This click goes straight to SettingsPanel, not through on(), so it doesn't depend on the
  // controller's ButtonControl.
  pillButton(c, "ButtonSettings", "Settings", ui_look::kSecondary, vec2(0, -2), vec2(420, 104),
             SettingsPanel::ButtonSettings, UiIcon::Settings);
  pillButton(c, "ButtonRestart", "Restart", ui_look::kSecondary, vec2(0, -126), vec2(420, 104),
             on(gm, &ButtonControl::ButtonRestart), UiIcon::Restart);
  pillButton(c, "ButtonHome", "Home", ui_look::kSecondary, vec2(0, -250), vec2(420, 104),
             on(gm, &ButtonControl::ButtonHome), UiIcon::Home);
  return c;
}

// The config key is read here to report a value that is neither left nor right; the scene still
// loads then. The side that counts is the one PlayerSettings returns, because it is assigned last.
JoystickLayout joystickLayout() {
  JoystickLayout l;
  eng::Config& cfg = eng::config();
  if (cfg.has("controls.joystick_side")) {
    const std::string side = cfg.getString("controls.joystick_side");
    if (!parseJoystickSide(side, l.side))
      eng::logError("controls.joystick_side: \"" + side + "\" is not left or right");
  }
  l.side = PlayerSettings::joystickSide();
  return l;
}

// A missing key means no readout, and has() is asked first so that getBool is called just for a
// key that exists.
bool joystickReadoutShown() {
  eng::Config& cfg = eng::config();
  return cfg.has("debug.joystick_readout") && cfg.getBool("debug.joystick_readout");
}

// Makes the panels first, then fills them, then adds the components that work across panels, and
// finally gives the controller its references. Those components sit on the canvas object, so
// switching off a panel doesn't switch them off too.
Panels buildCanvas(GameManager* gm, SoundCues* sounds) {
  GameObject* canvasObj = GameObject::create("Canvas");
  canvasObj->addComponent<eng::Canvas>();

  Panels p;
  p.ui = stretchChild(canvasObj, "panelUI");
  p.guide = stretchChild(canvasObj, "panelGuide");
  p.video = stretchChild(canvasObj, "panelVideoAds");
  p.win = stretchChild(canvasObj, "panelWIN");
  p.pause = stretchChild(canvasObj, "panelPAUSE");

  const JoystickLayout layout = joystickLayout();
  // Joystick and sample get the same layout and so agree on the side. Either pointer may be null
  // as far as the code below is concerned: the sample is linked, and the undo corner tied to the
  // stick, just when they exist.
  TJoyStick* stick = buildJoystick(p.ui, layout);
  JoyStick_sample* sample = buildJoystickSample(p.ui, layout, joystickReadoutShown());
  auto* placement = canvasObj->addComponent<JoystickPlacement>();
  placement->joystick = eng::Ref<TJoyStick>(stick);
  if (sample) placement->sample = eng::Ref<GameObject>(sample->gameObject());
  buildPlayPanel(gm, p.ui);
  // The undo button is centred in a holder of its own size, so that moving the holder takes the
  // button and its shadow along. It starts in the lower right corner and stays there if there is
  // no joystick.
  GameObject* undo =
      placeChild(p.ui, "UndoCorner", vec2(1, 0), vec2(1, 0), vec2(kRoundButton), vec2(-kTopBarMargin, kTopBarMargin));
  roundButton(undo, "ButtonUndo", UiIcon::Undo, vec2(0.5f), vec2(0.5f), vec2(0), on(gm, &ButtonControl::ButtonUndo));
  // buildPlayPanel has added this component by now; before that call the lookup would find nothing
  // and undo would be left out of the side columns. Unlike the top buttons, this entry also names
  // the holder.
  if (auto* sides = p.ui->getComponent<SideButtons>())
    sides->entries.push_back({eng::Ref<GameObject>(undo->findChild("ButtonUndo")),
                              eng::Ref<GameObject>(undo->findChild("ButtonUndo Shadow")), false, 0,
                              eng::Ref<GameObject>(undo)});
  if (stick) {
    auto* corner = undo->addComponent<OppositeCorner>();
    corner->joystick = eng::Ref<GameObject>(stick->gameObject());
    // Places the holder at once, so its corner is right from the start and not after a later
    // update.
    corner->place();
  }
  p.guideCard = buildGuide(p.guide);
  p.videoCard = buildVideoPanel(gm, p.video);
  p.winCard = buildWinPanel(gm, p.win);
  p.pauseCard = buildPausePanel(gm, p.pause);
  p.video->setActive(false);
  p.guide->setActive(false);  // the play panel brings it when the guide flag is on
  // The guide gets a UIGroup so that it can be treated as one unit while its panel stays active.
  // The cover list names the three dialogs that can lie over it, and the ads status is passed as a
  // pointer to the shared object.
  auto* cover = canvasObj->addComponent<GuideCover>();
  cover->guide = eng::Ref<eng::UIGroup>(p.guide->addComponent<eng::UIGroup>());
  cover->covers = {eng::Ref<GameObject>(p.video), eng::Ref<GameObject>(p.win), eng::Ref<GameObject>(p.pause)};
  cover->ads = &adsStatus();

  auto* fader = canvasObj->addComponent<PanelFader>();
  // Pairs every panel with its card. The play panel's second reference is empty because it has no
  // card.
  fader->entries = {{eng::Ref<GameObject>(p.ui), {}},
                    {eng::Ref<GameObject>(p.guide), eng::Ref<GameObject>(p.guideCard)},
                    {eng::Ref<GameObject>(p.video), eng::Ref<GameObject>(p.videoCard)},
                    {eng::Ref<GameObject>(p.win), eng::Ref<GameObject>(p.winCard)},
                    {eng::Ref<GameObject>(p.pause), eng::Ref<GameObject>(p.pauseCard)}};

  gm->settings = eng::Ref<SettingsPanel>(buildSettingsPanel(canvasObj, sounds, &adsStatus()));

  // From here on the controller can reach the panels. tJoyStick may be an empty reference, since
  // buildJoystick's result is passed on unchecked.
  gm->panelUI = eng::Ref<GameObject>(p.ui);
  gm->panelGuide = eng::Ref<GameObject>(p.guide);
  gm->panelVideoAds = eng::Ref<GameObject>(p.video);
  gm->panelWIN = eng::Ref<GameObject>(p.win);
  gm->panelPAUSE = eng::Ref<GameObject>(p.pause);
  gm->tJoyStick = eng::Ref<TJoyStick>(stick);
  return p;
}

}  // namespace

// ---------------------------------------------------------------- buildPlayScene

void buildPlayScene() {
  // Done before any text is created; the first texts come with buildCanvas at the end.
  installBundledFont();
  makeLight();

  // Views first: the play controller asks the camera manager for the level's materials
  // in its own start step.
  GameObject* camerasObj = GameObject::create("CameraManager");
  auto* cameras = camerasObj->addComponent<CameraManager>();
  const Framing framing = screenFraming();
  const float aspect = framing.aspect;
  const ViewFraming top = framing.top, start = framing.start;
  std::vector<StageLayout> layouts;
  // Both view arrays and layouts get one entry per mode in mode order, so the mode number is the
  // index into all three. Skipping a mode here would shift every later one.
  for (int mode = 0; mode < modeCount(); ++mode) {
    layouts.push_back(layoutOfMode(mode));
    // The box comes from the same layout that the stage template uses below, so a given maze of
    // another size gets views fitted to it as well.
    const ViewBox box = mazeViewBox(layouts.back().columns, layouts.back().rows);
    const std::string name = modeAt(mode)->name;
    cameras->camera1Array.push_back(eng::Ref<GameObject>(makeView("Camera1 " + name, fitView(box, aspect, top))));
    cameras->camera2Array.push_back(eng::Ref<GameObject>(makeView("Camera2 " + name, fitView(box, aspect, start))));
  }

  Maze* mazeProto = createMazeTemplates();
  for (const auto& m : floorMaterials()) cameras->materialsFloor.push_back(m);
  for (const auto& m : wallMaterials()) cameras->materialsWall.push_back(m);
  cameras->materialFloorHighContrast = highContrastFloorMaterial();
  cameras->materialWallHighContrast = highContrastWallMaterial();
  // The order matters to whoever indexes this list: the start marker is at 0, the end marker at 1.
  cameras->materialsMarker = {startMarkerMaterial(), endMarkerMaterial()};
  camerasObj->addComponent<LookSettings>();
  // These point at the renderers of the wall and cell templates, not at those of a built maze. If
  // a template is missing, the reference stays empty.
  if (mazeProto && mazeProto->wallProto)
    cameras->rendWall =
        eng::Ref<eng::MeshRenderer>(mazeProto->wallProto->gameObject()->getComponent<eng::MeshRenderer>());
  if (mazeProto && mazeProto->cellProto)
    cameras->rendFloor =
        eng::Ref<eng::MeshRenderer>(mazeProto->cellProto->gameObject()->getComponent<eng::MeshRenderer>());

  GameObject* controller = GameObject::create("GameManager");
  auto* gm = controller->addComponent<GameManager>();
  auto* buttons = controller->addComponent<ButtonControl>();
  // Controller and ButtonControl refer to each other. Both links must exist before buildCanvas,
  // because on() binds the clicks to gm->buttons.
  buttons->game = gm;
  gm->buttons = buttons;
  gm->cameras = cameras;
  gm->mazeProto = eng::Ref<Maze>(mazeProto);
  Player* playerProto = makePlayerTemplate();
  gm->playerProto = eng::Ref<Player>(playerProto);
  // Appended in mode order, so the index is the mode number here too. The layouts computed for the
  // views are reused, which keeps stage and framing in step.
  for (int mode = 0; mode < modeCount(); ++mode)
    gm->platformProtos.push_back(
        eng::Ref<Platform>(makeStageTemplate(mode, modeAt(mode)->name, layouts[static_cast<std::size_t>(mode)])));

  auto* swipes = GameObject::create("SwipeControls")->addComponent<SwipeControls>();
  // The threshold is derived from the screen's density, so a swipe doesn't depend on the raw pixel
  // count alone.
  swipes->swipeThreshold = SwipeControls::thresholdForScreen(eng::services().dpi());
  gm->swipes = eng::Ref<SwipeControls>(swipes);
  SoundEngine* sound = makeSoundEngine();
  const eng::Ref<SoundEngine> sounds(sound);
  // The inner buttons hides the outer variable of the same name and is read back through the
  // controller. The same sound reference goes to the buttons, the audio guide and the player.
  if (ButtonControl* buttons = gm->buttons.get()) buttons->sounds = sounds;
  AudioGuide* guide = GameObject::create("AudioGuide")->addComponent<AudioGuide>();
  guide->sounds = sounds;
  gm->audioGuide = guide;
  // What the player and its camera are handed; every clone of the template keeps them.
  const eng::Ref<PlayPanels> panels = eng::interfaceRef<PlayPanels>(gm, gm);
  // Set on the target template inside the maze template, so it has to happen before a maze is
  // cloned from it. A missing target or TargetLook is skipped.
  if (Maze* m = gm->mazeProto.get(); m && m->targetProto)
    if (auto* look = m->targetProto->gameObject()->getComponent<TargetLook>()) look->panels = panels;
  if (Player* proto = gm->playerProto.get()) {
    proto->panels = panels;
    if (Animator* a = proto->anim.get()) a->panels = panels;
    if (auto* locator = proto->gameObject()->getComponentInChildren<PlayerLocator>()) locator->panels = panels;
    // The player sees the swipe detector just as a MoveIntent, so another source of moves can be
    // put in here without changing Player.
    proto->moves = eng::Ref<MoveIntent>(swipes);
    proto->sounds = sounds;
    if (GameObject* cam = proto->playerCamera.get())
      if (auto* zoom = cam->getComponent<PinchZoom>()) zoom->views = eng::Ref<CameraManager>(cameras);
  }
  // Comes last because the panels need what is set up above: the clicks need gm->buttons, and the
  // settings panel is given the sound engine.
  buildCanvas(gm, sound);
}

}  // namespace corridors
