#pragma once
// The player's settings panel, opened from the menu and from the pause panel: one control
// per stored player setting (game/player_setting_rows.cpp: the volumes' sliders over every
// page, then the switches and choices, paged), backup and restore, and (while adverts are
// on) the consent choices. Every change is stored and applied at once.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ref_visitor.h"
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
  // One per row of PlayerSettings, in order: a Percent row's slider and "80 %"
  // text, a Switch's pill, a Choice's pills (value `low` first).
  struct RowControls {
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::UIText> value;
    std::vector<eng::Ref<eng::Button>> buttons;
    void refs(eng::RefVisitor& v);
  };
  std::vector<RowControls> rows;
  // The volumes' and two switches' controls by name (the same objects as in `rows`).
  eng::Ref<eng::Slider> sliderMusic, sliderSFX;
  eng::Ref<eng::UIText> textMusic, textSFX;
  eng::Ref<eng::Button> buttonJoystick, buttonQuickStart;
  eng::Ref<eng::GameObject> privacyOptions;
  const AdsStatus* ads = nullptr;  // the privacy choices; none: not shown
  // Its handlers' click, on the sounds the set-up handed over (none: silent).
  static void playClick();
  eng::Ref<SoundCues> sounds;
  eng::Ref<eng::Button> buttonMore;              // only when the rows take more than one page
  std::vector<eng::Ref<eng::GameObject>> pages;  // one shown at a time, the first on opening
  int page = 0;

  // Button handlers (objects named after them).
  static void ButtonSettings();       // opens the panel
  static void ButtonSettingsClose();  // closes it
  static void ButtonSettingsMore();   // the next page of rows (the last goes back to the first)
  // Every row's pill: a Switch flips, a Choice takes `option`'s value.
  static void ButtonSettingRow(int row, int option);

  void showPage(int index);

  bool shown() const;
  void show(bool on);
  // Every widget from the current settings.
  void refresh();

  // awake: at creation; becomes the instance. update: every frame; while shown the
  // widgets follow the settings and the privacy choices follow the consent manager.
  void awake() override;
  void update() override;
  void onDestroy() override;
  void refs(eng::RefVisitor& v);
};

// Builds the (hidden) panel as the last child of `canvas`, so it draws over the rest.
// `sounds` and `ads` are handed to the panel (and the sounds to the backup dialog over it).
SettingsPanel* buildSettingsPanel(eng::GameObject* canvas, SoundCues* sounds = nullptr, const AdsStatus* ads = nullptr);

// Escape while the panel is open closes it; true when it did (the caller then does
// nothing else with that Escape).
bool closeSettingsOnEscape(SettingsPanel* panel);

// `panels.settings`: the panel is shown.
bool settingsPanelShown(const SettingsPanel* panel);

}  // namespace corridors
