// The play scene's markers as a player with a colour-vision deficiency sees them: the
// locator, the exit, the start marker, the hint chevrons and the trail, each found in a
// rendered frame by hiding it and taking the pixels that change, then seen through the
// standard simulation matrices for protanopia, deuteranopia and tritanopia. Two of them
// must stay apart by lightness (at least 1.5 : 1) unless their shapes differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "look_window.h"

using namespace corridors;

namespace {

// Machado, Oliveira and Fernandes (2009), severity 1, on linear RGB.
struct Deficiency {
  const char* name;
  glm::mat3 m;  // column-major: glm::mat3(col0, col1, col2)
};
glm::mat3 rows(float a, float b, float c, float d, float e, float f, float g, float h, float i) {
  return glm::transpose(glm::mat3(a, b, c, d, e, f, g, h, i));
}
const std::array<Deficiency, 4> kVisions = {{
    {"normal", glm::mat3(1.0f)},
    {"protanopia",
     rows(0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f, -0.048116f, 1.051998f)},
    {"deuteranopia",
     rows(0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f, 0.968881f)},
    {"tritanopia",
     rows(1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f, 0.691367f, 0.303900f)},
}};

float toLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminanceAs(const Deficiency& d, glm::vec3 srgb) {
  glm::vec3 lin(toLinear(srgb.r), toLinear(srgb.g), toLinear(srgb.b));
  lin = glm::clamp(d.m * lin, glm::vec3(0.0f), glm::vec3(1.0f));
  return 0.2126f * lin.r + 0.7152f * lin.g + 0.0722f * lin.b;
}
float contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

// What each marker is drawn as (look.md); two with the same shape must differ in lightness.
struct Marker {
  const char* name;
  const char* shape;
  std::function<bool(const std::string&)> owns;  // the objects that draw it
};
const std::vector<Marker> kMarkers = {
    {"locator", "ring", [](const std::string& n) { return n == "Locator"; }},
    {"exit", "arch over a glowing tile", [](const std::string& n) { return n == "End Look"; }},
    {"start", "disc with an arrow", [](const std::string& n) { return n == "Start Look"; }},
    {"hint", "chevron", [](const std::string& n) { return n.rfind("Hint", 0) == 0 && n != "HintList"; }},
    {"trail", "tinted floor cell", [](const std::string& n) { return n.rfind("Trail ", 0) == 0; }},
};

void forEachObject(eng::GameObject* o, const std::function<void(eng::GameObject*)>& f) {
  f(o);
  for (eng::Transform* t : o->transform().children()) forEachObject(t->gameObject(), f);
}
std::vector<eng::GameObject*> shownObjects(const Marker& m) {
  std::vector<eng::GameObject*> out;
  for (eng::GameObject* root : eng::Engine::get().world().roots())
    forEachObject(root, [&](eng::GameObject* o) {
      if (!o->isTemplate() && o->activeInHierarchy() && m.owns(o->name)) out.push_back(o);
    });
  return out;
}

glm::vec3 rgb(const eng::Image& img, std::size_t i) {
  return glm::vec3(img.rgba[i * 4], img.rgba[i * 4 + 1], img.rgba[i * 4 + 2]) / 255.0f;
}
int difference(const eng::Image& a, const eng::Image& b, std::size_t i) {
  int d = 0;
  for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c])));
  return d;
}

struct Seen {
  std::size_t pixels = 0;
  glm::vec3 colour{0.0f};  // the median of its pixels, per channel
};

class ColourVision : public render_test::LookWindow {
 protected:
  ColourVision() : LookWindow("colour-vision-data") {}

  // The marker's pixels: those that change when it is hidden, by clearly more than they
  // change by themselves from one frame to the next (markers pulse).
  Seen see(const Marker& m) {
    eng::Image with, again, without;
    EXPECT_TRUE(look_survey::drawnFrame(with));
    EXPECT_TRUE(look_survey::drawnFrame(again));
    // Their renderers, not the objects: some markers set their objects' active flags each frame.
    std::vector<eng::Component*> drawers;
    for (eng::GameObject* o : shownObjects(m))
      forEachObject(o, [&](eng::GameObject* part) {
        for (const auto& c : part->components())
          if (c->role() == eng::ComponentRole::MeshRenderer && c->enabled) drawers.push_back(c.get());
      });
    for (eng::Component* c : drawers) c->enabled = false;
    EXPECT_TRUE(look_survey::drawnFrame(without));
    for (eng::Component* c : drawers) c->enabled = true;
    if (std::getenv("COLOUR_VISION_SHOTS")) {
      std::ofstream(outputPath(std::string("cv-") + m.name + "-with.png"), std::ios::binary) << eng::encodePng(with);
      std::ofstream(outputPath(std::string("cv-") + m.name + "-without.png"), std::ios::binary)
          << eng::encodePng(without);
    }
    Seen s;
    if (drawers.empty() || with.rgba.size() != without.rgba.size() || with.rgba.size() != again.rgba.size()) return s;
    std::array<std::vector<float>, 3> channels;
    const std::size_t n = with.rgba.size() / 4;
    for (std::size_t i = 0; i < n; ++i) {
      if (difference(with, without, i) <= difference(with, again, i) + 24) continue;
      const glm::vec3 c = rgb(with, i);
      for (int k = 0; k < 3; ++k) channels[k].push_back(c[k]);
    }
    s.pixels = channels[0].size();
    for (int k = 0; k < 3; ++k) s.colour[k] = look_survey::median(channels[k]);
    return s;
  }

  void press(eng::Key k) {
    eng::Engine::get().input().keyDown(k);
    look_survey::stepQuietly(45);
  }
};

// Easy 1 and Hard 3 (two level materials), both views: a few slides leave a trail, the
// hint shows its chevrons.
TEST_F(ColourVision, MarkersStayApartByLightnessOrShape) {
  for (auto [mode, level] : {std::pair{0, 1}, std::pair{2, 3}}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode << " level " << level);
    freshScore();
    eng::settings().setInt("IS__GUIDE", 0);
    eng::settings().setInt("SETTINGS_QUICK_START", 1);  // no intro to wait for
    ASSERT_TRUE(openPlaySceneDirect(mode, level));
    for (int i = 0;
         i < 600 && !(Player::instance && Player::instance->isCanmove && !Player::instance->inStartSequence()); i += 10)
      look_survey::stepQuietly(10);
    for (eng::Key k : {eng::Key::Right, eng::Key::Up, eng::Key::Left, eng::Key::Down}) press(k);
    eng::Engine::get().input().padDown(eng::PadButton::X);  // the hint
    look_survey::stepQuietly(20);

    // Each marker as large as one of the two views shows it (the start marker stands
    // outside the maze, mostly off the view from above).
    std::vector<Seen> seen(kMarkers.size());
    for (int view : {2, 1}) {
      if (view == 1) {
        eng::Engine::get().input().padDown(eng::PadButton::Y);  // the camera's next view
        look_survey::stepQuietly(75);
      }
      for (std::size_t i = 0; i < kMarkers.size(); ++i) {
        const Seen s = see(kMarkers[i]);
        if (s.pixels > seen[i].pixels) seen[i] = s;
      }
    }
    for (std::size_t i = 0; i < kMarkers.size(); ++i) {
      std::printf("mode %d level %d %-8s %6zu px  rgb %.3f %.3f %.3f\n", mode, level, kMarkers[i].name, seen[i].pixels,
                  seen[i].colour.r, seen[i].colour.g, seen[i].colour.b);
      EXPECT_GE(seen[i].pixels, 100u) << kMarkers[i].name << " is not on screen";
    }
    for (const Deficiency& d : kVisions)
      for (std::size_t a = 0; a < kMarkers.size(); ++a)
        for (std::size_t b = a + 1; b < kMarkers.size(); ++b) {
          const float c = contrast(luminanceAs(d, seen[a].colour), luminanceAs(d, seen[b].colour));
          std::printf("  %-12s %-7s / %-7s %.2f : 1\n", d.name, kMarkers[a].name, kMarkers[b].name, c);
          const bool sameShape = std::string(kMarkers[a].shape) == kMarkers[b].shape;
          EXPECT_TRUE(c >= 1.5f || !sameShape) << d.name << ": " << kMarkers[a].name << " and " << kMarkers[b].name
                                               << " share a shape and only " << c << " : 1 of lightness";
        }
  }
}

}  // namespace
