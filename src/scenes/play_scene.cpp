// Sections: helper components (panel fade, text fit, level label, close mirror) |
// widget helpers | world (light, views, stages) | player template |
// UI (play panel, guide, video, win, pause) | buildPlayScene | state
#include "scenes/play_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/rewarded_ads.h"
#include "assets/bundled_font.h"
#include "assets/character_assets.h"
#include "assets/high_contrast.h"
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
#include "engine/clone_map.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widgets.h"
#include "game/daily_maze.h"
#include "flow/game_manager.h"
#include "game/platform.h"
#include "game/player_settings.h"
#include "game/score_control.h"
#include "maze/levels/level.h"
#include "maze/maze.h"
#include "maze/maze_cell.h"
#include "maze/hint_list.h"
#include "maze/maze_wall.h"
#include "maze/target.h"
#include "player/animator.h"
#include "player/player_locator.h"
#include "player/player.h"
#include "scenes/maze_templates.h"
#include "ui/attempt_readout.h"
#include "flow/button_control.h"
#include "ui/guide_cover.h"
#include "ui/guide_text.h"
#include "ui/opposite_corner.h"
#include "ui/settings_panel.h"
#include "ui/sound_engine.h"
#include "ui/win_result_view.h"

namespace {

using eng::GameObject;
using glm::vec2;
using glm::vec3;
using glm::vec4;

vec4 color(unsigned rgba, float alphaScale = 1.0f) {
  const UiColor c = uiColor(rgba, alphaScale);
  return vec4(c.r, c.g, c.b, c.a);
}

const char* const kModeNames[3] = {"Easy", "Normal", "Hard"};

// ---------------------------------------------------------------- helper components

// Fades panels in (and scales their card up) over 0.2 s whenever they are shown. It sits
// on the canvas, which is always active, and keeps hidden panels in their starting look,
// so a panel shown at any point of a frame first appears transparent, never at full
// strength for a frame before its fade begins.
class PanelFader : public eng::ComponentT<PanelFader> {
 public:
  struct Entry {
    eng::Ref<GameObject> panel;
    eng::Ref<GameObject> card;  // scaled in; may be unset
  };
  std::vector<Entry> entries;
  float duration = 0.2f;
  float startScale = 0.92f;

  // Every frame (the canvas is always active): follow each panel's shown state.
  void update() override {
    if (states_.size() != entries.size()) states_.assign(entries.size(), State{});
    for (std::size_t i = 0; i < entries.size(); ++i) {
      GameObject* panel = entries[i].panel.get();
      if (!panel) continue;
      State& s = states_[i];
      if (!s.captured) capture(entries[i], s);
      if (!panel->activeSelf()) {
        if (s.phase != Phase::Hidden) apply(entries[i], s, 0.0f);
        s.phase = Phase::Hidden;
        continue;
      }
      if (s.phase == Phase::Hidden) {
        s.phase = Phase::Fading;
        s.t = 0;
      }
      if (s.phase == Phase::Fading) {
        s.t += eng::time().deltaTime;
        const float k = duration > 0 ? std::min(s.t / duration, 1.0f) : 1.0f;
        apply(entries[i], s, 1.0f - (1.0f - k) * (1.0f - k));
        if (k >= 1.0f) s.phase = Phase::Shown;
      }
    }
  }
  void remapReferences(const eng::CloneMap& m) override {
    for (auto& e : entries) {
      m.remap(e.panel);
      m.remap(e.card);
    }
  }

 private:
  enum class Phase { Unknown, Hidden, Fading, Shown };
  struct State {
    Phase phase = Phase::Unknown;
    float t = 0;
    bool captured = false;
    std::vector<std::pair<eng::Ref<eng::UIImage>, vec4>> images;
    std::vector<std::pair<eng::Ref<eng::UIText>, vec4>> texts;
    vec3 cardScale{1};
  };
  static void walk(GameObject* o, const std::function<void(GameObject*)>& f) {
    f(o);
    for (eng::Transform* t : o->transform().children()) walk(t->gameObject(), f);
  }
  void capture(const Entry& e, State& s) {
    s.captured = true;
    walk(e.panel.get(), [&](GameObject* o) {
      if (auto* img = o->getComponent<eng::UIImage>()) s.images.emplace_back(eng::Ref<eng::UIImage>(img), img->color);
      if (auto* txt = o->getComponent<eng::UIText>()) s.texts.emplace_back(eng::Ref<eng::UIText>(txt), txt->color);
    });
    if (GameObject* card = e.card.get()) s.cardScale = card->transform().localScale;
    s.phase = e.panel->activeSelf() ? Phase::Shown : Phase::Unknown;
  }
  void apply(const Entry& e, State& s, float k) {
    for (auto& [img, base] : s.images)
      if (eng::UIImage* i = img.get()) i->color = vec4(vec3(base), base.a * k);
    for (auto& [txt, base] : s.texts)
      if (eng::UIText* t = txt.get()) t->color = vec4(vec3(base), base.a * k);
    if (GameObject* card = e.card.get()) card->transform().localScale = s.cardScale * (startScale + (1.0f - startScale) * k);
  }
  std::vector<State> states_;
};

// Shrinks a text's size so its longest line fits its rectangle's width (messages set
// by other code are not wrapped).
class FitText : public eng::ComponentT<FitText> {
 public:
  float maxFontSize = 28.0f;
  float minFontSize = 16.0f;

  // Every frame: refits when the text changed.
  void update() override {
    auto* t = gameObject()->getComponent<eng::UIText>();
    eng::Font* font = eng::defaultFont();
    if (!t || !font || t->text == fitted_) return;
    fitted_ = t->text;
    float widest = 0;
    std::size_t from = 0;
    while (from <= fitted_.size()) {
      std::size_t to = fitted_.find('\n', from);
      if (to == std::string::npos) to = fitted_.size();
      widest = std::max(widest, font->measure(fitted_.substr(from, to - from), maxFontSize));
      from = to + 1;
    }
    const float room = eng::computeLayout(gameObject()).local.size.x;
    float size = maxFontSize;
    if (widest > room && widest > 0) size = std::max(minFontSize, maxFontSize * room / widest);
    t->fontSize = size;
  }

 private:
  std::string fitted_ = "\x01";
};

// "Easy 3": the mode and level of the maze being played, read when a new maze appears.
class LevelLabel : public eng::ComponentT<LevelLabel> {
 public:
  eng::Ref<eng::UIText> label;
  // Every frame: the controller's maze changes once per level build.
  void update() override {
    GameManager* gm = GameManager::instance;
    Maze* maze = gm ? gm->mazeInstance.get() : nullptr;
    if (!maze || maze == shownFor_ || !label) return;
    shownFor_ = maze;
    const int mode = ScoreCOntrol::mcurrentMode;
    const std::string name = mode >= 0 && mode < 3 ? kModeNames[mode] : "Level";
    label->text = DailyMaze::active() ? "Daily " + formatCalendarDate(DailyMaze::date())
                                      : name + " " + std::to_string(std::max(1, ScoreCOntrol::mcurrentLevel));
  }
  void remapReferences(const eng::CloneMap& m) override { m.remap(label); }

 private:
  const Maze* shownFor_ = nullptr;
};

// Keeps `target` shown exactly while `watched` is hidden: the video panel's close button
// stands in for its refuse button when no video can be offered.
class ShowWhileHidden : public eng::ComponentT<ShowWhileHidden> {
 public:
  eng::Ref<GameObject> watched;
  eng::Ref<GameObject> target;
  // Every frame while the panel is shown.
  void update() override {
    if (watched && target) target->setActive(!watched->activeSelf());
  }
  void remapReferences(const eng::CloneMap& m) override {
    m.remap(watched);
    m.remap(target);
  }
};

// The win title "Level N" from the number the win step writes into textGameOver.
class TitleFromText : public eng::ComponentT<TitleFromText> {
 public:
  std::string prefix;
  eng::Ref<eng::UIText> source;
  // Every frame while the win panel is shown.
  void update() override {
    if (auto* t = gameObject()->getComponent<eng::UIText>(); t && source)
      t->text = (DailyMaze::active() ? "Daily " : prefix) + source->text;
  }
  void remapReferences(const eng::CloneMap& m) override { m.remap(source); }
};

// ---------------------------------------------------------------- widget helpers

using eng::addImage;
using eng::addText;
using eng::placeChild;
using eng::rectOf;
using eng::stretchChild;

// An image of a sprite centred in its parent, not taking pointer events.
GameObject* glyph(GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite, float size, vec4 c,
                  vec2 pos = vec2(0)) {
  GameObject* o = placeChild(parent, name, vec2(0.5f), vec2(0.5f), vec2(size), pos);
  addImage(o, std::move(sprite), c)->raycastTarget = false;
  return o;
}

// A soft shadow under a rounded shape of the given size.
void shadowUnder(GameObject* parent, const std::string& name, vec2 anchor, vec2 pivot, vec2 size, vec2 pos, int radius) {
  const int blur = 14;
  const vec2 grow(static_cast<float>(blur) * 2.0f);
  // Centred on the shape, grown on every side and dropped a little.
  const vec2 centre = pos + (vec2(0.5f) - pivot) * size + vec2(0, -6);
  GameObject* o = placeChild(parent, name, anchor, vec2(0.5f), size + grow, centre);
  addImage(o, panelShadowSprite(radius, blur), vec4(1), true)->raycastTarget = false;
}

eng::Button* makeButton(GameObject* o, std::function<void()> onClick, vec4 pressedTint = vec4(0.88f, 0.88f, 0.88f, 1)) {
  auto* b = o->addComponent<eng::Button>();
  b->onClick = std::move(onClick);
  b->pressedTint = pressedTint;
  return b;
}

// A round white button with a dark glyph (the play panel's buttons).
GameObject* roundButton(GameObject* parent, const std::string& name, UiIcon icon, vec2 anchor, vec2 pivot, vec2 pos,
                        std::function<void()> onClick) {
  const float size = 112.0f;
  shadowUnder(parent, name + " Shadow", anchor, pivot, vec2(size), pos, 56);
  GameObject* o = placeChild(parent, name, anchor, pivot, vec2(size), pos);
  addImage(o, discSprite(128), vec4(1, 1, 1, ui_look::kPanelOpacity));
  makeButton(o, std::move(onClick));
  glyph(o, "Icon", iconSprite(icon, 96), 60.0f, color(ui_look::kText));
  return o;
}

// A pill button with a label (and optionally a glyph before it).
GameObject* pillButton(GameObject* parent, const std::string& name, const std::string& label, unsigned fill, vec2 pos,
                       vec2 size, std::function<void()> onClick, bool hasIcon = false, UiIcon icon = UiIcon::Play) {
  GameObject* o = placeChild(parent, name, vec2(0.5f), vec2(0.5f), size, pos);
  addImage(o, pillSprite(96), color(fill), true);
  // Pressed: the primary orange darkens to its pressed shade; others dim alike.
  const UiColor p = uiColor(ui_look::kPrimaryPressed), n = uiColor(ui_look::kPrimary);
  makeButton(o, std::move(onClick), vec4(p.r / n.r, p.g / n.g, p.b / n.b, 1.0f));
  GameObject* text = stretchChild(o, "Label");
  addText(text, label, 36.0f, vec4(1));
  if (hasIcon) {
    const float w = eng::defaultFont() ? eng::defaultFont()->measure(label, 36.0f) : 80.0f;
    glyph(o, "Icon", iconSprite(icon, 96), 44.0f, vec4(1), vec2(-w * 0.5f - 34.0f, 0));
    rectOf(text)->at(vec2(22.0f, 0));
  }
  return o;
}

// A dim, full-screen backdrop that takes the touches meant for what lies under a dialog.
void backdrop(GameObject* panel) {
  GameObject* o = stretchChild(panel, "Backdrop");
  addImage(o, nullptr, vec4(0.06f, 0.07f, 0.16f, 0.5f));
  panel->addComponent<eng::PointerCapture>();  // and every stroke begun on the dialog
}

// A white card with a soft shadow, centred in `panel`.
GameObject* card(GameObject* panel, const std::string& name, vec2 size, vec2 pos) {
  GameObject* holder = placeChild(panel, name, vec2(0.5f), vec2(0.5f), size, pos);
  shadowUnder(holder, "Shadow", vec2(0.5f), vec2(0.5f), size, vec2(0), 24);
  GameObject* face = stretchChild(holder, "Face");
  addImage(face, roundedPanelSprite(24), vec4(1, 1, 1, ui_look::kPanelOpacity), true);
  return holder;
}

GameObject* cardText(GameObject* cardObj, const std::string& name, const std::string& s, float size, unsigned rgba,
                     float y, float width) {
  GameObject* o = placeChild(cardObj, name, vec2(0.5f, 1.0f), vec2(0.5f), vec2(width, size * 1.5f), vec2(0, y));
  addText(o, s, size, color(rgba));
  return o;
}

// ---------------------------------------------------------------- world

struct ModeLayout {
  int columns = 20, rows = 18;
  vec2 begin{0, 9};  // column, row
};

ModeLayout layoutOfMode(int mode) {
  ModeLayout l;
  if (auto level = Level::initLevel(mode, 1)) {
    level->init();
    l.columns = level->WIDTH;
    l.rows = level->HEIGHT;
    l.begin = level->POS_BEGIN;
  }
  return l;
}

// The cell centre as the maze lays it out (the maze object stands at the origin).
vec3 cellCentre(const ModeLayout& l, float column, float row) {
  return vec3(column - l.columns * 0.5f + 0.5f, 0.0f, -row - l.rows * 0.5f + 0.5f);
}

void makeLight() {
  GameObject* o = GameObject::create("Directional Light");
  o->addComponent<eng::Light>();
  // From the upper left, in front of the viewer: the walls' west and south faces catch it.
  o->transform().setEulerAngles(vec3(52.0f, 38.0f, 0.0f));
}

GameObject* makeView(const std::string& name, const ViewPose& pose) {
  GameObject* o = GameObject::create(name);
  auto* cam = o->addComponent<eng::Camera>();
  cam->fieldOfView = pose.fieldOfView;
  o->transform().localPosition = pose.position;
  o->transform().setEulerAngles(pose.euler);
  o->setActive(false);  // seen only through the player's camera
  return o;
}

// The accent colours of the three stages: Easy green, Normal blue, Hard red.
const unsigned kStageTop[3] = {0x4CC27EFF, 0x6F8BFFFF, 0xF06A6AFF};
const unsigned kStageSide[3] = {0x2F9A5CFF, 0x3D59D9FF, 0xC4484DFF};

vec4 rgbaOf(unsigned v) { return color(v); }

// A ramp along +x from (x0, y0) down to (x1, y1), `width` wide, standing on `bottom`.
void addRamp(eng::Mesh& m, float x0, float y0, float x1, float y1, float z, float width, float bottom, vec4 top, vec4 side) {
  auto quad = [&](vec3 a, vec3 b, vec3 c, vec3 d, vec3 n, vec4 col) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const vec3& p : {a, b, c, d}) {
      eng::Vertex v;
      v.position = p;
      v.normal = n;
      v.uv = vec2(p.x, p.z);
      v.color = col;
      m.vertices.push_back(v);
    }
    const bool ccw = glm::dot(glm::cross(b - a, c - a), n) >= 0.0f;
    if (ccw)
      m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
      m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  };
  const float h = width * 0.5f;
  const vec3 slopeN = glm::normalize(vec3(y0 - y1, x1 - x0, 0.0f));
  quad(vec3(x0, y0, z - h), vec3(x1, y1, z - h), vec3(x1, y1, z + h), vec3(x0, y0, z + h), slopeN, top);
  quad(vec3(x0, bottom, z + h), vec3(x1, bottom, z + h), vec3(x1, y1, z + h), vec3(x0, y0, z + h), vec3(0, 0, 1), side);
  quad(vec3(x0, bottom, z - h), vec3(x1, bottom, z - h), vec3(x1, y1, z - h), vec3(x0, y0, z - h), vec3(0, 0, -1), side);
}

// The stage of a mode: a raised platform west of the maze with a ramp down into the start
// cell, and the dark base the maze stands on. The player begins at the platform's east
// edge, just past the start marker, so its straight walk-in runs down the ramp.
Platform* makeStageTemplate(int mode, const ModeLayout& l) {
  GameObject* root = GameObject::createTemplate(std::string("Stage ") + kModeNames[mode]);
  auto* platform = root->addComponent<Platform>();

  const vec3 startCell = cellCentre(l, l.begin.x, l.begin.y);
  const float markerX = startCell.x - 2.5f;  // the maze puts the start marker there
  const float top = 0.9f;
  const vec3 begin(markerX + 0.45f, top, startCell.z);

  auto mesh = std::make_shared<eng::Mesh>();
  const vec4 topC = rgbaOf(kStageTop[mode]), sideC = rgbaOf(kStageSide[mode]);
  const float west = markerX - 1.7f, east = begin.x;
  mesh->addBox(vec3((west + east) * 0.5f, (top - 0.6f) * 0.5f, startCell.z), vec3(east - west, top + 0.6f, 2.6f), sideC, &topC);
  addRamp(*mesh, east, top, startCell.x, 0.0f, startCell.z, 0.8f, -0.6f, topC, sideC);
  // The maze's base, a little wider than the maze.
  const float W = static_cast<float>(l.columns), H = static_cast<float>(l.rows);
  const vec4 baseTop = color(0x3A3F7AFF), baseSide = color(0x2A2E5CFF);
  const float margin = 0.35f, floorBottom = -maze_look::kFloorThickness - 0.005f;
  mesh->addBox(vec3(0.0f, (floorBottom - 0.6f) * 0.5f, -H + 1.0f), vec3(W + 2 * margin, 0.6f + floorBottom, H + 2 * margin),
               baseSide, &baseTop);

  GameObject* body = root->createChild("Stage Body");
  auto* r = body->addComponent<eng::MeshRenderer>();
  r->mesh = mesh;
  r->material = std::make_shared<eng::Material>();
  r->material->name = std::string("Stage ") + kModeNames[mode];

  GameObject* playerBegin = root->createChild("posPlayerBegin");
  playerBegin->transform().localPosition = begin;
  GameObject* camBegin = root->createChild("posCameraBegin");
  camBegin->transform().localPosition = begin + vec3(-2.2f, 1.7f, -2.6f);
  GameObject* camEnd = root->createChild("posCameraEnd");
  camEnd->transform().localPosition = vec3(0.0f, 0.0f, -H + 1.0f);
  platform->posPlayerBegin = eng::Ref<GameObject>(playerBegin);
  platform->posCameraBegin = eng::Ref<GameObject>(camBegin);
  platform->posCameraEnd = eng::Ref<GameObject>(camEnd);
  return platform;
}

// ---------------------------------------------------------------- player template

GameObject* part(GameObject* parent, const std::string& name, std::shared_ptr<eng::Mesh> mesh, vec3 at,
                 std::shared_ptr<eng::Material> mat = characterMaterial()) {
  GameObject* o = parent->createChild(name);
  o->transform().localPosition = at;
  auto* r = o->addComponent<eng::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(mat);
  return o;
}

Player* makePlayerTemplate() {
  using namespace character_look;
  GameObject* root = GameObject::createTemplate("Player");
  auto* player = root->addComponent<Player>();

  GameObject* model = root->createChild("HandleCharacter");
  model->transform().localScale = vec3(kModelScale);
  auto* anim = model->addComponent<Animator>();
  part(model, "Shadow", characterShadowMesh(), vec3(0), characterShadowMaterial());
  GameObject* body = part(model, "Body", characterBodyMesh(), vec3(0, kHipHeight, 0));
  GameObject* armL = part(body, "ArmLeft", characterArmMesh(), vec3(-kShoulderX, kShoulderY, 0));
  GameObject* armR = part(body, "ArmRight", characterArmMesh(), vec3(kShoulderX, kShoulderY, 0));
  GameObject* legL = part(model, "LegLeft", characterLegMesh(), vec3(-kHipX, kHipHeight, 0));
  GameObject* legR = part(model, "LegRight", characterLegMesh(), vec3(kHipX, kHipHeight, 0));
  anim->body = eng::Ref<GameObject>(body);
  anim->armLeft = eng::Ref<GameObject>(armL);
  anim->armRight = eng::Ref<GameObject>(armR);
  anim->legLeft = eng::Ref<GameObject>(legL);
  anim->legRight = eng::Ref<GameObject>(legR);
  buildPlayerLocator(root);

  // Held in front of and beside the character, looking at it; the start sequence flies
  // it to the start view.
  GameObject* cam = root->createChild("playerCamera");
  const vec3 eye(-2.4f, 2.3f, -3.0f), look(0.0f, 0.35f, 0.0f);
  const vec3 d = look - eye;
  cam->transform().localPosition = eye;
  cam->transform().localRotation = eng::quatFromEuler(
      vec3(glm::degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z))), glm::degrees(std::atan2(d.x, d.z)), 0.0f));
  auto* camera = cam->addComponent<eng::Camera>();
  camera->fieldOfView = 55.0f;
  cam->addComponent<PinchZoom>();

  player->playerCamera = eng::Ref<GameObject>(cam);
  player->HandleCharacter = eng::Ref<GameObject>(model);
  player->anim = eng::Ref<Animator>(anim);
  return player;
}

// ---------------------------------------------------------------- UI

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

void buildPlayPanel(GameManager* gm, GameObject* panel) {
  const float m = 32.0f, gap = 20.0f, size = 112.0f;
  roundButton(panel, "ButtonPause", UiIcon::Pause, vec2(0, 1), vec2(0, 1), vec2(m, -m), ButtonControl::ButtonPause);
  roundButton(panel, "ButtonGuide", UiIcon::Guide, vec2(0, 1), vec2(0, 1), vec2(m + size + gap, -m), ButtonControl::ButtonGuide);
  roundButton(panel, "ButtonCameraPress", UiIcon::Camera, vec2(1, 1), vec2(1, 1), vec2(-m, -m), ButtonControl::ButtonCameraPress);
  GameObject* hint = roundButton(panel, "ButtonShowHintList", UiIcon::Hint, vec2(1, 1), vec2(1, 1),
                                 vec2(-m - size - gap, -m), ButtonControl::ButtonShowHintList);

  // The count badge on the hint button's upper right, the plus icon on its lower right.
  GameObject* badge = placeChild(hint, "HintBadge", vec2(1, 1), vec2(0.5f), vec2(50), vec2(-10, -10));
  addImage(badge, discSprite(64), color(ui_look::kPrimary))->raycastTarget = false;
  GameObject* count = stretchChild(badge, "hintText");
  eng::UIText* hintText = addText(count, "3", 28.0f, vec4(1));
  GameObject* plus = placeChild(hint, "plusIcon", vec2(1, 0), vec2(0.5f), vec2(50), vec2(-10, 10));
  addImage(plus, plusIconSprite(64), vec4(1))->raycastTarget = false;
  plus->setActive(false);

  // Mode and level, and under it the attempt's time and slides, between the button rows.
  GameObject* label = placeChild(panel, "LevelLabel", vec2(0.5f, 1), vec2(0.5f, 1), vec2(168, 64), vec2(0, -m - 4));
  addImage(label, pillSprite(64), vec4(0.06f, 0.07f, 0.16f, 0.45f), true)->raycastTarget = false;
  GameObject* labelText = stretchChild(label, "Text");
  rectOf(labelText)->size(vec2(-24, 0));
  auto* lt = addText(labelText, "", 30.0f, vec4(1));
  labelText->addComponent<FitText>()->maxFontSize = 30.0f;
  label->addComponent<LevelLabel>()->label = eng::Ref<eng::UIText>(lt);
  GameObject* readout = placeChild(panel, "AttemptReadout", vec2(0.5f, 1), vec2(0.5f, 1), vec2(168, 40), vec2(0, -m - 72));
  addImage(readout, pillSprite(40), vec4(0.06f, 0.07f, 0.16f, 0.45f), true)->raycastTarget = false;
  GameObject* readoutText = stretchChild(readout, "Text");
  rectOf(readoutText)->size(vec2(-20, 0));
  readoutText->addComponent<FitText>()->maxFontSize = 24.0f;
  readout->addComponent<AttemptReadout>()->text = eng::Ref<eng::UIText>(addText(readoutText, "0:00", 24.0f, vec4(1)));

  gm->hintButton = eng::Ref<GameObject>(hint);
  gm->hintText = eng::Ref<eng::UIText>(hintText);
  gm->plusIcon = eng::Ref<GameObject>(plus);
}

// Under the top row of buttons, above the maze, so it hides neither the maze nor the
// joystick.
GameObject* buildGuide(GameObject* panel) {
  const vec2 size(600, 244);
  GameObject* c = card(panel, "GuideCard", size, vec2(0));
  rectOf(c)->anchorPoint(vec2(0.5f, 1.0f)).at(vec2(0, -32 - 112 - 24 - size.y * 0.5f));
  cardText(c, "Title", "How to play", 36.0f, ui_look::kText, -40, 560);
  cardText(c, "Line1", "Swipe or hold the joystick to slide", 26.0f, ui_look::kTextSecondary, -94, 560);
  cardText(c, "Line2", "to the next turn of the corridor", 26.0f, ui_look::kTextSecondary, -130, 560);
  GameObject* keys = cardText(c, "Line3", "", 26.0f, ui_look::kTextSecondary, -166, 560);
  auto* line3 = keys->addComponent<GuideText>();
  line3->line = eng::Ref<eng::UIText>(keys->getComponent<eng::UIText>());
  line3->touchText = "Pinch with two fingers to zoom";
  line3->keyboardText = "Keys: W A S D or arrows, Q E turn";
  line3->refresh();
  cardText(c, "Line4", "Reach the golden arch!", 28.0f, ui_look::kPrimaryPressed, -208, 560);
  // Nothing here takes touches: the buttons, the joystick and the swipes stay live.
  std::function<void(GameObject*)> quiet = [&](GameObject* o) {
    if (auto* img = o->getComponent<eng::UIImage>()) img->raycastTarget = false;
    for (eng::Transform* t : o->transform().children()) quiet(t->gameObject());
  };
  quiet(c);
  return c;
}

GameObject* buildVideoPanel(GameManager* gm, GameObject* panel) {
  backdrop(panel);
  GameObject* c = card(panel, "VideoCard", vec2(640, 470), vec2(0, 40));
  GameObject* icon = placeChild(c, "Icon", vec2(0.5f, 1), vec2(0.5f), vec2(120), vec2(0, -92));
  addImage(icon, discSprite(128), color(ui_look::kPrimary))->raycastTarget = false;
  glyph(icon, "Glyph", iconSprite(UiIcon::Hint, 96), 72, vec4(1));
  GameObject* text = placeChild(c, "videoText", vec2(0.5f, 1), vec2(0.5f), vec2(580, 110), vec2(0, -228));
  eng::UIText* t = addText(text, "", 28.0f, color(ui_look::kText));
  text->addComponent<FitText>()->maxFontSize = 28.0f;

  GameObject* no = pillButton(c, "ButtonVideoCancel", "No thanks", ui_look::kSecondary, vec2(-150, -160), vec2(270, 96),
                              ButtonControl::ButtonVideoCancel);
  GameObject* ok = pillButton(c, "ButtonVideoOk", "Watch", ui_look::kPrimary, vec2(150, -160), vec2(270, 96),
                              ButtonControl::ButtonVideoOk, true, UiIcon::Play);
  // When no video can be offered both are hidden; this one closes the panel then.
  GameObject* close = pillButton(c, "ButtonVideoCancel", "Close", ui_look::kSecondary, vec2(0, -160), vec2(300, 96),
                                 ButtonControl::ButtonVideoCancel, true, UiIcon::Close);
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
  GameObject* c = card(panel, "WinCard", vec2(600, 800), vec2(0, 30));
  GameObject* number = cardText(c, "textGameOver", "1", 56.0f, ui_look::kText, -70, 560);
  number->setActive(false);  // the title below shows it
  GameObject* title = cardText(c, "Title", "Level 1", 56.0f, ui_look::kText, -70, 560);
  auto* compose = title->addComponent<TitleFromText>();
  compose->prefix = "Level ";
  compose->source = eng::Ref<eng::UIText>(number->getComponent<eng::UIText>());

  GameObject* stars = placeChild(c, "starGameOver", vec2(0.5f, 1), vec2(0.5f), vec2(440, 200), vec2(0, -232));
  eng::UIImage* starImage = addImage(stars, starPictureSprite(3), vec4(1));
  starImage->raycastTarget = false;
  starImage->preserveAspect = true;
  cardText(c, "Subtitle", "Maze complete!", 32.0f, ui_look::kTextSecondary, -366, 560);

  auto* result = c->addComponent<WinResultView>();
  result->resultText = eng::Ref<eng::UIText>(
      cardText(c, "AttemptResult", "", 32.0f, ui_look::kText, -420, 560)->getComponent<eng::UIText>());
  result->parText = eng::Ref<eng::UIText>(
      cardText(c, "Par", "", 28.0f, ui_look::kTextSecondary, -468, 200)->getComponent<eng::UIText>());
  rectOf(result->parText->gameObject())->at(vec2(-150, -468));
  result->parMark = eng::Ref<GameObject>(glyph(c, "ParMatched", iconSprite(UiIcon::Check, 96), 40.0f, color(0x38D27AFF)));
  rectOf(result->parMark.get())->anchorPoint(vec2(0.5f, 1)).at(vec2(-52, -468));
  result->newBest = eng::Ref<GameObject>(cardText(c, "NewBest", "New best!", 30.0f, ui_look::kPrimaryPressed, -468, 240));
  rectOf(result->newBest.get())->at(vec2(130, -468));

  // Spaced and bottom-aligned like the pause card's buttons.
  pillButton(c, "ButtonNext", "Next", ui_look::kPrimary, vec2(0, -164), vec2(420, 104), ButtonControl::ButtonNext, true,
             UiIcon::Next);
  pillButton(c, "ButtonHome", "Home", ui_look::kSecondary, vec2(0, -288), vec2(420, 104), ButtonControl::ButtonHome, true,
             UiIcon::Home);

  gm->sprBigStart = {starPictureSprite(1), starPictureSprite(2), starPictureSprite(3)};
  gm->starGameOver = eng::Ref<eng::UIImage>(starImage);
  gm->textGameOver = eng::Ref<eng::UIText>(number->getComponent<eng::UIText>());
  return c;
}

GameObject* buildPausePanel(GameObject* panel) {
  backdrop(panel);
  GameObject* c = card(panel, "PauseCard", vec2(600, 724), vec2(0, 30));
  cardText(c, "Title", "Paused", 56.0f, ui_look::kText, -80, 560);
  pillButton(c, "ButtonReSume", "Resume", ui_look::kPrimary, vec2(0, 122), vec2(420, 104), ButtonControl::ButtonReSume, true,
             UiIcon::Play);
  pillButton(c, "ButtonSettings", "Settings", ui_look::kSecondary, vec2(0, -2), vec2(420, 104),
             SettingsPanel::ButtonSettings);
  pillButton(c, "ButtonRestart", "Restart", ui_look::kSecondary, vec2(0, -126), vec2(420, 104), ButtonControl::ButtonRestart,
             true, UiIcon::Restart);
  pillButton(c, "ButtonHome", "Home", ui_look::kSecondary, vec2(0, -250), vec2(420, 104), ButtonControl::ButtonHome, true,
             UiIcon::Home);
  return c;
}

JoystickLayout joystickLayout() {
  JoystickLayout l;
  eng::Config& cfg = eng::config();
  if (cfg.has("controls.joystick_side")) {
    const std::string side = cfg.getString("controls.joystick_side");
    if (!parseJoystickSide(side, l.side)) eng::logError("controls.joystick_side: \"" + side + "\" is not left or right");
  }
  l.side = PlayerSettings::joystickSide();
  return l;
}

bool joystickReadoutShown() {
  eng::Config& cfg = eng::config();
  return cfg.has("debug.joystick_readout") && cfg.getBool("debug.joystick_readout");
}

Panels buildCanvas(GameManager* gm) {
  GameObject* canvasObj = GameObject::create("Canvas");
  canvasObj->addComponent<eng::Canvas>();

  Panels p;
  p.ui = stretchChild(canvasObj, "panelUI");
  p.guide = stretchChild(canvasObj, "panelGuide");
  p.video = stretchChild(canvasObj, "panelVideoAds");
  p.win = stretchChild(canvasObj, "panelWIN");
  p.pause = stretchChild(canvasObj, "panelPAUSE");

  const JoystickLayout layout = joystickLayout();
  TJoyStick* stick = buildJoystick(p.ui, layout);
  JoyStick_sample* sample = buildJoystickSample(p.ui, layout, joystickReadoutShown());
  auto* placement = canvasObj->addComponent<JoystickPlacement>();
  placement->joystick = eng::Ref<TJoyStick>(stick);
  if (sample) placement->sample = eng::Ref<GameObject>(sample->gameObject());
  buildPlayPanel(gm, p.ui);
  GameObject* undo = placeChild(p.ui, "UndoCorner", vec2(1, 0), vec2(1, 0), vec2(112), vec2(-32, 32));
  roundButton(undo, "ButtonUndo", UiIcon::Undo, vec2(0.5f), vec2(0.5f), vec2(0), ButtonControl::ButtonUndo);
  if (stick) {
    auto* corner = undo->addComponent<OppositeCorner>();
    corner->joystick = eng::Ref<GameObject>(stick->gameObject());
    corner->place();
  }
  p.guideCard = buildGuide(p.guide);
  p.videoCard = buildVideoPanel(gm, p.video);
  p.winCard = buildWinPanel(gm, p.win);
  p.pauseCard = buildPausePanel(p.pause);
  p.video->setActive(false);
  p.guide->setActive(false);  // the play panel brings it when the guide flag is on
  auto* cover = canvasObj->addComponent<GuideCover>();
  cover->guide = eng::Ref<eng::UIGroup>(p.guide->addComponent<eng::UIGroup>());
  cover->covers = {eng::Ref<GameObject>(p.video), eng::Ref<GameObject>(p.win), eng::Ref<GameObject>(p.pause)};

  auto* fader = canvasObj->addComponent<PanelFader>();
  fader->entries = {{eng::Ref<GameObject>(p.ui), {}},
                    {eng::Ref<GameObject>(p.guide), eng::Ref<GameObject>(p.guideCard)},
                    {eng::Ref<GameObject>(p.video), eng::Ref<GameObject>(p.videoCard)},
                    {eng::Ref<GameObject>(p.win), eng::Ref<GameObject>(p.winCard)},
                    {eng::Ref<GameObject>(p.pause), eng::Ref<GameObject>(p.pauseCard)}};

  buildSettingsPanel(canvasObj);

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
  installBundledFont();
  makeLight();

  // Views first: the play controller asks the camera manager for the level's materials
  // in its own start step.
  GameObject* camerasObj = GameObject::create("CameraManager");
  auto* cameras = camerasObj->addComponent<CameraManager>();
  const glm::ivec2 screen = eng::services().screenSize();
  const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 9.0f / 16.0f;
  // Upright, the maze sits in the band between the top buttons and the joystick.
  ViewFraming top = topViewFraming(), start = startViewFraming();
  if (aspect < 1.0f) {
    const eng::Canvas reference;
    const float scale = std::min(screen.x / reference.referenceResolution.x, screen.y / reference.referenceResolution.y);
    const float buttonsBottom = static_cast<float>(screen.y) - (32.0f + 112.0f + 16.0f) * scale;
    const float stickTop = joystickTopPixels(JoystickLayout{}, scale, vec2(screen) / scale);
    top = framedInBand(top, stickTop, buttonsBottom, static_cast<float>(screen.y));
    start = framedInBand(start, stickTop, buttonsBottom, static_cast<float>(screen.y));
  }
  ModeLayout layouts[3];
  for (int mode = 0; mode < 3; ++mode) {
    layouts[mode] = layoutOfMode(mode);
    const ViewBox box = mazeViewBox(layouts[mode].columns, layouts[mode].rows);
    const std::string name = kModeNames[mode];
    cameras->camera1Array.push_back(eng::Ref<GameObject>(makeView("Camera1 " + name, fitView(box, aspect, top))));
    cameras->camera2Array.push_back(eng::Ref<GameObject>(makeView("Camera2 " + name, fitView(box, aspect, start))));
  }

  Maze* mazeProto = createMazeTemplates();
  for (const auto& m : floorMaterials()) cameras->materialsFloor.push_back(m);
  for (const auto& m : wallMaterials()) cameras->materialsWall.push_back(m);
  cameras->materialFloorHighContrast = highContrastFloorMaterial();
  cameras->materialWallHighContrast = highContrastWallMaterial();
  cameras->materialsMarker = {startMarkerMaterial(), endMarkerMaterial()};
  camerasObj->addComponent<LookSettings>();
  if (mazeProto && mazeProto->wallProto)
    cameras->rendWall = eng::Ref<eng::MeshRenderer>(mazeProto->wallProto->gameObject()->getComponent<eng::MeshRenderer>());
  if (mazeProto && mazeProto->cellProto)
    cameras->rendFloor = eng::Ref<eng::MeshRenderer>(mazeProto->cellProto->gameObject()->getComponent<eng::MeshRenderer>());

  GameObject* controller = GameObject::create("GameManager");
  auto* gm = controller->addComponent<GameManager>();
  gm->mazeProto = eng::Ref<Maze>(mazeProto);
  gm->playerProto = eng::Ref<Player>(makePlayerTemplate());
  for (int mode = 0; mode < 3; ++mode) gm->platformProtos.push_back(eng::Ref<Platform>(makeStageTemplate(mode, layouts[mode])));

  auto* swipes = GameObject::create("SwipeControls")->addComponent<SwipeControls>();
  swipes->swipeThreshold = SwipeControls::thresholdForScreen(eng::services().dpi());

  makeSoundEngine();
  buildCanvas(gm);

  // A rewarded video's hints reach the hint button of whichever controller is live.
  RewardedAds::onHintsChanged = [](int count) {
    if (GameManager::instance) GameManager::instance->setHint(count);
  };
}

// ---------------------------------------------------------------- state

nlohmann::json playPanelsState() {
  GameManager* gm = GameManager::instance;
  if (!gm) return nullptr;
  auto shown = [](const eng::Ref<GameObject>& o) { return o && o->activeSelf(); };
  return {{"ui", shown(gm->panelUI)},
          {"win", shown(gm->panelWIN)},
          {"pause", shown(gm->panelPAUSE)},
          {"guide", shown(gm->panelGuide)},
          {"video", shown(gm->panelVideoAds)}};
}

nlohmann::json playerState() {
  Player* p = Player::instance;
  if (!p) return nullptr;
  nlohmann::json cell = nullptr;
  if (MazeCell* c = p->currentCell.get()) cell = {c->coordinates.x, c->coordinates.z};
  const Animator* a = p->anim.get();
  return {{"cell", cell},
          {"canMove", p->isCanmove},
          {"heading", directionName(p->currentDirection)},
          {"running", a ? a->GetBool("IsRun") : false}};
}

nlohmann::json cameraState() {
  CameraManager* cm = CameraManager::instance;
  if (!cm) return nullptr;
  nlohmann::json fov = nullptr;
  if (GameObject* viewer = cm->camera3.get())
    if (auto* cam = viewer->getComponent<eng::Camera>()) fov = std::round(static_cast<double>(cam->fieldOfView) * 100.0) / 100.0;
  return {{"index", cm->indexCamera}, {"fov", fov}};
}

nlohmann::json hintMarkersState() {
  Maze* maze = Maze::instance;
  HintList* hints = maze ? maze->hintListInstance.get() : nullptr;
  return hints != nullptr && hints->gameObject()->activeSelf();
}

nlohmann::json liveCountsState() {
  int maze = 0, player = 0, stage = 0, start = 0, end = 0, hintList = 0, camera = 0;
  for (const auto& o : eng::world().objects()) {
    if (o->isDestroyed()) continue;
    if (o->getComponent<Maze>()) ++maze;
    if (o->getComponent<Player>()) ++player;
    if (o->getComponent<Platform>()) ++stage;
    if (o->getComponent<HintList>()) ++hintList;
    if (o->getComponent<PinchZoom>()) ++camera;
    // Both markers come from one template; the start one stands west of the maze.
    if (o->getComponent<Target>()) ++(o->transform().position().x < 0.0f ? start : end);
  }
  return {{"maze", maze}, {"player", player}, {"stage", stage}, {"startMarker", start},
          {"endMarker", end}, {"hintList", hintList}, {"playerCamera", camera}};
}
