#pragma once
// Device and web services the platform provides.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class Services {
 public:
  virtual ~Services() = default;
  virtual glm::ivec2 screenSize() const = 0;  // pixels
  virtual float dpi() const = 0;              // 0 when unknown
  virtual void openUrl(const std::string& url) = 0;
  virtual std::string deviceId() const = 0;
  virtual std::string dataDir() const = 0;
  // The wall clock: seconds since 1970-01-01 00:00 UTC (the calendar day of the daily maze).
  // Only a platform reads the clock.
  virtual std::int64_t unixTime() const = 0;
  // Whether a keyboard is the expected input here (a desktop window), so that texts may
  // name keys. A touch screen says no; a key pressed later still shows one is in use.
  virtual bool keyboardExpected() const { return false; }
  // A vibration: on, off, on, ... in milliseconds. Silently nothing where the device or
  // the browser has none (or allows none yet: a page only after a user gesture).
  virtual void vibrate(const std::vector<int>& pattern) { (void)pattern; }
  // Keeps the screen from dimming while `on` (an attempt in play); nothing where it cannot.
  virtual void keepScreenOn(bool on) { (void)on; }

  // A backup code for the player to keep: the page offers it to share, copy or save as a
  // file, the window puts it on the clipboard. The line says what was done ("" nothing).
  virtual std::string offerBackupCode(const std::string& code) {
    (void)code;
    return "";
  }
  // A code to restore from: true with it when one is at hand now (the window: the
  // clipboard). False: none, or the platform asks the player and hands it in later.
  virtual bool requestRestoreCode(std::string& code) {
    (void)code;
    return false;
  }
  // The clipboard's text, typed into the focused text field (as Input::typeText): at once
  // in the window, when the browser hands it over on the page; nothing where there is none.
  virtual void paste() {}
  // The system's wishes where it has them (the page: prefers-reduced-motion,
  // prefers-contrast: more).
  virtual bool prefersReducedMotion() const { return false; }
  virtual bool prefersMoreContrast() const { return false; }
  // The player has progress worth keeping (a first win): the page asks the browser to
  // keep its storage.
  virtual void progressWorthKeeping() {}
  // A line for a screen reader (the page's aria-live region); elsewhere nothing.
  virtual void announce(const std::string& text) { (void)text; }
};

// Headless and tests: a fixed screen, URLs recorded (and printed by scripted runs), never opened.
class RecordingServices : public Services {
 public:
  glm::ivec2 size{720, 1280};
  float screenDpi = 0;
  std::string id = "HEADLESS-DEVICE";
  std::string dir;
  std::vector<std::string> openedUrls;
  bool printUrls = false;                     // scripted runs print "open-url: URL"
  std::optional<std::int64_t> fixedUnixTime;  // tests: a day of their choosing
  std::function<std::int64_t()> clock;        // the platform's wall clock; none: kNoClockTime
  bool keyboard = false;                      // headless plays as a phone does
  std::string clipboard;                      // the last backup code offered, the next one restored
  bool reducedMotion = false, moreContrast = false;
  int keepRequests = 0;

  glm::ivec2 screenSize() const override { return size; }
  float dpi() const override { return screenDpi; }
  void openUrl(const std::string& url) override;
  std::string deviceId() const override { return id; }
  std::string dataDir() const override { return dir; }
  // Without a platform's clock a run sees one fixed day, the same on every run.
  static constexpr std::int64_t kNoClockTime = 1798761600;  // 2027-01-01 00:00 UTC
  std::int64_t unixTime() const override {
    if (fixedUnixTime) return *fixedUnixTime;
    return clock ? clock() : kNoClockTime;
  }
  bool keyboardExpected() const override { return keyboard; }
  std::vector<std::vector<int>> vibrations;  // every pattern asked for
  std::vector<bool> screenOnCalls;           // every keepScreenOn, in order
  void vibrate(const std::vector<int>& pattern) override { vibrations.push_back(pattern); }
  void keepScreenOn(bool on) override { screenOnCalls.push_back(on); }
  std::string offerBackupCode(const std::string& code) override {
    clipboard = code;
    return "Kept for this run";
  }
  bool requestRestoreCode(std::string& code) override {
    code = clipboard;
    return !code.empty();
  }
  void paste() override;
  bool prefersReducedMotion() const override { return reducedMotion; }
  bool prefersMoreContrast() const override { return moreContrast; }
  void progressWorthKeeping() override { ++keepRequests; }
};

}  // namespace eng
