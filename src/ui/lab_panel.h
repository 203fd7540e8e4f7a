#pragma once
// The maze lab's panel in the menu: size presets and sliders, straightness, loops and a
// seed, with a top-down preview of the maze those settings grow and its par, decisions
// and rating. The settings are stored (LAB_* keys); stored values out of range are
// clamped, and the panel shows them clamped.
#include <nlohmann/json.hpp>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/context_slots.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "game/sound_cues.h"
#include "maze/generator/lab_settings.h"
#include "maze/rating/maze_rating.h"

namespace corridors {

class LabPanel : public eng::ComponentT<LabPanel> {
 public:
  struct Statics {  // on the context
    LabPanel* instance = nullptr;
  };
  static constexpr eng::SlotField<&Statics::instance> instance{};

  eng::Ref<eng::GameObject> panel;
  eng::Ref<eng::UIImage> preview;
  // Its handlers' click, on the sounds the set-up handed over (none: silent).
  static void playClick();
  eng::Ref<SoundCues> sounds;

  eng::Ref<eng::UIText> textInfo, textSeed, textWidth, textHeight, textStraight, textLoops;
  eng::Ref<eng::Slider> sliderWidth, sliderHeight, sliderStraight, sliderLoops;

  LabSettings settings;  // always in range
  MazeRating rating;     // of the previewed maze

  // Button handlers (objects named after them).
  static void ButtonLab();  // opens the panel
  static void ButtonLabClose();
  static void ButtonLabSeed();  // a new random seed
  static void ButtonLabPreset(int preset);

  bool shown() const;
  void show(bool on);
  // Takes the settings (clamped), grows and rates the maze and shows it; stores the
  // settings unless `store` is false (a slider on the move: stored when it lets go).
  void apply(const LabSettings& s, bool store = true);

  // awake: at creation; becomes the instance. update: every frame; Escape closes the panel.
  void awake() override;
  void update() override;
  void onDestroy() override;
  void refs(eng::RefVisitor& v);
};

struct LabPreset {
  const char* name;  // the button is "ButtonLab" + name
  int width, height;
};
// Small, Medium, Large, Huge: taller than wide, for a phone held upright.
constexpr LabPreset kLabPresets[] = {{"Small", 8, 12}, {"Medium", 12, 18}, {"Large", 16, 24}, {"Huge", 20, 30}};

// The stored settings, each clamped into its range (the defaults when none are stored).
LabSettings storedLabSettings();

// Builds the hidden panel as a child of `canvas` (add it last: it draws over the rest).
LabPanel* buildLabPanel(eng::GameObject* canvas, SoundCues* sounds = nullptr);

// `state.lab`: the panel's settings and the preview's par, decisions and rating; null
// while the panel is not shown.
nlohmann::json labPanelState(const LabPanel* panel);

}  // namespace corridors
