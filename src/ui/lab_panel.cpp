// Sections: stored settings | the preview picture | sliders | handlers | showing and applying | the
// builder | state
#include "ui/lab_panel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "assets/look_palette.h"
#include "assets/play_ui_sprites.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/ref_visitor.h"
#include "engine/render/texture.h"
#include "engine/settings_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "maze/generator/lab_generator.h"
#include "ui/widget_kit.h"

namespace corridors {

using eng::GameObject;
using glm::vec2;
using glm::vec4;

namespace {

constexpr float kCardWidth = 640, kCardHeight = 1170;
constexpr float kRowLeft = 40, kControlRight = 40;
constexpr float kPreviewSide = 280;
// Colours are packed red, green, blue, alpha from the high byte down, the order in which paint()
// takes them apart.
constexpr unsigned kTrack = 0xD9DCE6FF;
constexpr unsigned kWall = 0x23263AFF, kFloor = 0xFFFFFFFF, kStart = ui_look::kSuccess, kExit = ui_look::kPrimary;

void click() { LabPanel::playClick(); }

// Stored values are kept as the player left them; reading clamps them into range.
const char* const kKeyWidth = "LAB_WIDTH";
const char* const kKeyHeight = "LAB_HEIGHT";
const char* const kKeyStraight = "LAB_STRAIGHT";
const char* const kKeyLoops = "LAB_LOOPS";
const char* const kKeySeed = "LAB_SEED";

// The batch is declared before the writes and lives until the function returns, so all five keys
// are set within it.
void storeSettings(const LabSettings& s) {
  eng::SettingsBatch batch;
  eng::settings().setInt(kKeyWidth, s.width);
  eng::settings().setInt(kKeyHeight, s.height);
  eng::settings().setInt(kKeyStraight, s.straightness);
  eng::settings().setInt(kKeyLoops, s.loops);
  // A seed above the int range is stored as a negative number: 4294967295 becomes -1, and
  // storedLabSettings() casts it back to 4294967295.
  eng::settings().setInt(kKeySeed, static_cast<int>(s.seed));  // the seed's bits
}

// One pixel of wall between cells of three: a 30 x 30 maze is 121 pixels a side.
std::shared_ptr<eng::Texture> paint(const GeneratedMaze& m) {
  // Rows are the outer index. With no rows the width is 0 and masks[0] is not touched.
  const int h = static_cast<int>(m.masks.size()), w = h ? static_cast<int>(m.masks[0].size()) : 0;
  // Each cell takes three pixels plus one of wall, and one more wall pixel closes the far side: 8
  // x 12 cells give 33 x 49 pixels.
  auto t = eng::Texture::make(4 * w + 1, 4 * h + 1);
  t->mipmaps = false;
  // Without smoothing the one-pixel walls stay sharp when the small picture is stretched to the
  // preview's size.
  t->linear = false;
  t->repeat = false;
  auto put = [&](int x, int y, unsigned c) {  // y from the top
    // Rows are flipped on writing: in a picture 49 high, y = 0 goes to row 48.
    t->set(x, t->height - 1 - y, static_cast<std::uint8_t>(c >> 24), static_cast<std::uint8_t>(c >> 16),
           static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c));
  };
  // Everything starts as wall and the loops below only carve floor out of it, so closed sides and
  // the corners between cells need no drawing.
  for (int y = 0; y < t->height; ++y)
    for (int x = 0; x < t->width; ++x) put(x, y, kWall);
  for (int z = 0; z < h; ++z)
    for (int x = 0; x < w; ++x) {
      const int v = m.masks[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)];
      // The start is tested first, so it wins if start and exit are the same cell.
      const unsigned fill = (x == m.beginX && z == m.beginY) ? kStart : (x == m.endX && z == m.endY) ? kExit : kFloor;
      // Skips the wall pixel before the cell: cell x = 2, z = 1 fills pixels 9 to 11 across and 5
      // to 7 down, and its far wall is column 12.
      const int px = 4 * x + 1, py = 4 * z + 1;
      for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) put(px + dx, py + dy, fill);
      for (int i = 0; i < 3; ++i) {
        // Bit 2 closes the side towards x + 1 and bit 4 the side towards z + 1. Each cell opens
        // just these two sides, so a gap between two cells is carved once, from the cell with the
        // lower index. The bounds tests keep the outer border whole whatever the mask says.
        if (!(v & 2) && x + 1 < w) put(px + 3, py + i, kFloor);
        if (!(v & 4) && z + 1 < h) put(px + i, py + 3, kFloor);
      }
    }
  return t;
}

// A row label with its value at the right, and a slider of whole steps under it.
eng::Slider* slider(GameObject* card, const std::string& name, const std::string& label, float y, int steps,
                    eng::UIText*& value) {
  // y is measured from the card's top edge, negative downwards. The value text comes back through
  // `value` and the slider as the result, since the panel must keep both.
  GameObject* l = eng::placeChild(card, name + "Label", {0, 1}, {0, 0.5f}, {360, 52}, {kRowLeft, y});
  eng::addText(l, label, 32.0f, rgbaColor(ui_look::kText), eng::TextAlign::Left);
  GameObject* v = eng::placeChild(card, name + "Value", {1, 1}, {1, 0.5f}, {200, 52}, {-kControlRight, y});
  value = eng::addText(v, "", 32.0f, rgbaColor(ui_look::kTextSecondary), eng::TextAlign::Right);
  GameObject* o =
      eng::placeChild(card, name, {0.5f, 1}, {0.5f, 0.5f}, {kCardWidth - 2 * kRowLeft - 24, 88}, {0, y - 50});
  // A fully transparent image over the whole 536 x 88 area. Track, fill and knob are taken out of
  // raycasts, so a touch on them counts for the slider's own object.
  eng::addImage(o, nullptr, vec4(0));
  auto* s = o->addComponent<eng::Slider>();
  s->steps = steps;
  GameObject* track = eng::placeChild(o, "Track", {0, 0.5f}, {0, 0.5f}, {0, 20}, {0, 0});
  // Anchored to both ends of the slider, so the width of 0 given above means no difference from
  // the parent's width.
  eng::rectOf(track)->anchor({0, 0.5f}, {1, 0.5f});
  eng::addImage(track, pillSprite(24), rgbaColor(kTrack), true)->raycastTarget = false;
  GameObject* fill = eng::placeChild(track, "Fill", {0, 0}, {0, 0.5f}, {0, 0}, {0, 0});
  eng::addImage(fill, pillSprite(24), rgbaColor(ui_look::kSecondary), true)->raycastTarget = false;
  GameObject* knob = eng::placeChild(o, "Knob", {0, 0.5f}, {0.5f, 0.5f}, {52, 52}, {0, 0});
  eng::addImage(knob, discSprite(), rgbaColor(ui_look::kSecondary))->raycastTarget = false;
  s->fill = eng::Ref<GameObject>(fill);
  s->knob = eng::Ref<GameObject>(knob);
  return s;
}

// The position is that of the pill's centre, measured from the middle of the parent's top edge.
eng::Button* pill(GameObject* parent, const std::string& name, const std::string& label, vec2 size, vec2 pos,
                  unsigned fill, std::function<void()> onClick, float fontSize = 30.0f) {
  GameObject* o = eng::placeChild(parent, name, {0.5f, 1}, {0.5f, 0.5f}, size, pos);
  eng::addImage(o, pillSprite(96), rgbaColor(fill), true);
  eng::Button* b = ui_kit::addButton(o, std::move(onClick), {0.85f, 0.85f, 0.85f, 1});
  eng::addText(eng::stretchChild(o, "Label"), label, fontSize, vec4(1));
  return b;
}

// A slider's whole-step value in [low, high] and back.
int stepValue(float v, int low, int high) {
  // Rounds to the nearest step instead of cutting off, so a value a hair short still lands on its
  // step: 0.369999 in 0..100 gives 37, not 36.
  return low + static_cast<int>(std::lround(v * static_cast<float>(high - low)));
}
// The inverse of stepValue(): 37 in 0..100 gives 0.37. `high` must be greater than `low`, or this
// divides by zero.
float sliderValue(int x, int low, int high) { return static_cast<float>(x - low) / static_cast<float>(high - low); }

// A slider's handler: the preview follows it; the setting is stored when it lets go.
struct SliderBinding {
  // Held as a Ref and looked up on each call, so a handler that finds no panel does nothing.
  eng::Ref<LabPanel> self;
  int low, high;
  int LabSettings::*field;
  bool store;
  void operator()(float v) const {
    if (LabPanel* p = self.get()) {
      // Starts from a copy of the current settings and changes the one field this slider stands
      // for; the other four keep their values.
      LabSettings next = p->settings;
      next.*field = stepValue(v, low, high);
      p->apply(next, store);
    }
  }
};

}  // namespace

LabSettings storedLabSettings() {
  eng::SettingsStore& s = eng::settings();
  // Keys without a stored value fall back to the second preset's size, 12 x 18, to LabSettings'
  // own straightness and loops, and to seed 1.
  LabSettings d;
  d.width = s.getInt(kKeyWidth, kLabPresets[1].width);
  d.height = s.getInt(kKeyHeight, kLabPresets[1].height);
  d.straightness = s.getInt(kKeyStraight, d.straightness);
  d.loops = s.getInt(kKeyLoops, d.loops);
  d.seed = static_cast<std::uint32_t>(s.getInt(kKeySeed, 1));
  return clampedLabSettings(d);
}

// Static because the button handlers have no panel at hand: it finds the sounds through the
// instance and does nothing when there is none.
void LabPanel::playClick() {
  if (instance) playCue(instance->sounds.get(), SoundCue::Click);
}

void LabPanel::ButtonLab() {
  click();
  if (instance) instance->show(true);
}

void LabPanel::ButtonLabClose() {
  click();
  if (instance) instance->show(false);
}

void LabPanel::ButtonLabSeed() {
  click();
  if (!instance) return;
  LabSettings s = instance->settings;
  // Only the seed changes, so the new maze has the same size, straightness and loops. apply() also
  // stores it.
  s.seed = static_cast<std::uint32_t>(eng::random().next());
  instance->apply(s);
}

void LabPanel::ButtonLabPreset(int preset) {
  click();
  // `preset` is an index into kLabPresets; one outside the table changes nothing, though the click
  // has been played.
  if (!instance || preset < 0 || preset >= static_cast<int>(std::size(kLabPresets))) return;
  LabSettings s = instance->settings;
  s.width = kLabPresets[preset].width;
  s.height = kLabPresets[preset].height;
  instance->apply(s);
}

bool LabPanel::shown() const { return panel && panel->activeSelf(); }

void LabPanel::show(bool on) {
  // Reads the store again on each opening and applies it before the panel becomes active, so the
  // first picture seen already fits the settings.
  if (on) apply(storedLabSettings());
  if (GameObject* p = panel.get()) p->setActive(on);
}

void LabPanel::apply(const LabSettings& wanted, bool store) {
  const LabSettings s = clampedLabSettings(wanted);
  // Must be worked out before `settings` is overwritten. The second test forces a build while no
  // solvable maze has been rated, even if the wanted settings equal the ones already held.
  const bool changed = !(s == settings) || !rating.solvable;
  settings = s;
  // The stored side is clamped too, so opening the panel on an out-of-range stored value finds no
  // difference and leaves that value in the store as it was.
  if (store && !(storedLabSettings() == s)) storeSettings(s);
  auto setText = [](const eng::Ref<eng::UIText>& t, const std::string& text) {
    if (eng::UIText* p = t.get()) p->text = text;
  };
  auto setSlider = [](const eng::Ref<eng::Slider>& r, float v) {
    // A slider being dragged is left alone: its own handler leads here, and setting it to the
    // whole step would pull the knob from under the finger.
    if (eng::Slider* p = r.get(); p && !p->dragging()) p->setValue(v);
  };
  setText(textWidth, std::to_string(s.width));
  setText(textHeight, std::to_string(s.height));
  setText(textStraight, std::to_string(s.straightness) + " %");
  setText(textLoops, std::to_string(s.loops) + " %");
  setText(textSeed, "Seed " + std::to_string(s.seed));
  // `s` is clamped, so the results lie in 0..1.
  setSlider(sliderWidth, sliderValue(s.width, kLabMinSize, kLabMaxSize));
  setSlider(sliderHeight, sliderValue(s.height, kLabMinSize, kLabMaxSize));
  setSlider(sliderStraight, sliderValue(s.straightness, 0, 100));
  setSlider(sliderLoops, sliderValue(s.loops, 0, 100));
  // Texts and sliders have been refreshed in any case; only growing, rating and painting are
  // skipped. Letting go of a slider usually ends here, because the last move has already built
  // that maze.
  if (!changed) return;

  GeneratedMaze maze;
  std::string error;
  if (!generateLabMaze(s, maze, error)) return;  // in range: cannot fail
  // The rating is taken from the same masks and end points that are painted below, so the numbers
  // and the picture belong to one maze.
  rating = rateMaze(SlideGrid::fromRows(maze.masks, maze.beginX, maze.beginY, maze.endX, maze.endY));
  setText(textInfo, "Par " + std::to_string(rating.par) + "   " + std::to_string(rating.decisions) + " decisions   " +
                        ratingWords(rating.tenths) + " " + ratingNumber(rating.tenths));
  if (eng::UIImage* img = preview.get()) {
    img->sprite = eng::Sprite::whole(paint(maze));
    // The thumbnail keeps the maze's shape inside its square.
    const float k = kPreviewSide / static_cast<float>(std::max(s.width, s.height));
    // The longer side fills the square: 12 x 18 cells give k = 280 / 18, about 15.6, and a picture
    // of about 187 x 280.
    eng::rectOf(img->gameObject())->size({k * static_cast<float>(s.width), k * static_cast<float>(s.height)});
  }
}

void LabPanel::awake() { instance = this; }

void LabPanel::update() {
  // Escape is acted on only while the panel is shown.
  if (shown() && eng::input().getKeyDown(eng::Key::Escape)) show(false);
}

void LabPanel::onDestroy() {
  // Clears the slot only if it still holds this panel; one that has since taken it over stays
  // registered.
  if (instance == this) instance = nullptr;
}

void LabPanel::refs(eng::RefVisitor& v) {
  v("panel", panel);
  v("preview", preview);
  v("textInfo", textInfo);
  v("textSeed", textSeed);
  v("textWidth", textWidth);
  v("textHeight", textHeight);
  v("textStraight", textStraight);
  v("textLoops", textLoops);
  v("sliderWidth", sliderWidth);
  v("sliderHeight", sliderHeight);
  v("sliderStraight", sliderStraight);
  v("sliderLoops", sliderLoops);
}

LabPanel* buildLabPanel(GameObject* canvas, SoundCues* sounds) {
  // The component sits on an object of its own beside the panel, so hiding panelLab leaves that
  // object active and the static handlers can still reach it to open the panel.
  auto* lp = eng::placeChild(canvas, "LabPanel", {0, 0}, {0, 0}, {0, 0}, {0, 0})->addComponent<LabPanel>();
  lp->sounds = eng::Ref<SoundCues>(sounds);
  GameObject* root = eng::stretchChild(canvas, "panelLab");
  lp->panel = eng::Ref<GameObject>(root);
  eng::addImage(eng::stretchChild(root, "Backdrop"), nullptr, vec4(ui_look::kShade, 0.6f));  // takes the touches

  GameObject* card = eng::placeChild(root, "LabCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {kCardWidth, kCardHeight}, {0, 0});
  // Children draw in the order they are added: the shadow, then the face, then the texts and
  // controls.
  ui_kit::shadowUnder(card, "Shadow", {0.5f, 0.5f}, {0.5f, 0.5f}, {kCardWidth, kCardHeight}, {0, 0}, 24);
  eng::addImage(eng::stretchChild(card, "Face"), roundedPanelSprite(24), vec4(1), true);
  eng::addText(eng::placeChild(card, "Title", {0.5f, 1}, {0.5f, 0.5f}, {560, 70}, {0, -50}), "Maze lab", 48.0f,
               rgbaColor(ui_look::kText));

  // The frame keeps its full square while apply() resizes the picture centred in it. Its centre is
  // at -235, so it spans 95 to 375 below the card's top and ends above the info line.
  GameObject* frame = eng::placeChild(card, "PreviewFrame", {0.5f, 1}, {0.5f, 0.5f}, {kPreviewSide, kPreviewSide},
                                      {0, -95 - kPreviewSide / 2});
  eng::UIImage* img =
      eng::addImage(eng::placeChild(frame, "Preview", {0.5f, 0.5f}, {0.5f, 0.5f}, {kPreviewSide, kPreviewSide}, {0, 0}),
                    nullptr, vec4(1));
  img->raycastTarget = false;
  lp->preview = eng::Ref<eng::UIImage>(img);
  lp->textInfo =
      eng::Ref<eng::UIText>(eng::addText(eng::placeChild(card, "Info", {0.5f, 1}, {0.5f, 0.5f}, {600, 44}, {0, -405}),
                                         "", 28.0f, rgbaColor(ui_look::kText)));

  const int presets = static_cast<int>(std::size(kLabPresets));
  for (int i = 0; i < presets; ++i) {
    // The 1.5 centres four pills: i = 0 to 3 gives -210, -70, 70 and 210, with 8 units between
    // pills 132 wide. Another number of presets needs another middle.
    const float x = (static_cast<float>(i) - 1.5f) * 140.0f;
    // The index is captured by value, since the handler is called long after the loop has ended.
    pill(
        card, std::string("ButtonLab") + kLabPresets[i].name, kLabPresets[i].name, {132, 88}, {x, -470},
        ui_look::kSecondary, [i] { LabPanel::ButtonLabPreset(i); }, 26.0f);
  }

  // Each slider() call below overwrites this pointer, so it has to be copied into the panel before
  // the next call.
  eng::UIText* value = nullptr;
  eng::Ref<LabPanel> self(lp);
  // Both handlers write the same field. The one for moves only previews; the one for letting go
  // also stores, which spares the store a write for each step of a drag.
  auto bind = [self](eng::Slider* s, int low, int high, int LabSettings::*field) {
    s->onValueChanged = SliderBinding{self, low, high, field, false};
    s->onRelease = SliderBinding{self, low, high, field, true};
  };
  // One slider step is one cell. The range passed to bind() must match the step count here and the
  // range apply() uses in sliderValue(), or knob and number drift apart.
  eng::Slider* w = slider(card, "SliderLabWidth", "Width", -555, kLabMaxSize - kLabMinSize, value);
  lp->sliderWidth = eng::Ref<eng::Slider>(w);
  lp->textWidth = eng::Ref<eng::UIText>(value);
  bind(w, kLabMinSize, kLabMaxSize, &LabSettings::width);
  eng::Slider* h = slider(card, "SliderLabHeight", "Height", -665, kLabMaxSize - kLabMinSize, value);
  lp->sliderHeight = eng::Ref<eng::Slider>(h);
  lp->textHeight = eng::Ref<eng::UIText>(value);
  bind(h, kLabMinSize, kLabMaxSize, &LabSettings::height);
  // Percentages run over 0..100 in 100 steps, so each step is one percent.
  eng::Slider* st = slider(card, "SliderLabStraightness", "Straight corridors", -775, 100, value);
  lp->sliderStraight = eng::Ref<eng::Slider>(st);
  lp->textStraight = eng::Ref<eng::UIText>(value);
  bind(st, 0, 100, &LabSettings::straightness);
  eng::Slider* lo = slider(card, "SliderLabLoops", "Loops", -885, 100, value);
  lp->sliderLoops = eng::Ref<eng::Slider>(lo);
  lp->textLoops = eng::Ref<eng::UIText>(value);
  bind(lo, 0, 100, &LabSettings::loops);

  lp->textSeed =
      eng::Ref<eng::UIText>(eng::addText(eng::placeChild(card, "Seed", {0, 1}, {0, 0.5f}, {340, 52}, {kRowLeft, -1000}),
                                         "", 32.0f, rgbaColor(ui_look::kText), eng::TextAlign::Left));
  // The centre is at 320 - 40 - 110 = 170, which puts the pill's right edge 40 units inside the
  // card, in line with the slider values.
  pill(card, "ButtonLabSeed", "New seed", {220, 88}, {kCardWidth / 2 - kControlRight - 110, -1000}, ui_look::kSecondary,
       LabPanel::ButtonLabSeed);
  // Playing a lab maze comes with the play path for mazes outside the catalogue.
  pill(card, "ButtonLabClose", "Done", {360, 88}, {0, -1105}, ui_look::kPrimary, LabPanel::ButtonLabClose);

  // Hidden only after everything is built. The texts and the preview stay empty until show(true)
  // calls apply().
  root->setActive(false);
  return lp;
}

// A null panel and a hidden one both give JSON null. The rating fields come from the last maze
// apply() rated, in the same wording as the info line.
nlohmann::json labPanelState(const LabPanel* p) {
  if (!p || !p->shown()) return nullptr;
  const LabSettings& s = p->settings;
  nlohmann::json j;
  j["width"] = s.width;
  j["height"] = s.height;
  j["straightness"] = s.straightness;
  j["loops"] = s.loops;
  j["seed"] = s.seed;
  j["par"] = p->rating.par;
  j["decisions"] = p->rating.decisions;
  j["rating"] = ratingNumber(p->rating.tenths);
  j["ratingWords"] = ratingWords(p->rating.tenths);
  return j;
}

}  // namespace corridors
