#pragma once
// The player's settings panel, opened from the menu and from the pause panel: music and
// effects volume sliders, joystick on/off and side, high contrast, reduced motion, and
// (while adverts are on) the consent choices. Every change is stored and applied at once.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "game/ads_status.h"
#include "game/sound_cues.h"

namespace corridors {

class SettingsPanel : public eng::ComponentT<SettingsPanel> {
 public:
  struct Statics {  // on the context
    SettingsPanel* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::instance> instance{};  // the live panel of the scene

  eng::Ref<eng::GameObject> panel;  // the full-screen panel (backdrop and card)
  eng::Ref<eng::Slider> sliderMusic, sliderSFX;
  eng::Ref<eng::UIText> textMusic, textSFX;  // "80 %"
  eng::Ref<eng::Button> buttonJoystick, buttonLeft, buttonRight, buttonHighContrast, buttonReducedMotion;
  eng::Ref<eng::Button> buttonAudioGuide;
  eng::Ref<eng::GameObject> privacyOptions;
  const AdsStatus* ads = nullptr;  // the privacy choices; none: not shown
  // Its handlers' click, on the sounds the set-up handed over (none: silent).
  static void playClick();
  eng::Ref<SoundCues> sounds;
  eng::Ref<eng::Button> buttonQuickStart, buttonHaptics;
  eng::Ref<eng::Button> buttonMore;               // only when the rows take more than one page
  std::vector<eng::Ref<eng::GameObject>> pages;  // one shown at a time, the first on opening
  int page = 0;

  // Button handlers (objects named after them).
  static void ButtonSettings();       // opens the panel
  static void ButtonSettingsClose();  // closes it
  static void ButtonJoystick();       // joystick on / off
  static void ButtonJoystickLeft();
  static void ButtonJoystickRight();
  static void ButtonHighContrast();
  static void ButtonReducedMotion();
  static void ButtonQuickStart();
  static void ButtonHaptics();
  static void ButtonSettingsMore();  // the next page of rows (the last goes back to the first)

  void showPage(int index);
  static void ButtonAudioGuide();

  bool shown() const;
  void show(bool on);
  // Every widget from the current settings.
  void refresh();

  // awake: at creation; becomes the instance. update: every frame; while shown the
  // widgets follow the settings and the privacy choices follow the consent manager.
  void awake() override;
  void update() override;
  void onDestroy() override;
  void remapReferences(const eng::CloneMap& m) override;
};

// Builds the (hidden) panel as the last child of `canvas`, so it draws over the rest.
// `sounds` and `ads` are handed to the panel (and the sounds to the backup dialog over it).
SettingsPanel* buildSettingsPanel(eng::GameObject* canvas, SoundCues* sounds = nullptr, const AdsStatus* ads = nullptr);

// Escape while the panel is open closes it; true when it did (the caller then does
// nothing else with that Escape).
bool closeSettingsOnEscape();

// `panels.settings`: the panel is shown.
bool settingsPanelShown();

}  // namespace corridors
