#include "ui/settings_panel.h"

#include <cmath>
#include <functional>
#include <string>

#include "assets/play_ui_sprites.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "game/player_settings.h"
#include "ui/back_press.h"
#include "ui/progress_keeping.h"
#include "ui/row_stack.h"
#include "ui/widget_kit.h"

namespace corridors {

using eng::GameObject;
using glm::vec2;
using glm::vec4;

namespace {

constexpr unsigned kOff = 0xD9DCE6FF;  // a switch that is off, an unchosen side
constexpr float kCardWidth = 640, kCardHeight = 1060;
constexpr float kRowLeft = 40;       // from the card's left edge
constexpr float kControlRight = 40;  // from the card's right edge
constexpr float kToggle = 96;        // a switch's height: a touch target at arm's length
constexpr float kToggleRow = 104;

void click() { SettingsPanel::playClick(); }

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

void SettingsPanel::playClick() {
  if (instance) playCue(instance->sounds.get(), SoundCue::Click);
}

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

void SettingsPanel::ButtonQuickStart() {
  click();
  PlayerSettings::setQuickStart(!PlayerSettings::quickStartChosen());
  if (instance) instance->refresh();
}

void SettingsPanel::ButtonHaptics() {
  click();
  PlayerSettings::setHaptics(!PlayerSettings::haptics());
  if (instance) instance->refresh();
}

void SettingsPanel::ButtonSettingsMore() {
  click();
  if (!instance || instance->pages.empty()) return;
  instance->showPage((instance->page + 1) % static_cast<int>(instance->pages.size()));
}

void SettingsPanel::showPage(int index) {
  page = index;
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (GameObject* p = pages[i].get()) p->setActive(static_cast<int>(i) == index);
  if (eng::Button* b = buttonMore.get())
    for (eng::Transform* c : b->gameObject()->transform().children())
      if (auto* t = c->gameObject()->getComponent<eng::UIText>())
        t->text = index + 1 < static_cast<int>(pages.size()) ? "More" : "Back";
}

bool SettingsPanel::shown() const { return panel && panel->activeSelf(); }

void SettingsPanel::show(bool on) {
  if (on) {
    showPage(0);
    refresh();
  }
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
  // Reduced motion always starts quickly: the switch then shows on and stays put.
  const bool quick = PlayerSettings::quickStart();
  setPill(buttonQuickStart.get(), quick, quick ? "On" : "Off", ui_look::kPrimary);
  if (eng::Button* b = buttonQuickStart.get()) b->interactable = !still;
  const bool haptics = PlayerSettings::haptics();
  setPill(buttonHaptics.get(), haptics, haptics ? "On" : "Off", ui_look::kPrimary);
  const bool guide = PlayerSettings::audioGuide();
  setPill(buttonAudioGuide.get(), guide, guide ? "On" : "Off", ui_look::kPrimary);
  if (GameObject* p = privacyOptions.get()) p->setActive(ads && ads->privacyOptionsAvailable());
}

void SettingsPanel::awake() { instance = this; }

void SettingsPanel::update() {
  if (!shown()) return;
  if (GameObject* p = privacyOptions.get()) p->setActive(ads && ads->privacyOptionsAvailable());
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
  m.remap(buttonQuickStart);
  m.remap(buttonHaptics);
  m.remap(buttonMore);
  m.remap(pages);
}

SettingsPanel* buildSettingsPanel(GameObject* canvas, SoundCues* sounds, const AdsStatus* ads) {
  // The controller stays active while the panel is hidden, so it is there to open it.
  auto* sp = eng::placeChild(canvas, "SettingsPanel", {0, 0}, {0, 0}, {0, 0}, {0, 0})->addComponent<SettingsPanel>();
  sp->sounds = eng::Ref<SoundCues>(sounds);
  sp->ads = ads;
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

  // The rows under the volumes, one line each; rows past the card's foot go on the next
  // page ("More").
  ui_kit::RowStack rows(card, "SettingsPage", -420, -940);
  eng::Ref<SettingsPanel> self(sp);
  auto toggleRow = [&](const std::string& name, const std::string& label, eng::Ref<eng::Button>& out,
                       std::function<void()> onClick) {
    const ui_kit::RowStack::Row r = rows.add(kToggleRow);
    rowLabel(r.page, name + "Label", label, r.centre());
    out = eng::Ref<eng::Button>(pill(r.page, name, "On", {1, 1}, {1, 0.5f}, {180, kToggle},
                                     {-kControlRight, r.centre()}, ui_look::kPrimary, std::move(onClick)));
  };
  toggleRow("ButtonJoystick", "Joystick", sp->buttonJoystick, SettingsPanel::ButtonJoystick);
  {
    const ui_kit::RowStack::Row r = rows.add(kToggleRow);
    rowLabel(r.page, "JoystickSideLabel", "Joystick side", r.centre());
    sp->buttonRight = eng::Ref<eng::Button>(pill(r.page, "ButtonJoystickRight", "Right", {1, 1}, {1, 0.5f},
                                                 {140, kToggle}, {-kControlRight, r.centre()}, ui_look::kSecondary,
                                                 SettingsPanel::ButtonJoystickRight));
    sp->buttonLeft = eng::Ref<eng::Button>(pill(r.page, "ButtonJoystickLeft", "Left", {1, 1}, {1, 0.5f}, {140, kToggle},
                                                {-kControlRight - 152, r.centre()}, ui_look::kSecondary,
                                                SettingsPanel::ButtonJoystickLeft));
  }
  toggleRow("ButtonHighContrast", "High contrast", sp->buttonHighContrast, SettingsPanel::ButtonHighContrast);
  toggleRow("ButtonReducedMotion", "Reduced motion", sp->buttonReducedMotion, SettingsPanel::ButtonReducedMotion);
  toggleRow("ButtonQuickStart", "Quick start", sp->buttonQuickStart, SettingsPanel::ButtonQuickStart);
  toggleRow("ButtonHaptics", "Vibration", sp->buttonHaptics, SettingsPanel::ButtonHaptics);
  toggleRow("ButtonAudioGuide", "Audio guide", sp->buttonAudioGuide, SettingsPanel::ButtonAudioGuide);
  {
    // Progress that survives a new device.
    const ui_kit::RowStack::Row r = rows.add(kToggleRow + 12);
    for (eng::Button* b : {pill(r.page, "ButtonBackup", "Back up progress", {0.5f, 1}, {0.5f, 0.5f}, {280, kToggle},
                                {-146, r.centre()}, 0x3B5BDBFF,
                                [] {
                                  if (progressKeeping().backup) progressKeeping().backup();
                                }),
                           pill(r.page, "ButtonRestore", "Restore progress", {0.5f, 1}, {0.5f, 0.5f}, {280, kToggle},
                                {146, r.centre()}, 0x3B5BDBFF, [] {
                                  if (progressKeeping().restore) progressKeeping().restore();
                                })})
      for (eng::Transform* c : b->gameObject()->transform().children())
        if (auto* t = c->gameObject()->getComponent<eng::UIText>()) t->fontSize = 28.0f;
  }
  {
    const ui_kit::RowStack::Row r = rows.add(kToggleRow + 12);
    eng::Button* privacy = pill(r.page, "ButtonPrivacyOptions", "Privacy choices", {0.5f, 1}, {0.5f, 0.5f},
                                {420, kToggle}, {0, r.centre()}, ui_look::kSecondary, [ads] {
                                  click();
                                  if (ads) ads->showPrivacyOptions();
                                });
    sp->privacyOptions = eng::Ref<GameObject>(privacy->gameObject());
  }

  for (GameObject* page : rows.pages()) sp->pages.push_back(eng::Ref<GameObject>(page));
  if (rows.pages().size() > 1) {
    pill(card, "ButtonSettingsClose", "Done", {0.5f, 1}, {0.5f, 0.5f}, {280, 96}, {-150, -990}, ui_look::kPrimary,
         SettingsPanel::ButtonSettingsClose);
    sp->buttonMore = eng::Ref<eng::Button>(pill(card, "ButtonSettingsMore", "More", {0.5f, 1}, {0.5f, 0.5f}, {280, 96},
                                                {150, -990}, ui_look::kSecondary, SettingsPanel::ButtonSettingsMore));
  } else {
    pill(card, "ButtonSettingsClose", "Done", {0.5f, 1}, {0.5f, 0.5f}, {420, 96}, {0, -990}, ui_look::kPrimary,
         SettingsPanel::ButtonSettingsClose);
  }

  sp->refresh();
  root->setActive(false);
  if (progressKeeping().build) progressKeeping().build(canvas, sounds);  // over the panel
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
