/*
 * Answers the engine's device questions through SDL: drawable size, DPI, URL opening, the
 * clipboard and a persistent device id. The window handle sits in a WindowState shared with the
 * platform, so the methods that need a window test it on each call and fall back to a remembered
 * size, zero or an empty result once it is cleared. The device id is settled once, in the
 * constructor, by reading or creating a file in the data directory.
 */
#include "platform/sdl/sdl_services.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/engine.h"
#include "engine/log.h"
#include "platform/sdl/sdl_api.h"

namespace eng::sdl {

namespace {

// Accepts either letter case; loadOrCreateDeviceId converts an accepted id to upper case.
bool validId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string randomId() {
  std::random_device rd;
  static const char* hex = "0123456789ABCDEF";
  std::string id;
  for (int i = 0; i < 4; ++i) {
    std::uint32_t v = rd();
    // Takes the top four bits first: for 0x1A2B3C4D, k = 0 shifts by 28 and gives '1', k = 7
    // shifts by 0 and gives 'D'. Four such values make the 32 digits validId requires.
    for (int k = 0; k < 8; ++k) id += hex[(v >> (28 - 4 * k)) & 15];
  }
  return id;
}

// Web pages and app-store links (the store and developer pages are market: links on a
// phone): nothing may make the desktop open local files or hand an odd scheme to some
// other program.
bool webAddress(const std::string& url) {
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  std::string lower;
  for (char c : url.substr(0, 9)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return (lower.rfind("http://", 0) == 0 && url.size() > 7) || (lower.rfind("https://", 0) == 0 && url.size() > 8) ||
         (lower.rfind("market://", 0) == 0 && url.size() > 9);
}

}  // namespace

std::string loadOrCreateDeviceId(const std::string& dataDir) {
  if (dataDir.empty()) return randomId();
  namespace fs = std::filesystem;
  const fs::path path = fs::path(dataDir) / "device-id";
  {
    std::ifstream in(path);
    std::string text;
    if (in && std::getline(in, text)) {
      while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
      if (validId(text)) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
      }
      logError("device-id file is not valid; making a new id");
    }
  }
  std::string id = randomId();
  // Written beside and renamed, so a crash never leaves half an id behind.
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  const fs::path tmp = fs::path(dataDir) / "device-id.tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << id << "\n";
    // Flushing here brings a failed write to light before the rename, and the block closes the
    // file first. An earlier directory error stays in ec and also prevents the rename.
    if (!out.flush()) ec = std::make_error_code(std::errc::io_error);
  }
  if (!ec) fs::rename(tmp, path, ec);
  if (ec) {
    fs::remove(tmp, ec);
    logError("cannot store the device id in " + path.string() + "; it lasts for this run only");
  }
  return id;
}

SdlServices::SdlServices(std::shared_ptr<WindowState> window, std::string dataDir, bool printUrls)
    : window_(std::move(window)), dataDir_(std::move(dataDir)), printUrls_(printUrls) {
  // Reads the member, since the dataDir parameter has already been moved from.
  deviceId_ = loadOrCreateDeviceId(dataDir_);
}

glm::ivec2 SdlServices::screenSize() const {
  if (window_ && window_->window) {
    int w = 0, h = 0;
    sdlApi().GL_GetDrawableSize(window_->window, &w, &h);
    // A zero size is not stored, so the last good one is still reported.
    if (w > 0 && h > 0) window_->lastSize = glm::ivec2(w, h);
  }
  return window_ ? window_->lastSize : glm::ivec2(0);
}

float SdlServices::dpi() const {
  if (!window_ || !window_->window) return 0;
  int display = sdlApi().GetWindowDisplayIndex(window_->window);
  float ddpi = 0;
  // Written as !(ddpi > 0) so that NaN is rejected along with zero and negatives.
  if (display < 0 || sdlApi().GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0)) return 0;
  return ddpi;
}

bool SdlServices::keyboardExpected() const {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
  return false;
#else
  return true;
#endif
}

void SdlServices::openUrl(const std::string& url) {
  if (printUrls_) {
    std::printf("open-url: %s\n", url.c_str());
    std::fflush(stdout);
    return;
  }
  if (!webAddress(url)) {
    logError("not opening " + url + ": only http, https and market addresses are opened");
    return;
  }
  if (sdlApi().OpenURL(url.c_str()) != 0) logError(std::string("cannot open ") + url + ": " + sdlApi().GetError());
}

std::string SdlServices::offerBackupCode(const std::string& code) {
  if (!window_ || !window_->window || sdlApi().SetClipboardText(code.c_str()) != 0) return "";
  return "Copied to the clipboard";
}

bool SdlServices::requestRestoreCode(std::string& code) {
  if (!window_ || !window_->window) return false;
  char* text = sdlApi().GetClipboardText();
  code = text ? text : "";
  // SDL allocated this text, so SDL's own free must release it, after the copy into code.
  if (text) sdlApi().free(text);
  return !code.empty();
}

// Shares requestRestoreCode's checks, so a closed window or an empty clipboard types nothing.
void SdlServices::paste() {
  std::string text;
  if (requestRestoreCode(text)) Engine::get().input().typeText(text);
}

}  // namespace eng::sdl
