#include "ui/settings_panel.h"

#include <cmath>
#include <functional>
#include <string>

#include "ads/ads_setup.h"
#include "assets/play_ui_sprites.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "game/player_settings.h"
#include "ui/back_press.h"
#include "ui/progress_keeping.h"
#include "ui/sound_engine.h"
#include "ui/widget_kit.h"

namespace corridors {

using eng::GameObject;
using glm::vec2;
using glm::vec4;

namespace {

constexpr unsigned kOff = 0xD9DCE6FF;  // a switch that is off, an unchosen side
constexpr float kCardWidth = 640, kCardHeight = 1216;
constexpr float kRowLeft = 40;       // from the card's left edge
constexpr float kControlRight = 40;  // from the card's right edge

void click() {
  if (SoundEngine::instance) SoundEngine::play(SoundEngine::instance->click);
}

int percentOf(float v) { return static_cast<int>(std::lround(v * 100.0f)); }
std::string percentText(int p) { return std::to_string(p) + " %"; }

eng::Button* makeButton(GameObject* o, std::function<void()> onClick) {
  return ui_kit::addButton(o, std::move(onClick), {0.85f, 0.85f, 0.85f, 1});
}

// A pill with a label; its colours and text are set by refresh.
eng::Button* pill(GameObject* parent, const std::string& name, const std::string& label, vec2 anchor, vec2 pivot,
                  vec2 size, vec2 pos, unsigned fill, std::function<void()> onClick) {
  GameObject* o = eng::placeChild(parent, name, anchor, pivot, size, pos);
  eng::addImage(o, pillSprite(96), rgbaColor(fill), true);
  eng::Button* b = makeButton(o, std::move(onClick));
  eng::addText(eng::stretchChild(o, "Label"), label, 32.0f, vec4(1));
  return b;
}

void rowLabel(GameObject* card, const std::string& name, const std::string& text, float y) {
  GameObject* o = eng::placeChild(card, name, {0, 1}, {0, 0.5f}, {360, 60}, {kRowLeft, y});
  eng::addText(o, text, 34.0f, rgbaColor(ui_look::kText), eng::TextAlign::Left);
}

// The label row and the slider under it; the value shows as "N %" at the row's right.
eng::Slider* slider(GameObject* card, const std::string& name, const std::string& label, float y, eng::UIText*& value) {
  rowLabel(card, name + "Label", label, y);
  GameObject* v = eng::placeChild(card, name + "Value", {1, 1}, {1, 0.5f}, {200, 60}, {-kControlRight, y});
  value = eng::addText(v, "100 %", 32.0f, rgbaColor(ui_look::kTextSecondary), eng::TextAlign::Right);

  // A tall touch area around a thin track.
  GameObject* o =
      eng::placeChild(card, name, {0.5f, 1}, {0.5f, 0.5f}, {kCardWidth - 2 * kRowLeft - 24, 88}, {0, y - 64});
  eng::addImage(o, nullptr, vec4(0));
  auto* s = o->addComponent<eng::Slider>();
  s->steps = 100;
  GameObject* track = eng::placeChild(o, "Track", {0, 0.5f}, {0, 0.5f}, {0, 24}, {0, 0});
  eng::rectOf(track)->anchor({0, 0.5f}, {1, 0.5f});
  eng::addImage(track, pillSprite(24), rgbaColor(kOff), true)->raycastTarget = false;
  GameObject* fill = eng::placeChild(track, "Fill", {0, 0}, {0, 0.5f}, {0, 0}, {0, 0});
  eng::addImage(fill, pillSprite(24), rgbaColor(ui_look::kPrimary), true)->raycastTarget = false;
  GameObject* knob = eng::placeChild(o, "Knob", {0, 0.5f}, {0.5f, 0.5f}, {60, 60}, {0, 0});
  eng::addImage(knob, discSprite(), rgbaColor(ui_look::kPrimary))->raycastTarget = false;
  GameObject* dot = eng::placeChild(knob, "Dot", {0.5f, 0.5f}, {0.5f, 0.5f}, {26, 26}, {0, 0});
  eng::addImage(dot, discSprite(), vec4(1))->raycastTarget = false;
  s->fill = eng::Ref<GameObject>(fill);
  s->knob = eng::Ref<GameObject>(knob);
  return s;
}

void setPill(eng::Button* b, bool chosen, const std::string& text, unsigned chosenFill) {
  if (!b) return;
  GameObject* o = b->gameObject();
  if (auto* img = o->getComponent<eng::UIImage>()) img->color = rgbaColor(chosen ? chosenFill : kOff);
  // Light text on the strong fill, dark text on the pale one: told apart by lightness too.
  for (eng::Transform* c : o->transform().children())
    if (auto* t = c->gameObject()->getComponent<eng::UIText>()) {
      t->text = text;
      t->color = chosen ? vec4(1) : rgbaColor(ui_look::kText);
    }
}

}  // namespace

void SettingsPanel::ButtonSettings() {
  click();
  if (instance) instance->show(true);
}

void SettingsPanel::ButtonSettingsClose() {
  click();
  if (instance) instance->show(false);
}

void SettingsPanel::ButtonJoystick() {
  click();
  PlayerSettings::setJoystickShown(!PlayerSettings::joystickShown());
  if (instance) instance->refresh();
}

void SettingsPanel::ButtonJoystickLeft() {
  click();
  PlayerSettings::setJoystickSide(JoystickSide::Left);
  if (instance) instance->refresh();
}

void SettingsPanel::ButtonJoystickRight() {
  click();
  PlayerSettings::setJoystickSide(JoystickSide::Right);
  if (instance) instance->refresh();
}

void SettingsPanel::ButtonHighContrast() {
  click();
  PlayerSettings::setHighContrast(!PlayerSettings::highContrast());
  if (instance) instance->refresh();
}

void SettingsPanel::ButtonAudioGuide() {
  click();
  PlayerSettings::setAudioGuide(!PlayerSettings::audioGuide());
  if (instance) instance->refresh();
}

void SettingsPanel::ButtonReducedMotion() {
  click();
  PlayerSettings::setReducedMotion(!PlayerSettings::reducedMotion());
  if (instance) instance->refresh();
}

bool SettingsPanel::shown() const { return panel && panel->activeSelf(); }

void SettingsPanel::show(bool on) {
  if (on) refresh();
  if (GameObject* p = panel.get()) p->setActive(on);
}

void SettingsPanel::refresh() {
  const int music = PlayerSettings::musicVolume(), sfx = PlayerSettings::sfxVolume();
  if (eng::Slider* s = sliderMusic.get(); s && !s->dragging()) s->setValue(static_cast<float>(music) / 100.0f);
  if (eng::Slider* s = sliderSFX.get(); s && !s->dragging()) s->setValue(static_cast<float>(sfx) / 100.0f);
  if (eng::UIText* t = textMusic.get()) t->text = percentText(music);
  if (eng::UIText* t = textSFX.get()) t->text = percentText(sfx);
  const bool joystick = PlayerSettings::joystickShown();
  const bool right = PlayerSettings::joystickSide() == JoystickSide::Right;
  setPill(buttonJoystick.get(), joystick, joystick ? "On" : "Off", ui_look::kPrimary);
  setPill(buttonLeft.get(), !right, "Left", ui_look::kSecondary);
  setPill(buttonRight.get(), right, "Right", ui_look::kSecondary);
  const bool contrast = PlayerSettings::highContrast(), still = PlayerSettings::reducedMotion();
  setPill(buttonHighContrast.get(), contrast, contrast ? "On" : "Off", ui_look::kPrimary);
  setPill(buttonReducedMotion.get(), still, still ? "On" : "Off", ui_look::kPrimary);
  const bool guide = PlayerSettings::audioGuide();
  setPill(buttonAudioGuide.get(), guide, guide ? "On" : "Off", ui_look::kPrimary);
  if (GameObject* p = privacyOptions.get()) p->setActive(adsPrivacyOptionsAvailable());
}

void SettingsPanel::awake() { instance = this; }

void SettingsPanel::update() {
  if (!shown()) return;
  if (GameObject* p = privacyOptions.get()) p->setActive(adsPrivacyOptionsAvailable());
  refresh();  // a change made elsewhere (a script, the other scene's panel) shows at once
}

void SettingsPanel::onDestroy() {
  if (instance == this) instance = nullptr;
}

void SettingsPanel::remapReferences(const eng::CloneMap& m) {
  m.remap(panel);
  m.remap(sliderMusic);
  m.remap(sliderSFX);
  m.remap(textMusic);
  m.remap(textSFX);
  m.remap(buttonJoystick);
  m.remap(buttonLeft);
  m.remap(buttonRight);
  m.remap(buttonHighContrast);
  m.remap(buttonReducedMotion);
  m.remap(buttonAudioGuide);
  m.remap(privacyOptions);
}

SettingsPanel* buildSettingsPanel(GameObject* canvas) {
  // The controller stays active while the panel is hidden, so it is there to open it.
  auto* sp = eng::placeChild(canvas, "SettingsPanel", {0, 0}, {0, 0}, {0, 0}, {0, 0})->addComponent<SettingsPanel>();
  GameObject* root = eng::stretchChild(canvas, "panelSettings");
  sp->panel = eng::Ref<GameObject>(root);
  eng::addImage(eng::stretchChild(root, "Backdrop"), nullptr, vec4(ui_look::kShade, 0.6f));  // takes the touches

  GameObject* card =
      eng::placeChild(root, "SettingsCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {kCardWidth, kCardHeight}, {0, 0});
  ui_kit::shadowUnder(card, "Shadow", {0.5f, 0.5f}, {0.5f, 0.5f}, {kCardWidth, kCardHeight}, {0, 0}, 24);
  // Opaque, unlike the other cards: the panel is dense and opens over other panels.
  eng::addImage(eng::stretchChild(card, "Face"), roundedPanelSprite(24), vec4(1), true);

  GameObject* title = eng::placeChild(card, "Title", {0.5f, 1}, {0.5f, 0.5f}, {560, 80}, {0, -70});
  eng::addText(title, "Settings", 56.0f, rgbaColor(ui_look::kText));

  eng::UIText* value = nullptr;
  eng::Slider* music = slider(card, "SliderMusic", "Music volume", -150, value);
  sp->sliderMusic = eng::Ref<eng::Slider>(music);
  sp->textMusic = eng::Ref<eng::UIText>(value);
  eng::Slider* sfx = slider(card, "SliderSFX", "Effects volume", -300, value);
  sp->sliderSFX = eng::Ref<eng::Slider>(sfx);
  sp->textSFX = eng::Ref<eng::UIText>(value);

  eng::Ref<eng::UIText> musicText = sp->textMusic, sfxText = sp->textSFX;
  music->onValueChanged = [musicText](float v) {
    PlayerSettings::setMusicVolume(percentOf(v), false);
    if (eng::UIText* t = musicText.get()) t->text = percentText(percentOf(v));
  };
  music->onRelease = [](float v) { PlayerSettings::setMusicVolume(percentOf(v)); };
  sfx->onValueChanged = [sfxText](float v) {
    PlayerSettings::setSfxVolume(percentOf(v), false);
    if (eng::UIText* t = sfxText.get()) t->text = percentText(percentOf(v));
  };
  sfx->onRelease = [](float v) {
    PlayerSettings::setSfxVolume(percentOf(v));
    click();  // heard at the new volume
  };

  const vec2 toggle{180, 88};
  auto rowControl = [&](const std::string& name, float y, std::function<void()> onClick) {
    return pill(card, name, "On", {1, 1}, {1, 0.5f}, toggle, {-kControlRight, y}, ui_look::kPrimary,
                std::move(onClick));
  };
  rowLabel(card, "JoystickLabel", "Joystick", -460);
  sp->buttonJoystick = eng::Ref<eng::Button>(rowControl("ButtonJoystick", -460, SettingsPanel::ButtonJoystick));
  rowLabel(card, "JoystickSideLabel", "Joystick side", -560);
  sp->buttonRight =
      eng::Ref<eng::Button>(pill(card, "ButtonJoystickRight", "Right", {1, 1}, {1, 0.5f}, {140, 88},
                                 {-kControlRight, -560}, ui_look::kSecondary, SettingsPanel::ButtonJoystickRight));
  sp->buttonLeft =
      eng::Ref<eng::Button>(pill(card, "ButtonJoystickLeft", "Left", {1, 1}, {1, 0.5f}, {140, 88},
                                 {-kControlRight - 152, -560}, ui_look::kSecondary, SettingsPanel::ButtonJoystickLeft));
  rowLabel(card, "HighContrastLabel", "High contrast", -660);
  sp->buttonHighContrast =
      eng::Ref<eng::Button>(rowControl("ButtonHighContrast", -660, SettingsPanel::ButtonHighContrast));
  rowLabel(card, "ReducedMotionLabel", "Reduced motion", -760);
  sp->buttonReducedMotion =
      eng::Ref<eng::Button>(rowControl("ButtonReducedMotion", -760, SettingsPanel::ButtonReducedMotion));

  eng::Button* privacy = pill(card, "ButtonPrivacyOptions", "Privacy choices", {0.5f, 1}, {0.5f, 0.5f}, {420, 88},
                              {0, -870}, ui_look::kSecondary, [] {
                                click();
                                showAdsPrivacyOptions();
                              });
  sp->privacyOptions = eng::Ref<GameObject>(privacy->gameObject());
  pill(card, "ButtonSettingsClose", "Done", {0.5f, 1}, {0.5f, 0.5f}, {420, 96}, {0, -1150}, ui_look::kPrimary,
       SettingsPanel::ButtonSettingsClose);

  rowLabel(card, "AudioGuideLabel", "Audio guide", -960);
  sp->buttonAudioGuide = eng::Ref<eng::Button>(rowControl("ButtonAudioGuide", -960, SettingsPanel::ButtonAudioGuide));

  // Progress that survives a new device.
  for (eng::Button* b :
       {pill(card, "ButtonBackup", "Back up progress", {0.5f, 1}, {0.5f, 0.5f}, {280, 88}, {-146, -1055}, 0x3B5BDBFF,
             [] {
               if (progressKeeping().backup) progressKeeping().backup();
             }),
        pill(card, "ButtonRestore", "Restore progress", {0.5f, 1}, {0.5f, 0.5f}, {280, 88}, {146, -1055}, 0x3B5BDBFF,
             [] {
               if (progressKeeping().restore) progressKeeping().restore();
             })})
    for (eng::Transform* c : b->gameObject()->transform().children())
      if (auto* t = c->gameObject()->getComponent<eng::UIText>()) t->fontSize = 28.0f;

  sp->refresh();
  root->setActive(false);
  if (progressKeeping().build) progressKeeping().build(canvas);  // over the panel
  return sp;
}

bool closeSettingsOnEscape() {
  SettingsPanel* sp = SettingsPanel::instance;
  if (!sp || !sp->shown() || !backPressed()) return false;
  if (progressKeeping().closeOnBack && progressKeeping().closeOnBack()) return true;
  sp->show(false);
  return true;
}

bool settingsPanelShown() { return SettingsPanel::instance && SettingsPanel::instance->shown(); }

}  // namespace corridors
