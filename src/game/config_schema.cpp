/*
 * Declares the game's settings with their defaults, limits and help texts, and holds the text
 * checks for the advertising ids and the keyword. declareGameConfig only registers; it reads and
 * applies no value. The three public checks are handed to declarePattern next to a readable form
 * of what they accept, so a check and its form text must change together. They keep no state and
 * look at the whole text, so a stray space makes them fail.
 */
#include "game/config_schema.h"

#include <limits>

namespace corridors {

namespace {

bool allDigits(const std::string& s, std::size_t from, std::size_t count) {
  // A range that runs past the end gives false instead of reading out of bounds.
  if (from + count > s.size()) return false;
  for (std::size_t i = from; i < from + count; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

bool isHexId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

}  // namespace

bool isAdUnitId(const std::string& text) {
  const std::string prefix = "house-app-pub-";
  // The exact length, 14 + 16 + 1 + 10 = 41, rules out anything after the last digit and makes the
  // fixed positions below valid: digits from 14, the slash at 30, digits from 31.
  if (text.size() != prefix.size() + 16 + 1 + 10 || text.compare(0, prefix.size(), prefix) != 0) return false;
  return allDigits(text, prefix.size(), 16) && text[prefix.size() + 16] == '/' &&
         allDigits(text, prefix.size() + 17, 10);
}

bool isAdKeyword(const std::string& text) {
  // The empty test must come first, as front() and back() need a character. Together the tests
  // leave no empty word: "-maze", "maze-" and "maze--game" all fail.
  if (text.empty() || text.front() == '-' || text.back() == '-' || text.find("--") != std::string::npos) return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

bool isTestDeviceIdList(const std::string& text) {
  if (text.empty()) return true;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    // Each piece between commas must be an id, so a leading, doubled or trailing comma rejects the
    // whole list. After a trailing comma start equals the length, where substr still gives an
    // empty string.
    if (!isHexId(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start))) return false;
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

void declareGameConfig(eng::Config& c) {
  c.declareString("urls.store", "market://details?id=com.corridors.maze", "The game's page in the app store.");
  c.declareString("urls.policy", "https://corridors-game.example/privacy", "The privacy policy page.");
  c.declareString("urls.developer", "market://dev?id=Corridors+Games",
                  "The store's developer page, listing the maker's other games.");

  c.declareString("promo.link", "", "Address of the cross-promotion feed; empty for no feed.");
  c.declareString("promo.game", "corridors", "This game's name on the promotion server.");
  c.declareString("promo.default_page", "https://corridors-game.example/more-games",
                  "Page the promotion button opens while it shows no entry.");

  c.declareBool("ads.enabled", true, "false turns the whole advertising side off.");
  c.declareBool("ads.test_mode", true, "Test consent path and the test unit ids.");
  c.declarePattern("ads.test_device_ids", "9F2C6A1B3D4E5F60718293A4B5C6D7E8,0A1B2C3D4E5F60718293A4B5C6D7E8F9",
                   isTestDeviceIdList, "<32 upper-case hex digits>,<32 upper-case hex digits>",
                   "Hashed test device ids for the consent test path, in order.");
  c.declareBool("ads.banner", true, "Show the banner in the menu.");
  c.declareChoice("ads.network", "online", {"online", "offline", "flaky"}, "Behaviour of the simulated ad network.");
  // The numbers after the key are the default, the lowest and the highest value, as in declareInt.
  c.declareDouble("ads.fill", 1.0, 0.0, 1.0, "Share of ad requests the simulated network fills.");
  // Infinity as the highest value leaves the delay without an upper limit.
  c.declareDouble("ads.load_seconds", 1.0, 0.0, std::numeric_limits<double>::infinity(),
                  "Seconds the simulated network takes to load an advert.");
  c.declareChoice("ads.consent_region", "eea", {"eea", "other"},
                  "Region the simulated consent service reports (eea asks for consent).");
  c.declarePattern("ads.keyword", "maze-game", isAdKeyword, "lower-case words joined by hyphens",
                   "Keyword added to interstitial requests.");

  // Shared by the six unit ids below: banner, interstitial and rewarded, each with a test key and
  // a normal one. It is only the text of the form; isAdUnitId does the checking.
  const std::string unitForm = "house-app-pub-<16 digits>/<10 digits>";
  c.declarePattern("ads.banner_unit_test", "house-app-pub-8376471502557989/8605995000", isAdUnitId, unitForm,
                   "Banner unit id in test mode.");
  c.declarePattern("ads.banner_unit", "house-app-pub-6352937576086231/8206951478", isAdUnitId, unitForm,
                   "Banner unit id.");
  c.declarePattern("ads.interstitial_unit_test", "house-app-pub-8376471502557989/5938526121", isAdUnitId, unitForm,
                   "Interstitial unit id in test mode.");
  c.declarePattern("ads.interstitial_unit", "house-app-pub-6352937576086231/5509445905", isAdUnitId, unitForm,
                   "Interstitial unit id.");
  c.declarePattern("ads.rewarded_unit_test", "house-app-pub-8376471502557989/9010130253", isAdUnitId, unitForm,
                   "Rewarded video unit id in test mode.");
  c.declarePattern("ads.rewarded_unit", "house-app-pub-6352937576086231/3584421217", isAdUnitId, unitForm,
                   "Rewarded video unit id.");

  c.declareChoice("controls.joystick_side", "left", {"left", "right"},
                  "Lower corner of the on-screen joystick (right for left-handed play).");
  c.declareBool("debug.joystick_readout", false, "Show the joystick read-out in the play scene.");
  // 0 is both the default and the lowest value, so this log is off unless asked for; the longest
  // interval is an hour.
  c.declareInt("debug.frame_stats", 0, 0, 3600,
               "Every N seconds, log the frames stepped and drawn in the window and the longest (0: never).");
  c.declareBool("debug.memory_stats", false, "At the end of a run, log the heap in use.");
  c.declareBool("debug.headless_pixels", false,
                "Keep the textures' pixels in a headless run, as the window does (to measure its heap).");
  c.declareBool("debug.start_stats", false,
                "Log when the window presents its first frame and its first complete one (the fades ended).");

  // The default window is upright, 9 to 16 (720 / 80 and 1280 / 80). Each side has its own limits,
  // and nothing here ties one to the other.
  c.declareInt("window.width", 720, 64, 16384, "Window width in pixels.");
  c.declareInt("window.height", 1280, 64, 16384, "Window height in pixels.");
}

}  // namespace corridors
