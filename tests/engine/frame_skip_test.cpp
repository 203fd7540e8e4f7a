// Frames that would look like the last one drawn are not drawn again; any visible change
// is, whatever made it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "assets/bundled_font.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

using namespace corridors;

namespace {

using namespace eng;

class CountingScreen : public Renderer {
 public:
  int drawn = 0;
  void render(const RenderFrame&) override { ++drawn; }
  bool readPixels(Image&) override { return false; }
  RenderStats stats() const override { return {}; }
  void setBatching(bool) override {}
  bool keepsLastFrame() const override { return true; }
};

class FrameSkip : public ::testing::Test {
 public:
  void SetUp() override {
    Engine::reset();
    setDefaultFont(bundledFont());
    Engine::get().setRenderer(&screen);
    GameObject* cam = GameObject::create("Camera");
    camera = cam->addComponent<Camera>();
    cam->transform().localPosition = {0, 5, -5};
    box = GameObject::create("Box");
    auto* mr = box->addComponent<MeshRenderer>();
    mr->mesh = std::make_shared<Mesh>();
    mr->mesh->addBox({0, 0, 0}, {1, 1, 1});
    mr->material = std::make_shared<Material>();
    mr->material->texture = Texture::solid(0xFFFFFFFF);
    renderer = mr;
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>()->stretch();
    GameObject* label = canvas->createChild("Label");
    label->addComponent<RectTransform>()->size({300, 60});
    text = label->addComponent<UIText>();
    text->text = "Hello";
    image = label->addComponent<UIImage>();
  }
  void TearDown() override {
    Engine::get().setRenderer(nullptr);
    Engine::reset();
  }
  int drawsOfStep() {
    const int before = screen.drawn;
    Engine::get().step(1 / 60.0f);
    EXPECT_EQ(Engine::get().drewFrame(), screen.drawn > before);
    return screen.drawn - before;
  }
  CountingScreen screen;
  Camera* camera = nullptr;
  GameObject* box = nullptr;
  MeshRenderer* renderer = nullptr;
  UIText* text = nullptr;
  UIImage* image = nullptr;
};

TEST_F(FrameSkip, AStillSceneIsDrawnOnceAndEveryVisibleChangeAgain) {
  EXPECT_EQ(drawsOfStep(), 1);
  EXPECT_EQ(drawsOfStep(), 0);
  EXPECT_EQ(drawsOfStep(), 0);
  const struct {
    const char* what;
    std::function<void(FrameSkip&)> change;
  } changes[] = {
      {"a field written directly", [](FrameSkip& f) { f.box->transform().localPosition.x += 0.5f; }},
      {"a material's colour in place", [](FrameSkip& f) { f.renderer->material->color.r = 0.5f; }},
      {"a texture touched", [](FrameSkip& f) { f.renderer->material->texture->touch(); }},
      {"a mesh touched", [](FrameSkip& f) { f.renderer->mesh->touch(); }},
      {"an object hidden", [](FrameSkip& f) { f.box->setActive(false); }},
      {"and shown again", [](FrameSkip& f) { f.box->setActive(true); }},
      {"a camera's field of view", [](FrameSkip& f) { f.camera->fieldOfView = 50; }},
      {"a text", [](FrameSkip& f) { f.text->text = "Hello again"; }},
      {"an image's colour", [](FrameSkip& f) { f.image->color.a = 0.5f; }},
      {"a tween's step",
       [](FrameSkip& f) {
         tweens().moveTo(f.box, {3, 0, 0}, 1.0f);
       }},
      {"a redraw asked for", [](FrameSkip&) { Engine::get().requestRedraw(); }},
  };
  for (const auto& c : changes) {
    c.change(*this);
    EXPECT_EQ(drawsOfStep(), 1) << c.what;
  }
  // The tween runs on: every one of its frames is drawn, then the scene is still again.
  int drawn = 0;
  for (int i = 0; i < 120; ++i) drawn += drawsOfStep();
  EXPECT_GT(drawn, 30);
  EXPECT_EQ(drawsOfStep(), 0);
  EXPECT_EQ(Engine::get().framesDrawn(), screen.drawn);
}

TEST_F(FrameSkip, ARendererThatRecordsGetsEveryFrame) {
  struct Recorder : CountingScreen {
    bool keepsLastFrame() const override { return false; }
  } recorder;
  Engine::get().setRenderer(&recorder);
  for (int i = 0; i < 3; ++i) Engine::get().step(1 / 60.0f);
  EXPECT_EQ(recorder.drawn, 3);
  Engine::get().setRenderer(&screen);
}

}  // namespace
