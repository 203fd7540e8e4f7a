#pragma once
// Figures of how the play scene reads, measured from rendered frames: the locator's
// visible area and its contrast with the floor, the exit's visible area, wall tops
// against the floor, and how much of the screen the maze spans. One window, every
// difficulty, both views and the four level materials (levels 4, 1, 2, 3), screenshots
// read back from the renderer. Used by the render tests and by bench/run's figures.
//
// Where to look comes from the `look` key of the state (camera/look_marks.h); what is
// there comes from the pixels: the locator and the exit by their colours (the locator's
// is used nowhere else in the maze), floor and wall tops at the given spots.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "assets/bundled_font.h"
#include "assets/look_palette.h"
#include "camera/camera_manager.h"
#include "camera/look_marks.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/settings_store.h"
#include "engine/ui/font.h"
#include "fresh_game.h"
#include "game/config_schema.h"
#include "game/score_control.h"
#include "player/player.h"
#include "scenes/scene_registry.h"

namespace corridors {

namespace look_survey {

struct ViewFigures {
  int mode = 0, level = 0, view = 0;  // view 1 from above, view 2 the angled start view
  double locatorArea = 0;             // px^2 of locator colour seen
  double locatorContrast = 0;         // locator colour against the floor
  double exitArea = 0;                // px^2 of exit colour seen
  double wallContrast = 0;            // wall tops against the floor
  double widthShare = 0;              // the maze's outer walls across the screen width
  double centreOffset = 0;            // maze middle minus the free band's middle, share of the band
  int floorSpots = 0, wallSpots = 0;
};

inline glm::vec3 rgbAt(const eng::Image& img, int x, int yTop) {
  const unsigned char* p =
      &img.rgba[(static_cast<std::size_t>(yTop) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) *
                4];
  return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

// Hue in degrees, saturation and value, 0..1.
inline glm::vec3 hsv(const glm::vec3& c) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
  float h = 0;
  if (d > 1e-6f) {
    if (mx == c.r)
      h = 60.0f * std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
    else if (mx == c.g)
      h = 60.0f * ((c.b - c.r) / d + 2.0f);
    else
      h = 60.0f * ((c.r - c.g) / d + 4.0f);
  }
  return {h, mx > 0 ? d / mx : 0.0f, mx};
}

inline bool isLocator(const glm::vec3& c) {
  const glm::vec3 v = hsv(c);
  return v.x >= 295.0f && v.x <= 330.0f && v.y >= 0.45f && v.z >= 0.55f;
}
inline bool isExit(const glm::vec3& c) {
  const glm::vec3 v = hsv(c);
  return v.x >= 36.0f && v.x <= 56.0f && v.y >= 0.5f && v.z >= 0.6f;
}

inline float median(std::vector<float> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The figures of one frame; `look` is the state's `look` object for it, `band` the rows
// (origin bottom) the maze is meant to sit between.
inline ViewFigures measure(const eng::Image& img, const nlohmann::json& look, glm::vec2 band) {
  ViewFigures f;
  if (!look.is_object() || img.width <= 0) return f;
  auto spots = [&](const char* key) {
    std::vector<glm::vec3> out;
    for (const auto& p : look.value(key, nlohmann::json::array())) {
      const int x = static_cast<int>(p[0].get<double>()), y = img.height - 1 - static_cast<int>(p[1].get<double>());
      if (x >= 0 && y >= 0 && x < img.width && y < img.height) out.push_back(rgbAt(img, x, y));
    }
    return out;
  };
  const std::vector<glm::vec3> floor = spots("floor"), tops = spots("wallTops");
  f.floorSpots = static_cast<int>(floor.size());
  f.wallSpots = static_cast<int>(tops.size());
  std::vector<float> floorL, topL, topR, topG, topB;
  for (const glm::vec3& c : floor) floorL.push_back(relativeLuminance(c));
  for (const glm::vec3& c : tops) {
    topL.push_back(relativeLuminance(c));
    topR.push_back(c.r);
    topG.push_back(c.g);
    topB.push_back(c.b);
  }
  const float lf = median(floorL), lt = median(topL);
  f.wallContrast = (std::max(lf, lt) + 0.05) / (std::min(lf, lt) + 0.05);
  const glm::vec3 top(median(topR), median(topG), median(topB));

  std::vector<float> locR, locG, locB;
  std::vector<int> columns(static_cast<std::size_t>(img.width), 0), rows(static_cast<std::size_t>(img.height), 0);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const glm::vec3 c = rgbAt(img, x, y);
      if (isLocator(c)) {
        ++f.locatorArea;
        locR.push_back(c.r);
        locG.push_back(c.g);
        locB.push_back(c.b);
      }
      if (isExit(c)) ++f.exitArea;
      const glm::vec3 d = glm::abs(c - top);
      const int fromBottom = img.height - 1 - y;
      if (d.r + d.g + d.b < 0.05f && fromBottom >= band.x && fromBottom <= band.y) {
        ++columns[static_cast<std::size_t>(x)];
        ++rows[static_cast<std::size_t>(y)];
      }
    }
  const float ll = relativeLuminance(glm::vec3(median(locR), median(locG), median(locB)));
  f.locatorContrast = locR.empty() ? 0.0 : (std::max(ll, lf) + 0.05) / (std::min(ll, lf) + 0.05);
  // The outer walls: the first and last columns (rows) with a run of wall-top pixels.
  const int enough = 20;
  int left = -1, right = -1, topRow = -1, bottomRow = -1;
  for (int x = 0; x < img.width; ++x)
    if (columns[static_cast<std::size_t>(x)] >= enough) {
      if (left < 0) left = x;
      right = x;
    }
  for (int y = 0; y < img.height; ++y)
    if (rows[static_cast<std::size_t>(y)] >= enough) {
      if (topRow < 0) topRow = y;
      bottomRow = y;
    }
  if (left >= 0) f.widthShare = static_cast<double>(right - left + 1) / img.width;
  if (topRow >= 0 && band.y > band.x) {
    const double middle = img.height - 1 - (topRow + bottomRow) * 0.5;
    f.centreOffset = (middle - (band.x + band.y) * 0.5) / (band.y - band.x);
  }
  return f;
}

// The band between the play panel's top buttons and the joystick's touch area on a
// 720 x 1280 screen (the play scene's layout at 160 dpi), origin bottom.
inline glm::vec2 portraitBand() { return {32.0f + 189.0f, 1280.0f - 160.0f}; }

// A fresh engine with the game's scenes, guide off, no adverts, on `services`.
inline void freshGame(std::unique_ptr<eng::Services> services) {
  corridors::freshGame({{"ads.enabled=false"}}, nullptr, std::move(services));
  eng::settings().setInt("IS__GUIDE", 0);
}

// Steps without drawing; one drawn frame, read back.
inline void stepQuietly(int frames) {
  eng::Engine& e = eng::Engine::get();
  eng::Renderer* r = e.renderer();
  e.setRenderer(nullptr);
  for (int i = 0; i < frames; ++i) e.step(1.0f / 60.0f);
  e.setRenderer(r);
}
inline bool drawnFrame(eng::Image& out) {
  eng::Engine::get().requestRedraw();  // never the frame kept from before
  eng::Engine::get().step(1.0f / 60.0f);
  return eng::Engine::get().drewFrame() && eng::Engine::get().renderer()->readPixels(out) && out.width > 0;
}

// Every difficulty, both views, the four materials. `shots`, when not empty, is a folder
// the frames are written to as PNG (mMODE_lLEVEL_vVIEW.png).
inline std::vector<ViewFigures> survey(const std::string& shots = "") {
  std::vector<ViewFigures> all;
  for (int mode = 0; mode < 3; ++mode)
    for (int level : {4, 1, 2, 3}) {
      freshScore();
      eng::settings().setInt("IS__GUIDE", 0);
      if (!openPlaySceneDirect(mode, level)) continue;
      // The walk-in and the camera's flight to the start view.
      for (int i = 0;
           i < 600 && !(Player::instance && Player::instance->isCanmove && !Player::instance->inStartSequence());
           i += 10)
        stepQuietly(10);
      stepQuietly(60);
      for (int view : {2, 1}) {
        if (view == 1) {
          if (CameraManager::instance) CameraManager::instance->setNextCamera();
          stepQuietly(75);
        }
        eng::Image img;
        if (!drawnFrame(img)) continue;
        ViewFigures f = measure(img, lookMarksState(), portraitBand());
        f.mode = mode;
        f.level = level;
        f.view = view;
        all.push_back(f);
        if (!shots.empty()) {
          std::ofstream(
              shots + "/m" + std::to_string(mode) + "_l" + std::to_string(level) + "_v" + std::to_string(view) + ".png",
              std::ios::binary)
              << eng::encodePng(img);
        }
      }
    }
  return all;
}

}  // namespace look_survey

}  // namespace corridors
