// The GL ES renderer in a real window: a lit scene with UI, batching, caches, blending.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include "assets/bundled_font.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "gl_window.h"

using namespace corridors;

// Mesa and libdbus keep allocations to process exit; leak reports there are noise.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace eng;
using render_test::GlWindow;

glm::vec4 hex(std::uint32_t rgb, float a = 1) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

int luminance(glm::ivec4 p) { return (p.r * 3 + p.g * 6 + p.b) / 10; }

// Grey cobbles: a little value noise per cell so the floor reads as a surface.
std::shared_ptr<Texture> cobbles() {
  auto t = Texture::make(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      int cx = x / 16, cy = y / 16;
      unsigned h = static_cast<unsigned>(cx * 73856093 ^ cy * 19349663) % 40;
      bool mortar = x % 16 == 0 || y % 16 == 0;
      auto v = static_cast<std::uint8_t>(mortar ? 150 : 200 + h);
      t->set(x, y, v, v, static_cast<std::uint8_t>(v - 6));
    }
  return t;
}

// A white rounded rectangle with a soft edge, sliced so the corners keep their radius.
std::shared_ptr<Sprite> roundedPanel() {
  const int n = 64, r = 24;
  auto t = Texture::make(n, n);
  t->mipmaps = false;
  t->repeat = false;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = std::max(0.0f, std::max(r - (x + 0.5f), (x + 0.5f) - (n - r)));
      float dy = std::max(0.0f, std::max(r - (y + 0.5f), (y + 0.5f) - (n - r)));
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      t->set(x, y, 255, 255, 255, static_cast<std::uint8_t>(a * 255));
    }
  return Sprite::whole(t, static_cast<float>(r + 2));
}

class GlesRendering : public GlWindow {
 protected:
  void SetUp() override {
    samples = 4;  // the multisampled path: resolve, copy to the window, read back
    GlWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(renderer->samples(), 4);
    Engine::reset();
    Engine::get().setServices(platform.makeServices("", true));
    Engine::get().setRenderer(renderer);
    setDefaultFont(bundledFont());
  }
  void TearDown() override {
    if (Engine::alive()) Engine::get().setRenderer(nullptr);
    Engine::reset();
    GlWindow::TearDown();
  }

  GameObject* camera = nullptr;

  // A little maze from the start view: 3/4 from the south, 55 degrees down.
  void buildMaze() {
    camera = GameObject::create("Camera");
    camera->addComponent<Camera>()->fieldOfView = 50;
    glm::quat pitch = glm::angleAxis(glm::radians(55.0f), glm::vec3(1, 0, 0));
    camera->transform().setRotation(pitch);
    camera->transform().setPosition(glm::vec3(0, 0.4f, 0) - (pitch * glm::vec3(0, 0, 1)) * 8.2f);

    GameObject* light = GameObject::create("Light");
    light->addComponent<Light>();
    light->transform().setRotation(glm::rotation(glm::vec3(0, 0, 1), glm::normalize(glm::vec3(0.5f, -0.8f, 0.4f))));

    auto floorMesh = std::make_shared<Mesh>();
    floorMesh->addQuadXZ({0, 0, 0}, {5, 5}, glm::vec4(1), 1.0f);
    auto floorMat = std::make_shared<Material>();
    floorMat->texture = cobbles();
    floorMat->color = hex(0xD8D4CC);
    GameObject* floor = GameObject::create("Floor");
    auto* fr = floor->addComponent<MeshRenderer>();
    fr->mesh = floorMesh;
    fr->material = floorMat;

    // One unit box shared by every wall (so they batch), a lighter top.
    auto wallMesh = std::make_shared<Mesh>();
    const glm::vec4 top(1), side(0.82f, 0.82f, 0.82f, 1);
    wallMesh->addBox({0, 0.5f, 0}, {1, 1, 1}, side, &top);
    auto wallMat = std::make_shared<Material>();
    wallMat->color = hex(0xB8AEA0);
    const char* rows[] = {"+-+-+-+-+-+", "|   |     |", "+ +-+ +-+ +", "| |   |   |", "+ + +-+ +-+", "|   |     |",
                          "+-+ + +-+ +", "|   |   | |", "+ +-+-+ + +", "|         |", "+-+-+-+-+-+"};
    for (int r = 0; r < 11; ++r)
      for (int c = 0; c < 11; ++c) {
        char ch = rows[r][c];
        if (ch == ' ') continue;
        glm::vec3 pos(-2.5f + c * 0.5f, 0, 2.5f - r * 0.5f);
        glm::vec3 scale(0.12f, 0.45f, 0.12f);
        if (ch == '-') scale.x = 0.62f;
        if (ch == '|') scale.z = 0.62f;
        GameObject* w = GameObject::create("Wall");
        w->transform().localPosition = pos;
        w->transform().localScale = scale;
        auto* mr = w->addComponent<MeshRenderer>();
        mr->mesh = wallMesh;
        mr->material = wallMat;
      }

    auto add = [](const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, glm::vec3 at) {
      GameObject* o = GameObject::create(name);
      o->transform().localPosition = at;
      auto* mr = o->addComponent<MeshRenderer>();
      mr->mesh = std::move(mesh);
      mr->material = std::move(mat);
      return o;
    };
    auto body = std::make_shared<Mesh>();
    body->addCylinder({0, 0, 0}, 0.12f, 0.3f, 20, glm::vec4(1));
    body->addSphere({0, 0.42f, 0}, 0.11f, 12, 20, glm::vec4(1));
    auto orange = std::make_shared<Material>();
    orange->color = hex(0xFF8A3D);
    add("Player", body, orange, {-2.0f, 0, -2.0f});
    auto disc = std::make_shared<Mesh>();
    disc->addCylinder({0, 0, 0}, 0.18f, 0.03f, 24, glm::vec4(1));
    auto green = std::make_shared<Material>();
    green->color = hex(0x38D27A);
    add("Start", disc, green, {-1.5f, 0, -2.0f});
    auto gold = std::make_shared<Material>();
    gold->color = hex(0xFFC933);
    gold->emissive = glm::vec3(0.15f, 0.1f, 0.0f);
    add("End", disc, gold, {2.0f, 0, 2.0f});
    auto cyan = std::make_shared<Material>();
    cyan->color = hex(0x3DE0FF, 0.7f);
    cyan->unlit = true;
    cyan->transparent = true;
    add("Hint", disc, cyan, {-1.0f, 0.01f, -1.0f});
    add("Hint", disc, cyan, {-0.5f, 0.01f, -1.5f});
  }

  GameObject* panel = nullptr;
  GameObject* title = nullptr;
  GameObject* button = nullptr;

  void buildUi() {
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    panel = canvas->createChild("Panel");
    panel->addComponent<RectTransform>()->anchorPoint({0.5f, 1}).pivotAt({0.5f, 1}).size({656, 260}).at({0, -32});
    auto* img = panel->addComponent<UIImage>();
    img->sprite = roundedPanel();
    img->sliced = true;
    img->color = glm::vec4(1, 1, 1, 0.92f);
    title = panel->createChild("Title");
    title->addComponent<RectTransform>()->anchorPoint({0.5f, 1}).pivotAt({0.5f, 1}).size({600, 80}).at({0, -28});
    auto* t = title->addComponent<UIText>();
    t->text = "Corridors";
    t->fontSize = 56;
    GameObject* sub = panel->createChild("Subtitle");
    sub->addComponent<RectTransform>()->anchorPoint({0.5f, 1}).pivotAt({0.5f, 1}).size({600, 40}).at({0, -110});
    auto* st = sub->addComponent<UIText>();
    st->text = "Level 7 \xC2\xB7 Caf\xC3\xA9 \xC3\x80 la carte";
    st->color = hex(0x6B7085);
    button = panel->createChild("ButtonNext");
    button->addComponent<RectTransform>()->anchorPoint({0.5f, 0}).pivotAt({0.5f, 0}).size({280, 96}).at({0, 24});
    auto* bi = button->addComponent<UIImage>();
    bi->sprite = roundedPanel();
    bi->sliced = true;
    bi->color = hex(0xFF8A3D);
    button->addComponent<Button>();
    GameObject* label = button->createChild("Label");
    label->addComponent<RectTransform>()->stretch();
    auto* lt = label->addComponent<UIText>();
    lt->text = "Next";
    lt->fontSize = 36;
    lt->color = glm::vec4(1);
  }

  glm::ivec2 toScreen(glm::vec3 world) const {
    const Camera* cam = camera->getComponent<Camera>();
    glm::vec4 clip = cam->projectionMatrix(720.0f / 1280.0f) * cam->viewMatrix() * glm::vec4(world, 1);
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * 720), static_cast<int>((ndc.y * 0.5f + 0.5f) * 1280)};
  }
};

TEST_F(GlesRendering, DrawsALitMazeWithGradientPanelAndText) {
  buildMaze();
  buildUi();
  Engine::get().step(1 / 60.0f);
  Engine::get().step(1 / 60.0f);
  Image img = frame();
  ASSERT_EQ(img.width, 720);
  ASSERT_EQ(img.height, 1280);
  std::string error;
  std::string path = outputPath("render_check.png");
  EXPECT_TRUE(platform.savePng(path, error)) << error;
  RecordProperty("screenshot", path);

  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < img.rgba.size(); i += 4 * 97)
    colours.insert(img.rgba[i] << 16 | img.rgba[i + 1] << 8 | img.rgba[i + 2]);
  EXPECT_GT(colours.size(), 200u);

  // The sky gradient: #1E2140 at the top, #3A3F7A at the bottom (noise of half a step).
  auto near = [](glm::ivec4 p, glm::ivec3 want, int tol) {
    return std::abs(p.r - want.r) <= tol && std::abs(p.g - want.g) <= tol && std::abs(p.b - want.b) <= tol;
  };
  EXPECT_TRUE(near(pixel(img, 4, 1275), {0x1E, 0x21, 0x40}, 3));
  EXPECT_TRUE(near(pixel(img, 4, 4), {0x3A, 0x3F, 0x7A}, 3));

  // The panel: 92 % white over the sky; the title's dark glyphs on it.
  Rect pr = panel->getComponent<RectTransform>()->screenRect();
  glm::ivec4 panelPx = pixel(img, static_cast<int>(pr.min.x + 20), static_cast<int>(pr.center().y));
  EXPECT_TRUE(near(panelPx, {237, 237, 240}, 4)) << panelPx.r << "," << panelPx.g << "," << panelPx.b;
  Rect tr = title->getComponent<RectTransform>()->screenRect();
  int darkest = 255;
  for (int y = static_cast<int>(tr.min.y); y < static_cast<int>(tr.max().y); y += 2)
    for (int x = static_cast<int>(tr.min.x); x < static_cast<int>(tr.max().x); x += 2)
      darkest = std::min(darkest, luminance(pixel(img, x, y)));
  EXPECT_LT(darkest, 80);
  Rect br = button->getComponent<RectTransform>()->screenRect();
  EXPECT_TRUE(
      near(pixel(img, static_cast<int>(br.min.x + 30), static_cast<int>(br.center().y)), {0xFF, 0x8A, 0x3D}, 3));

  // Light from the upper left-front: a wall's top is brighter than its south face.
  glm::vec3 wall(-2.5f + 4 * 0.5f, 0, 2.5f - 10 * 0.5f);  // the south edge, "+" at column 4
  glm::ivec2 topPx = toScreen(wall + glm::vec3(0.25f, 0.45f, 0));
  glm::ivec2 sidePx = toScreen(wall + glm::vec3(0.25f, 0.2f, -0.06f));
  EXPECT_GT(luminance(pixel(img, topPx.x, topPx.y)), luminance(pixel(img, sidePx.x, sidePx.y)) + 30)
      << topPx.x << "," << topPx.y << " vs " << sidePx.x << "," << sidePx.y;
}

TEST_F(GlesRendering, BatchingDrawsSharedMeshAndMaterialInOneCallWithTheSamePicture) {
  buildMaze();
  Engine::get().step(1 / 60.0f);
  RenderStats batched = renderer->stats();
  Image a = frame();
  renderer->setBatching(false);
  Engine::get().requestRedraw();  // the same frame, drawn the other way
  Engine::get().step(1 / 60.0f);
  RenderStats single = renderer->stats();
  Image b = frame();
  // Background, floor, walls, player, start, end, then the two hints (one run after sorting).
  EXPECT_EQ(batched.drawCalls, 7);
  EXPECT_EQ(single.drawCalls, 1 + single.instances);
  EXPECT_EQ(batched.instances, single.instances);
  EXPECT_GT(single.instances, 50);
  ASSERT_EQ(a.rgba.size(), b.rgba.size());
  int worst = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
  EXPECT_LE(worst, 2);
}

// A plain frame (no engine) looking at one quad that fills the view.
struct QuadFrame {
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
  std::shared_ptr<Material> material = std::make_shared<Material>();
  RenderFrame frame;
  QuadFrame() {
    mesh->addQuadXZ({0, 0, 0}, {4, 4});
    material->unlit = true;
    frame.width = 720;
    frame.height = 1280;
    CameraPass pass;
    pass.view = glm::lookAt(glm::vec3(0, 5, 0), glm::vec3(0), glm::vec3(0, 0, 1));
    pass.projection = glm::perspective(glm::radians(30.0f), 720.0f / 1280.0f, 0.1f, 20.0f);
    pass.eye = {0, 5, 0};
    pass.items.push_back({mesh.get(), material.get(), glm::mat4(1)});
    frame.cameras.push_back(pass);
  }
};

TEST_F(GlesRendering, UploadsFollowVersionsAndStaleCopiesAreReleased) {
  QuadFrame q;
  auto centre = [&] {
    renderer->render(q.frame);
    return pixel(frame(), 360, 640);
  };
  q.material->texture = Texture::solid(0xFF0000FF);
  EXPECT_EQ(centre(), glm::ivec4(255, 0, 0, 255));
  q.material->texture->set(0, 0, 0, 255, 0);
  q.material->texture->touch();
  EXPECT_EQ(centre(), glm::ivec4(0, 255, 0, 255));
  // A new texture (perhaps at the old one's address, with the same version) is uploaded.
  q.material->texture.reset();
  q.material->texture = Texture::solid(0x0000FFFF);
  EXPECT_EQ(centre(), glm::ivec4(0, 0, 255, 255));
  for (auto& v : q.mesh->vertices) v.color = glm::vec4(0.5f, 0.5f, 0.5f, 1);
  q.mesh->touch();
  glm::ivec4 dim = centre();
  EXPECT_NEAR(dim.b, 128, 1);
  EXPECT_EQ(dim.r, 0);
  EXPECT_EQ(renderer->cachedTextures(), 1u);
  EXPECT_EQ(renderer->cachedMeshes(), 1u);

  // Nothing drawn any more: after a few seconds of frames the GPU copies are gone.
  RenderFrame empty;
  empty.width = 720;
  empty.height = 1280;
  for (int i = 0; i < 300; ++i) renderer->render(empty);
  EXPECT_EQ(renderer->cachedTextures(), 0u);
  EXPECT_EQ(renderer->cachedMeshes(), 0u);
  EXPECT_EQ(pixel(frame(), 360, 640), glm::ivec4(0x1E, 0x21, 0x40, 255));  // no camera: the sky colour
}

TEST_F(GlesRendering, MirroredViewsAndModelsStillShowFrontFaces) {
  // A left-handed world mirrors the view; a negative scale mirrors a model. Either flips
  // the winding on screen, both together cancel out.
  QuadFrame q;
  q.material->color = glm::vec4(0, 1, 0, 1);
  const glm::mat4 mirror = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));
  const glm::mat4 view = q.frame.cameras[0].view;
  for (bool mirroredView : {false, true})
    for (bool mirroredModel : {false, true}) {
      SCOPED_TRACE(testing::Message() << "view " << mirroredView << " model " << mirroredModel);
      q.frame.cameras[0].view = mirroredView ? view * mirror : view;
      q.frame.cameras[0].items[0].model = mirroredModel ? glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)) : glm::mat4(1);
      renderer->render(q.frame);
      EXPECT_EQ(pixel(frame(), 360, 640), glm::ivec4(0, 255, 0, 255));
    }
}

TEST_F(GlesRendering, TransparentItemsBlendBackToFrontWhateverTheirOrder) {
  QuadFrame q;
  auto red = std::make_shared<Material>(), blue = std::make_shared<Material>();
  red->unlit = blue->unlit = red->transparent = blue->transparent = true;
  red->color = glm::vec4(1, 0, 0, 0.5f);
  blue->color = glm::vec4(0, 0, 1, 0.5f);
  CameraPass& pass = q.frame.cameras[0];
  pass.clearTop = pass.clearBottom = glm::vec4(0, 0, 0, 1);
  pass.items.clear();
  // Red nearer the camera but listed first.
  pass.items.push_back({q.mesh.get(), red.get(), glm::translate(glm::mat4(1), glm::vec3(0, 1, 0))});
  pass.items.push_back({q.mesh.get(), blue.get(), glm::mat4(1)});
  renderer->render(q.frame);
  glm::ivec4 p = pixel(frame(), 360, 640);
  EXPECT_NEAR(p.r, 128, 2);  // red over (blue over black)
  EXPECT_NEAR(p.b, 64, 2);
  EXPECT_EQ(renderer->stats().drawCalls, 2);  // a flat clear, then two items
}

// The gradient is drawn after the opaque items, where they left the depth buffer clear:
// the sky must still show everywhere else, under what blends over it, and never over
// what was drawn without depth test.
TEST_F(GlesRendering, TheGradientFillsWhatOpaqueItemsLeaveAndLiesUnderWhatBlends) {
  QuadFrame q;
  CameraPass& pass = q.frame.cameras[0];
  pass.clearTop = glm::vec4(1, 0, 0, 1);
  pass.clearBottom = glm::vec4(0, 0, 1, 1);
  auto veil = std::make_shared<Material>(), marker = std::make_shared<Material>();
  veil->unlit = marker->unlit = true;
  veil->transparent = true;
  veil->color = glm::vec4(0, 1, 0, 0.5f);
  marker->color = glm::vec4(1, 0, 1, 1);
  marker->depthTest = false;
  marker->queue = 1;
  auto at = [](glm::vec3 p) { return glm::scale(glm::translate(glm::mat4(1), p), glm::vec3(0.25f)); };
  pass.items.clear();
  // Listed so that a gradient drawn at the wrong moment would cover or miss something.
  pass.items.push_back({q.mesh.get(), marker.get(), at({0, 0, -1.0f})});
  pass.items.push_back({q.mesh.get(), veil.get(), at({0, 0.5f, 0.85f})});
  pass.items.push_back({q.mesh.get(), q.material.get(), at({0, 0, 0})});
  auto screen = [&](glm::vec3 world) {
    glm::vec4 c = pass.projection * pass.view * glm::vec4(world, 1);
    return glm::ivec2((c.x / c.w * 0.5f + 0.5f) * 720, (c.y / c.w * 0.5f + 0.5f) * 1280);
  };
  // The sky's colour at a height, without its half step of noise.
  auto sky = [&](int y) { return glm::mix(pass.clearBottom, pass.clearTop, (y + 0.5f) / 1280.0f) * 255.0f; };
  auto near = [](glm::ivec4 p, glm::vec4 want) {
    return std::abs(p.r - want.r) <= 2 && std::abs(p.g - want.g) <= 2 && std::abs(p.b - want.b) <= 2;
  };
  for (int run = 0; run < 2; ++run) {  // the second frame: nothing of the first may linger
    SCOPED_TRACE(run);
    renderer->render(q.frame);
    Image img = frame();
    for (int y : {3, 640, 1276}) {
      glm::ivec4 p = pixel(img, 3, y);
      EXPECT_TRUE(near(p, sky(y))) << y << ": " << p.r << "," << p.g << "," << p.b;
    }
    EXPECT_EQ(pixel(img, 360, 640), glm::ivec4(255, 255, 255, 255));  // the opaque quad
    const glm::ivec2 m = screen({0, 0, -1.2f});
    EXPECT_EQ(pixel(img, m.x, m.y), glm::ivec4(255, 0, 255, 255));  // over the sky, no depth test
    // Half green over the sky, not over black or over nothing.
    const glm::ivec2 v = screen({0, 0.5f, 1.2f});
    glm::ivec4 p = pixel(img, v.x, v.y);
    glm::vec4 want = sky(v.y) * 0.5f + glm::vec4(0, 127.5f, 0, 0);
    EXPECT_TRUE(near(p, want)) << p.r << "," << p.g << "," << p.b << " want " << want.r << "," << want.g << ","
                               << want.b;
    EXPECT_EQ(renderer->stats().drawCalls, 4);  // the gradient and three items
  }
}

TEST_F(GlesRendering, FollowsTheWindowSize) {
  platform.setWindowSize(360, 640);
  ASSERT_EQ(services().screenSize(), glm::ivec2(360, 640));
  buildMaze();
  Engine::get().step(1 / 60.0f);
  Image small = frame();
  EXPECT_EQ(small.width, 360);
  EXPECT_EQ(small.height, 640);
  platform.setWindowSize(720, 1280);
  Engine::get().step(1 / 60.0f);
  EXPECT_EQ(frame().width, 720);
}

}  // namespace
