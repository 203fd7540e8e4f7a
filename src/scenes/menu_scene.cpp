// The menu scene. Sections:
//   1. motion helpers (panels fade and scale in, buttons dip)
//   2. widget helpers
//   3. the title and the difficulty panel
//   4. the level panel and its grid
//   5. the bottom bar
//   6. buildMenuScene and the state keys
#include "scenes/menu_scene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/ads_setup.h"
#include "ads/button_ads.h"
#include "ads/my_ads.h"
#include "assets/bundled_font.h"
#include "assets/menu_sprites.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/widgets.h"
#include "ui/a_button.h"
#include "flow/button_control.h"
#include "ui/main_menu.h"
#include "ui/settings_panel.h"
#include "ui/sound_engine.h"

using eng::GameObject;
using glm::vec2;
using glm::vec4;

namespace {

// ---- 1. motion helpers ------------------------------------------------------------

// Fades and scales its object in whenever it is shown again (and at the scene's
// start); input is never held up.
class PanelAppear : public eng::ComponentT<PanelAppear> {
 public:
  static constexpr float kSeconds = 0.2f;
  static constexpr float kFromScale = 0.94f;

  // update: every frame while shown; a gap in frames means it was hidden meanwhile.
  void update() override {
    long long frame = eng::time().frame;
    if (frame != lastFrame_ + 1) appear();
    lastFrame_ = frame;
  }

 private:
  struct Faded {
    eng::Ref<eng::UIImage> image;
    eng::Ref<eng::UIText> text;
    float alpha;
  };

  void collect(GameObject* o) {
    if (auto* i = o->getComponent<eng::UIImage>()) faded_.push_back({i, nullptr, i->color.a});
    if (auto* t = o->getComponent<eng::UIText>()) faded_.push_back({nullptr, t, t->color.a});
    for (eng::Transform* c : o->transform().children()) collect(c->gameObject());
  }

  void apply(float v) {
    for (Faded& f : faded_) {
      if (auto* i = f.image.get()) i->color.a = f.alpha * v;
      if (auto* t = f.text.get()) t->color.a = f.alpha * v;
    }
    transform().localScale = glm::vec3(kFromScale + (1.0f - kFromScale) * v);
  }

  void appear() {
    // A fade still running keeps the alphas it took first.
    if (!fading_) {
      faded_.clear();
      collect(gameObject());
    }
    fading_ = true;
    apply(0);
    eng::TweenOptions options;
    options.ease = eng::Ease::OutQuad;
    eng::Ref<PanelAppear> self(this);
    options.onComplete = [self] {
      if (PanelAppear* p = self.get()) {
        p->apply(1);
        p->fading_ = false;
      }
    };
    eng::tweens().value(gameObject(), 0, 1, kSeconds, [self](float v) {
      if (PanelAppear* p = self.get()) p->apply(v);
    }, options);
  }

  long long lastFrame_ = -2;
  bool fading_ = false;
  std::vector<Faded> faded_;
};

// Buttons dip slightly while held.
class ButtonDip : public eng::ComponentT<ButtonDip> {
 public:
  // update: every frame, after the frame's pointer events.
  void update() override {
    auto* b = gameObject()->getComponent<eng::Button>();
    float s = b && b->pressed() && b->interactable ? b->pressedScale : 1.0f;
    transform().localScale = glm::vec3(s, s, 1);
  }
};

// Keeps the bottom bar above the banner (its height follows the screen).
class MenuChrome : public eng::ComponentT<MenuChrome> {
 public:
  eng::Ref<GameObject> bar;
  float gap = 24;

  // update: every frame.
  void update() override {
    auto* canvas = gameObject()->getComponent<eng::Canvas>();
    if (GameObject* b = bar.get(); b && canvas) {
      float banner = menuBannerHeight(*canvas);
      b->transform().localPosition.y = banner > 0 ? banner + gap : 32.0f;
    }
  }
  void remapReferences(const eng::CloneMap& m) override { m.remap(bar); }
};

// ---- 2. widget helpers ------------------------------------------------------------

using eng::addImage;
using eng::addText;
using eng::placeChild;
using eng::rectOf;
using eng::stretchChild;

constexpr vec4 kWhiteColor{1, 1, 1, 1};
constexpr vec4 kSecondaryColor{0.420f, 0.439f, 0.522f, 1};  // #6B7085
constexpr vec4 kSecondaryButton{0.298f, 0.435f, 1.0f, 1};   // #4C6FFF
constexpr vec4 kPrimaryButton{1.0f, 0.541f, 0.239f, 1};     // #FF8A3D
// Each mode's accent, as its stage in the play scene (a shade darker so white reads).
const vec4 kModeColors[3] = {{0.165f, 0.690f, 0.408f, 1}, {0.298f, 0.435f, 1.0f, 1}, {0.898f, 0.275f, 0.302f, 1}};
const char* const kModeNames[3] = {"Easy", "Normal", "Hard"};

constexpr float kMargin = 32;        // safe margin at 720 x 1280
constexpr float kBarButton = 96;
constexpr float kPromoButton = 120;

eng::Button* addButton(GameObject* o, std::function<void()> onClick) {
  auto* b = o->addComponent<eng::Button>();
  b->onClick = std::move(onClick);
  b->pressedTint = {0.90f, 0.88f, 0.86f, 1};
  o->addComponent<ButtonDip>();
  return b;
}

// A decorative child that lets presses through to its button.
eng::UIImage* addIcon(GameObject* button, const std::string& name, std::shared_ptr<eng::Sprite> sprite, vec2 size,
                      vec2 pos = {0, 4}) {
  eng::UIImage* i = addImage(placeChild(button, name, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos), std::move(sprite));
  i->preserveAspect = true;
  i->raycastTarget = false;
  return i;
}

// A square icon button on the secondary blue.
eng::UIImage* barButton(GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> icon,
                        std::function<void()> onClick) {
  GameObject* o = parent->createChild(name);
  rectOf(o)->size({kBarButton, kBarButton});
  addImage(o, menuSprites().face, kSecondaryButton, true);
  addButton(o, std::move(onClick));
  return addIcon(o, "Icon", std::move(icon), {60, 60});
}

// A white card; `size` is the card itself, the shadow lies outside it.
GameObject* card(GameObject* parent, const std::string& name, vec2 anchor, vec2 pivot, vec2 size, vec2 pos) {
  vec2 m(kPanelMargin);
  GameObject* o = placeChild(parent, name, anchor, pivot, size + 2.0f * m, pos + (pivot * 2.0f - 1.0f) * m);
  eng::UIImage* img = addImage(o, menuSprites().panel, {1, 1, 1, 0.92f}, true);
  img->raycastTarget = true;  // presses on the card do not fall through
  return o;
}

// ---- 3. the title and the difficulty panel ----------------------------------------

// Today's daily maze, under the three difficulties: today's best and the days played.
void buildDailyButton(GameObject* card, MainMenu* menu, float y) {
  GameObject* b = placeChild(card, "ButtonDaily", {0.5f, 1}, {0.5f, 0.5f}, {536, 108}, {0, y});
  addImage(b, menuSprites().face, kPrimaryButton, true);
  addButton(b, ButtonControl::ButtonDaily);
  addText(placeChild(b, "Label", {0, 0.5f}, {0, 0.5f}, {300, 80}, {40, 4}), "Daily maze", 38, kWhiteColor,
          eng::TextAlign::Left);
  menu->textDailyBest = addText(placeChild(b, "Best", {1, 0.5f}, {1, 0.5f}, {240, 34}, {-36, 20}), "", 24, kWhiteColor,
                                eng::TextAlign::Right);
  menu->textDailyDays = addText(placeChild(b, "Days", {1, 0.5f}, {1, 0.5f}, {240, 34}, {-36, -14}), "", 24,
                                {1, 1, 1, 0.85f}, eng::TextAlign::Right);
}

GameObject* buildDifficultyPanel(GameObject* canvas, MainMenu* menu) {
  GameObject* panel = stretchChild(canvas, "PanelDifficulty");
  panel->addComponent<PanelAppear>();

  GameObject* emblem = placeChild(panel, "Emblem", {0.5f, 1}, {0.5f, 0.5f}, {140, 140}, {0, -165});
  addImage(emblem, menuSprites().emblem)->raycastTarget = false;
  addText(placeChild(panel, "Title", {0.5f, 1}, {0.5f, 0.5f}, {680, 110}, {0, -300}), "Corridors", 92, kWhiteColor);

  const vec2 cardSize{600, 608};
  GameObject* c = card(panel, "Card", {0.5f, 1}, {0.5f, 1}, cardSize, {0, -396});
  addText(placeChild(c, "Heading", {0.5f, 1}, {0.5f, 1}, {536, 44}, {0, -kPanelMargin - 30}), "Choose a difficulty", 30,
          kSecondaryColor);

  const std::function<void()> handlers[3] = {ButtonControl::ButtonEasy, ButtonControl::ButtonNormal,
                                             ButtonControl::ButtonHard};
  const char* const names[3] = {"ButtonEasy", "ButtonNormal", "ButtonHard"};
  for (int mode = 0; mode < 3; ++mode) {
    float y = -kPanelMargin - 148 - static_cast<float>(mode) * 124;
    GameObject* b = placeChild(c, names[mode], {0.5f, 1}, {0.5f, 0.5f}, {536, 108}, {0, y});
    addImage(b, menuSprites().face, kModeColors[mode], true);
    addButton(b, handlers[mode]);
    addText(placeChild(b, "Label", {0, 0.5f}, {0, 0.5f}, {300, 80}, {40, 4}), kModeNames[mode], 44, kWhiteColor,
            eng::TextAlign::Left);
    eng::UIText* progress = addText(placeChild(b, "Progress", {1, 0.5f}, {1, 0.5f}, {200, 80}, {-40, 4}), "0/20", 36,
                                    kWhiteColor, eng::TextAlign::Right);
    menu->textModeProgress.push_back(progress);
  }
  buildDailyButton(c, menu, -kPanelMargin - 148 - 3 * 124);
  return panel;
}

// ---- 4. the level panel and its grid ----------------------------------------------

GameObject* buildLevelPanel(GameObject* canvas, MainMenu* menu) {
  GameObject* panel = stretchChild(canvas, "PanelLevel");
  panel->addComponent<PanelAppear>();

  GameObject* back = placeChild(panel, "ButtonBackToMainmenu", {0, 1}, {0.5f, 0.5f}, {kBarButton, kBarButton},
                                {kMargin + kBarButton / 2, -kMargin - kBarButton / 2});
  addImage(back, menuSprites().face, kSecondaryButton, true);
  addButton(back, ButtonControl::ButtonBackToMainmenu);
  addIcon(back, "Icon", menuSprites().back, {60, 60});

  menu->textLevelTitle = addText(placeChild(panel, "ModeTitle", {0.5f, 1}, {0.5f, 0.5f}, {420, 70}, {0, -66}), "Easy", 56,
                                 kWhiteColor);
  menu->textLevelProgress = addText(placeChild(panel, "ModeProgress", {0.5f, 1}, {0.5f, 0.5f}, {420, 40}, {0, -118}),
                                    "0/20 completed", 28, {1, 1, 1, 0.75f});

  // 4 x 5 grid: cells 126 x 146 with 16 / 15 between them and 24 around.
  const vec2 cell{126, 146}, gap{16, 15};
  const float pad = 24;
  const vec2 gridSize{4 * cell.x + 3 * gap.x, 5 * cell.y + 4 * gap.y};
  GameObject* c = card(panel, "Card", {0.5f, 1}, {0.5f, 1}, gridSize + 2.0f * pad, {0, -170});
  const MenuSprites& sp = menuSprites();
  for (int i = 0; i < 20; ++i) {
    int row = i / 4, col = i % 4;
    vec2 pos{(static_cast<float>(col) - 1.5f) * (cell.x + gap.x),
             -kPanelMargin - pad - cell.y * 0.5f - static_cast<float>(row) * (cell.y + gap.y)};
    GameObject* b = placeChild(c, "Level " + std::to_string(i + 1), {0.5f, 1}, {0.5f, 0.5f}, cell, pos);
    auto* a = b->addComponent<AButton>();
    a->Index = i + 1;
    a->image = addImage(b, sp.levelDisabled, kWhiteColor, true);
    eng::Ref<AButton> self(a);
    eng::Button* w = addButton(b, [self] {
      if (AButton* p = self.get()) p->buttonPress();
    });
    w->interactable = false;
    a->text = addText(placeChild(b, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {cell.x, 76}, {0, 30}), std::to_string(i + 1), 60,
                      kWhiteColor);
    a->star = addIcon(b, "Star", sp.padlock, {108, 36}, {0, -26});
    a->bestTime = addText(placeChild(b, "BestTime", {0.5f, 0.5f}, {0.5f, 0.5f}, {cell.x, 22}, {0, -56}), "", 21,
                          {1, 1, 1, 0.9f});
    menu->gameObjectArrayButton.push_back(a);
  }
  return panel;
}

// ---- 5. the bottom bar ------------------------------------------------------------

GameObject* buildBottomBar(GameObject* canvas, MainMenu* menu) {
  const MenuSprites& sp = menuSprites();
  GameObject* bar = placeChild(canvas, "BottomBar", {0.5f, 0}, {0.5f, 0}, {720 - 2 * kMargin, kPromoButton}, {0, kMargin});
  std::vector<GameObject*> items;
  menu->imageMusic = barButton(bar, "ButtonSoundPress", sp.musicOn, ButtonControl::ButtonSoundPress);
  items.push_back(menu->imageMusic->gameObject()->parent());
  menu->imageSFX = barButton(bar, "ButtonSFXPress", sp.sfxOn, ButtonControl::ButtonSFXPress);
  items.push_back(menu->imageSFX->gameObject()->parent());
  items.push_back(barButton(bar, "ButtonRatePress", sp.rate, ButtonControl::ButtonRatePress)->gameObject()->parent());
  items.push_back(barButton(bar, "ButtonPolicyPress", sp.policy, ButtonControl::ButtonPolicyPress)->gameObject()->parent());
  items.push_back(
      barButton(bar, "ButtonMoreGamePress", sp.moreGames, ButtonControl::ButtonMoreGamePress)->gameObject()->parent());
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
  GameObject* o = placeChild(canvas, "ButtonSettings", {1, 1}, {0.5f, 0.5f}, {kBarButton, kBarButton},
                             {-kMargin - kBarButton / 2, -kMargin - kBarButton / 2});
  addImage(o, menuSprites().face, kSecondaryButton, true);
  addButton(o, SettingsPanel::ButtonSettings);
  addIcon(o, "Icon", menuSprites().privacyOptions, {60, 60});
  return o;
}

// ---- 6. buildMenuScene and the state keys -----------------------------------------

int shownStar(const MainMenu& menu, const AButton& b) {
  if (!b.star) return -1;
  for (std::size_t k = 0; k < menu.sprStart.size(); ++k)
    if (b.star->sprite == menu.sprStart[k]) return static_cast<int>(k);
  return -1;
}

}  // namespace

void buildMenuScene() {
  // The app normally installs the typeface; make sure the menu's labels have one.
  installBundledFont();
  installAds();  // before anything reaches an advert controller
  GameObject* cam = GameObject::create("Main Camera");
  cam->addComponent<eng::Camera>();
  makeSoundEngine();
  ensureMyAds();
  addMenuBanner();

  GameObject* canvasObj = GameObject::create("Canvas");
  canvasObj->addComponent<eng::Canvas>();

  GameObject* menuObj = GameObject::create("MainMenu");
  MainMenu* menu = menuObj->addComponent<MainMenu>();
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
  menu->panelLevel = buildLevelPanel(canvasObj, menu);
  menu->panelLevel->setActive(false);
  auto* chrome = canvasObj->addComponent<MenuChrome>();
  chrome->bar = buildBottomBar(canvasObj, menu);
  buildSettingsButton(canvasObj);
  chrome->update();
  buildSettingsPanel(canvasObj);
}

nlohmann::json menuPanelsState() {
  MainMenu* m = MainMenu::instance;
  if (!m) return nullptr;
  return {{"difficulty", m->panelUI && m->panelUI->activeSelf()},
          {"level", m->panelLevel && m->panelLevel->activeSelf()}};
}

nlohmann::json menuLevelsState() {
  MainMenu* m = MainMenu::instance;
  if (!m) return nullptr;
  nlohmann::json out = nlohmann::json::array();
  for (auto& ref : m->gameObjectArrayButton) {
    AButton* b = ref.get();
    if (!b) continue;
    auto* w = b->gameObject()->getComponent<eng::Button>();
    int star = shownStar(*m, *b);
    out.push_back({{"interactable", w && w->interactable}, {"star", star < 0 ? nlohmann::json() : nlohmann::json(star)}});
  }
  return out;
}

nlohmann::json soundState() { return {{"music", SoundEngine::isSoundMusic}, {"sfx", SoundEngine::isSoundSFX}}; }
