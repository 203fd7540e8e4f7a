// The menu scene's layout. Sections:
//   1. the title and the difficulty panel
//   2. the level panel and its grid
//   3. the bottom bar
//   4. buildMenuScene
#include "scenes/menu_scene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/ads_setup.h"
#include "ads/button_ads.h"
#include "ads/my_ads.h"
#include "assets/bundled_font.h"
#include "assets/look_palette.h"
#include "assets/menu_sprites.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "flow/button_control.h"
#include "game/mode_table.h"
#include "ui/a_button.h"
#include "ui/code_entry.h"
#include "ui/lab_panel.h"
#include "ui/main_menu.h"
#include "ui/menu_chrome.h"
#include "ui/panel_fader.h"
#include "ui/settings_panel.h"
#include "ui/sound_engine.h"
#include "ui/widget_kit.h"

namespace corridors {

using eng::GameObject;
using glm::vec2;
using glm::vec4;

namespace {

using namespace ui_kit;

ButtonControl* buttonsOf(MainMenu* menu) { return menu->gameObject()->getComponent<ButtonControl>(); }

// A button's click: that handler of the menu's ButtonControl.
std::function<void()> on(MainMenu* menu, void (ButtonControl::*handler)()) {
  return ButtonControl::bind(buttonsOf(menu), handler);
}

constexpr float kMargin = kTopBarMargin;
// Also the height of the bottom bar, so the promotion button fills it from top to bottom.
constexpr float kPromoButton = 120;

// ---- 1. the title and the difficulty panel ----------------------------------------

// Today's daily maze, under the difficulties: today's best and the days played.
void buildDailyButton(GameObject* card, MainMenu* menu, float y, float height) {
  const float k = height / 108.0f;
  GameObject* b = placeChild(card, "ButtonDaily", {0.5f, 1}, {0.5f, 0.5f}, {536, height}, {0, y});
  addImage(b, menuSprites().face, rgbaColor(ui_look::kPrimary), true);
  menuButton(b, on(menu, &ButtonControl::ButtonDaily));
  addText(placeChild(b, "Label", {0, 0.5f}, {0, 0.5f}, {300, 80 * k}, {40, 4}), "Daily maze", 38 * k,
          rgbaColor(ui_look::kTextOnPrimary), eng::TextAlign::Left);
  // The sub-lines at the body size whatever the button's height, dark on the orange.
  const float line = std::max(28.0f, 28.0f * k);
  menu->textDailyBest = addText(placeChild(b, "Best", {1, 0.5f}, {1, 0.5f}, {260, line * 1.2f}, {-32, line * 0.62f}),
                                "", line, rgbaColor(ui_look::kTextOnPrimary), eng::TextAlign::Right);
  menu->textDailyDays = addText(placeChild(b, "Days", {1, 0.5f}, {1, 0.5f}, {260, line * 1.2f}, {-32, -line * 0.62f}),
                                "", line, rgbaColor(ui_look::kTextOnPrimary), eng::TextAlign::Right);
}

// One tap from the menu into play: the newest unfinished level of the mode played last.
void buildContinueButton(GameObject* panel, MainMenu* menu, float y) {
  GameObject* b = placeChild(panel, "ButtonContinue", {0.5f, 1}, {0.5f, 0.5f}, {536, 96}, {0, y});
  addImage(b, menuSprites().face, rgbaColor(ui_look::kPrimary), true);
  menuButton(b, on(menu, &ButtonControl::ButtonContinue));
  addText(placeChild(b, "Label", {0, 0.5f}, {0, 0.5f}, {300, 70}, {40, 4}), "Continue", 44, vec4(1),
          eng::TextAlign::Left);
  menu->textContinue =
      addText(placeChild(b, "What", {1, 0.5f}, {1, 0.5f}, {220, 60}, {-36, 4}), "", 32, vec4(1), eng::TextAlign::Right);
}

GameObject* buildDifficultyPanel(GameObject* canvas, MainMenu* menu) {
  GameObject* panel = stretchChild(canvas, "PanelDifficulty");

  GameObject* emblem = placeChild(panel, "Emblem", {0.5f, 1}, {0.5f, 0.5f}, {120, 120}, {0, -132});
  addImage(emblem, menuSprites().emblem)->raycastTarget = false;
  addText(placeChild(panel, "Title", {0.5f, 1}, {0.5f, 0.5f}, {680, 110}, {0, -245}), "Corridors", 92, vec4(1));
  buildContinueButton(panel, menu, -356);

  const vec2 cardSize{600, 608};
  GameObject* c = menuCard(panel, "Card", {0.5f, 1}, {0.5f, 1}, cardSize, {0, -418});
  addText(placeChild(c, "Heading", {0.5f, 1}, {0.5f, 1}, {536, 44}, {0, -kPanelMargin - 30}), "Choose a difficulty", 30,
          rgbaColor(ui_look::kTextSecondary));

  // One button per mode of the table, then the daily maze's, in the card's fixed band:
  // rows 108 high, 124 apart, closing up when more modes than three share the band.
  const int rows = modeCount() + 1;
  const float band = 480, gap = 16;
  const float pitch = std::min(124.0f, (band + gap) / static_cast<float>(rows));
  const float height = pitch - gap, k = height / 108.0f;
  const float firstY = -kPanelMargin - 94 - height * 0.5f;
  for (int mode = 0; mode < modeCount(); ++mode) {
    const Mode& m = *modeAt(mode);
    float y = firstY - static_cast<float>(mode) * pitch;
    GameObject* b = placeChild(c, m.button, {0.5f, 1}, {0.5f, 0.5f}, {536, height}, {0, y});
    addImage(b, menuSprites().face, m.accent, true);
    menuButton(b, [buttons = eng::Ref<ButtonControl>(buttonsOf(menu)), mode] {
      if (ButtonControl* p = buttons.get()) p->ButtonMode(mode);
    });
    addText(placeChild(b, "Label", {0, 0.5f}, {0, 0.5f}, {300, 80 * k}, {40, 4}), m.name, 44 * k, vec4(1),
            eng::TextAlign::Left);
    eng::UIText* progress = addText(placeChild(b, "Progress", {1, 0.5f}, {1, 0.5f}, {200, 80 * k}, {-40, 4}),
                                    "0/" + std::to_string(m.levelCount()), 36 * k, vec4(1), eng::TextAlign::Right);
    menu->textModeProgress.push_back(progress);
  }
  buildDailyButton(c, menu, firstY - static_cast<float>(modeCount()) * pitch, height);
  return panel;
}

// ---- 2. the level panel and its grid ----------------------------------------------

GameObject* buildLevelPanel(GameObject* canvas, MainMenu* menu, SoundCues* sounds) {
  GameObject* panel = stretchChild(canvas, "PanelLevel");

  GameObject* back = placeChild(panel, "ButtonBackToMainmenu", {0, 1}, {0.5f, 0.5f}, {kBarButton, kBarButton},
                                {kMargin + kBarButton / 2, -kMargin - kBarButton / 2});
  addImage(back, menuSprites().face, rgbaColor(ui_look::kSecondary), true);
  menuButton(back, on(menu, &ButtonControl::ButtonBackToMainmenu));
  menuIcon(back, "Icon", menuSprites().back, {60, 60});

  const Mode& first = *modeAt(0);
  menu->textLevelTitle =
      addText(placeChild(panel, "ModeTitle", {0.5f, 1}, {0.5f, 0.5f}, {420, 70}, {0, -66}), first.name, 56, vec4(1));
  menu->textLevelProgress = addText(placeChild(panel, "ModeProgress", {0.5f, 1}, {0.5f, 0.5f}, {420, 40}, {0, -118}),
                                    "0/" + std::to_string(first.levelCount()) + " completed", 28, {1, 1, 1, 0.75f});
  menu->textLocked =
      addText(placeChild(panel, "LockedMessage", {0.5f, 1}, {0.5f, 0.5f}, {640, 44}, {0, -118}), "", 32, vec4(1));
  menu->textLocked->gameObject()->setActive(false);

  // 4 columns, as many rows as the mode with the most levels needs (5 for twenty): cells
  // 126 x 146 with 16 / 15 between them and 24 around.
  const int buttons = maxLevelCount(), gridRows = (buttons + 3) / 4;
  const vec2 cell{126, 146}, gap{16, 15};
  const float pad = 24;
  const vec2 gridSize{4 * cell.x + 3 * gap.x,
                      static_cast<float>(gridRows) * cell.y + static_cast<float>(gridRows - 1) * gap.y};
  GameObject* c = menuCard(panel, "Card", {0.5f, 1}, {0.5f, 1}, gridSize + 2.0f * pad, {0, -170});
  const MenuSprites& sp = menuSprites();
  for (int i = 0; i < buttons; ++i) {
    int row = i / 4, col = i % 4;
    vec2 pos{(static_cast<float>(col) - 1.5f) * (cell.x + gap.x),
             -kPanelMargin - pad - cell.y * 0.5f - static_cast<float>(row) * (cell.y + gap.y)};
    GameObject* b = placeChild(c, "Level " + std::to_string(i + 1), {0.5f, 1}, {0.5f, 0.5f}, cell, pos);
    auto* a = b->addComponent<AButton>();
    a->Index = i + 1;
    a->sounds = eng::Ref<SoundCues>(sounds);
    a->menu = eng::Ref<MainMenu>(menu);
    a->image = addImage(b, sp.levelDisabled, vec4(1), true);
    eng::Ref<AButton> self(a);
    eng::Button* w = menuButton(b, [self] {
      if (AButton* p = self.get()) p->buttonPress();
    });
    w->interactable = false;
    // A locked tile takes no click, but a tap on it still answers.
    b->addComponent<eng::PointerArea>()->onUp = [self](const eng::PointerEventData& e) {
      AButton* p = self.get();
      auto* button = p ? p->gameObject()->getComponent<eng::Button>() : nullptr;
      if (!button || button->interactable) return;
      if (eng::rectOf(p->gameObject())->screenRect().contains(e.position)) p->lockedPress();
    };
    a->text = addText(placeChild(b, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {cell.x, 76}, {0, 30}), std::to_string(i + 1),
                      60, rgbaColor(ui_look::kTextOnPrimary));  // dark on the orange and on the grey
    a->star = menuIcon(b, "Star", sp.padlock, {108, 36}, {0, -26});
    a->bestTime = addText(placeChild(b, "BestTime", {0.5f, 0.5f}, {0.5f, 0.5f}, {cell.x, 34}, {0, -56}), "", 28,
                          rgbaColor(ui_look::kTextOnPrimary));
    menu->gameObjectArrayButton.push_back(a);
  }
  return panel;
}

// ---- 3. the bottom bar ------------------------------------------------------------

GameObject* buildBottomBar(GameObject* canvas, MainMenu* menu) {
  const MenuSprites& sp = menuSprites();
  GameObject* bar =
      placeChild(canvas, "BottomBar", {0.5f, 0}, {0.5f, 0}, {720 - 2 * kMargin, kPromoButton}, {0, kMargin});
  std::vector<GameObject*> items;
  menu->imageMusic = barButton(bar, "ButtonSoundPress", sp.musicOn, on(menu, &ButtonControl::ButtonSoundPress));
  items.push_back(menu->imageMusic->gameObject()->parent());
  menu->imageSFX = barButton(bar, "ButtonSFXPress", sp.sfxOn, on(menu, &ButtonControl::ButtonSFXPress));
  items.push_back(menu->imageSFX->gameObject()->parent());
  items.push_back(
      barButton(bar, "ButtonRatePress", sp.rate, on(menu, &ButtonControl::ButtonRatePress))->gameObject()->parent());
  items.push_back(barButton(bar, "ButtonPolicyPress", sp.policy, on(menu, &ButtonControl::ButtonPolicyPress))
                      ->gameObject()
                      ->parent());
  items.push_back(barButton(bar, "ButtonMoreGamePress", sp.moreGames, on(menu, &ButtonControl::ButtonMoreGamePress))
                      ->gameObject()
                      ->parent());
  if (ButtonAds* promo = buildPromoButton(bar)) {
    rectOf(promo->gameObject())->size({kPromoButton, kPromoButton});
    items.push_back(promo->gameObject());
  }
  // Spread along the bar, centred on its middle line.
  float total = 0;
  for (GameObject* o : items) total += rectOf(o)->sizeDelta.x;
  float width = 720 - 2 * kMargin;
  float gapX = items.size() > 1 ? std::max(0.0f, (width - total) / static_cast<float>(items.size() - 1)) : 0.0f;
  float x = -width * 0.5f;
  for (GameObject* o : items) {
    eng::RectTransform* rt = rectOf(o);
    rt->anchorPoint({0.5f, 0.5f}).pivotAt({0.5f, 0.5f}).at({x + rt->sizeDelta.x * 0.5f, 0});
    x += rt->sizeDelta.x + gapX;
  }
  return bar;
}

// The player's settings, top right (the back button's mirror); the consent choices
// are inside the settings panel.
GameObject* buildSettingsButton(GameObject* canvas) {
  // Anchored to the top right corner, so both offsets are negative and lead back into the canvas.
  GameObject* o = placeChild(canvas, "ButtonSettings", {1, 1}, {0.5f, 0.5f}, {kBarButton, kBarButton},
                             {-kMargin - kBarButton / 2, -kMargin - kBarButton / 2});
  addImage(o, menuSprites().face, rgbaColor(ui_look::kSecondary), true);
  menuButton(o, SettingsPanel::ButtonSettings);
  menuIcon(o, "Icon", menuSprites().privacyOptions, {60, 60});
  return o;
}

// The maze lab, top left on the difficulty panel (the level panel's back button is there).
GameObject* buildLabButton(GameObject* panel) {
  GameObject* o = placeChild(panel, "ButtonLab", {0, 1}, {0.5f, 0.5f}, {220, kBarButton},
                             {kMargin + 110, -kMargin - kBarButton / 2});
  addImage(o, menuSprites().face, rgbaColor(ui_look::kSecondary), true);
  menuButton(o, LabPanel::ButtonLab);
  addText(placeChild(o, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 60}, {0, 4}), "Maze lab", 32, vec4(1));
  return o;
}

// "Enter code", top right beside the settings, in two lines to fit between the emblem
// and the settings button (36 px: white on the blue reads only from there).
GameObject* buildEnterCodeButton(GameObject* panel, SoundCues* sounds) {
  GameObject* o = placeChild(panel, "ButtonEnterCode", {1, 1}, {0.5f, 0.5f}, {150, kBarButton},
                             {-kMargin - kBarButton - 12 - 75, -kMargin - kBarButton / 2});
  addImage(o, menuSprites().face, rgbaColor(ui_look::kSecondary), true);
  menuButton(o, [s = eng::Ref<SoundCues>(sounds)] { ButtonEnterCode(s.get()); });
  addText(placeChild(o, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {140, 90}, {0, 4}), "Enter\ncode", 36, vec4(1));
  return o;
}

}  // namespace

// ---- 4. buildMenuScene ------------------------------------------------------------

void buildMenuScene() {
  // The app normally installs the typeface; make sure the menu's labels have one.
  installBundledFont();
  installAds();  // before anything reaches an advert controller
  GameObject* cam = GameObject::create("Main Camera");
  cam->addComponent<eng::Camera>();
  SoundEngine* sound = makeSoundEngine();
  ensureMyAds();
  addMenuBanner();

  GameObject* canvasObj = GameObject::create("Canvas");
  canvasObj->addComponent<eng::Canvas>();

  GameObject* menuObj = GameObject::create("MainMenu");
  MainMenu* menu = menuObj->addComponent<MainMenu>();
  menu->ads = &adsStatus();
  ButtonControl* buttons = menuObj->addComponent<ButtonControl>();
  buttons->menu = menu;
  buttons->sounds = eng::Ref<SoundEngine>(sound);
  const MenuSprites& sp = menuSprites();
  menu->sprStart = sp.stars;
  menu->sprStartDisable = sp.padlock;
  menu->sprButtonEnable = sp.levelEnabled;
  menu->sprButtonDisable = sp.levelDisabled;
  menu->imageMusicOn = sp.musicOn;
  menu->imageMusicOff = sp.musicOff;
  menu->imageSFXOn = sp.sfxOn;
  menu->imageSFXOff = sp.sfxOff;

  menu->panelUI = buildDifficultyPanel(canvasObj, menu);
  menu->panelLevel = buildLevelPanel(canvasObj, menu, sound);
  menu->panelLevel->setActive(false);
  // Both panels fade and scale in as a whole whenever shown, the first one as the menu opens.
  auto* fader = canvasObj->addComponent<PanelFader>();
  fader->startScale = 0.94f;
  fader->fadeShownAtStart = true;
  fader->entries = {{menu->panelUI, menu->panelUI}, {menu->panelLevel, menu->panelLevel}};
  auto* chrome = canvasObj->addComponent<MenuChrome>();
  chrome->ads = &adsStatus();
  chrome->bar = buildBottomBar(canvasObj, menu);
  buildSettingsButton(canvasObj);
  chrome->update();
  buildLabButton(menu->panelUI.get());
  menu->lab = eng::Ref<LabPanel>(buildLabPanel(canvasObj, sound));
  menu->settings = eng::Ref<SettingsPanel>(buildSettingsPanel(canvasObj, sound, &adsStatus()));
  buildEnterCodeButton(menu->panelUI.get(), sound);
  if (codeEntry().build) codeEntry().build(canvasObj, sound);  // over the menu
}

}  // namespace corridors
