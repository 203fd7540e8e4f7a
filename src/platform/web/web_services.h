#pragma once
// eng::Services in a browser.
//
// DPI: screen pixels per inch = drawing-buffer pixels per CSS pixel x the CSS pixels per
// inch of the device. A CSS pixel is 1/96 inch on a desktop monitor, but phone browsers
// size it for arm's length: device pixel ratio = density / 160 (Android's baseline, and
// about right for iPhones), so on a touch screen (a coarse pointer) we take 160, else 96.
#include <string>
#include <vector>

#include "engine/services.h"

namespace eng::web {

class WebPlatform;

class WebServices : public Services {
 public:
  explicit WebServices(const WebPlatform& platform);
  glm::ivec2 screenSize() const override;
  float dpi() const override;
  // http(s) addresses only, in a new tab without a handle back to the game's page.
  void openUrl(const std::string& url) override;
  // 32 upper-case hex digits kept in the browser's storage, made on first use; without
  // storage it lasts for this visit.
  std::string deviceId() const override { return deviceId_; }
  std::string dataDir() const override { return ""; }  // no files: settings live in the browser
  std::int64_t unixTime() const override;              // the browser's Date.now()
  // Not on a touch screen (a coarse pointer) until a key is pressed; yes with a mouse.
  bool keyboardExpected() const override { return !coarsePointer_; }
  // navigator.vibrate, after the page's first gesture; the screen wake lock.
  void vibrate(const std::vector<int>& pattern) override;
  void keepScreenOn(bool on) override;
  bool prefersReducedMotion() const override;
  bool prefersMoreContrast() const override;
  // navigator.storage.persist(), and where the browser will not promise, a one-time nudge.
  void progressWorthKeeping() override;
  void paste() override;  // the browser's clipboard, when it allows (web/access.js)
  // Into the page's hidden aria-live region.
  void announce(const std::string& text) override;

 private:
  const WebPlatform& platform_;
  bool coarsePointer_;
  float cssPixelsPerInch_;
  std::string deviceId_;
};

}  // namespace eng::web
