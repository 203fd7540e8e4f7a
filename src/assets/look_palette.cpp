/*
 * Keeps the world palette, the pulsing flag and the refresh callbacks in one state object taken
 * from the engine's context slots. Replacing the palette stores it first and then runs the
 * callbacks in registration order, so they read the new colours through lookPalette(). The colour
 * conversions and contrast measures touch none of that state.
 */
#include "assets/look_palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/context_slots.h"

namespace corridors {

namespace {

glm::vec3 hex(unsigned rgb) {
  return glm::vec3(static_cast<float>((rgb >> 16) & 255u), static_cast<float>((rgb >> 8) & 255u),
                   static_cast<float>(rgb & 255u)) /
         255.0f;
}

// Per context: a fresh one starts with the game's own colours and nothing registered.
struct LookState {
  LookPalette palette = defaultLookPalette();
  std::vector<std::function<void()>> refreshers;
  bool pulsing = true;
};
LookState& look() { return eng::contextSlots().get<LookState>(); }

// Undoes the sRGB curve, as luminance weights apply to linear light: 0.5 becomes about 0.214.
float linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

}  // namespace

glm::vec4 rgbaColor(unsigned rgba, float alphaScale) {
  // 0xFF8A3DFF with alphaScale 0.5 gives about (1, 0.54, 0.24, 0.5); nothing is clamped, so a
  // scale above 1 can push alpha past 1.
  const auto byte = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 255u) / 255.0f; };
  return glm::vec4(byte(24), byte(16), byte(8), byte(0) * alphaScale);
}

LookPalette defaultLookPalette() {
  LookPalette p;
  p.locator = hex(0xFF4FD8);
  p.locatorRim = hex(0xFFFFFF);
  p.exit = hex(0xFFC933);
  p.exitOutline = hex(0xE5A100);
  p.hint = hex(0x3DE0FF);
  p.hintOutline = hex(0x0B1A3A);
  // Dark floors under light wall tops: at least 3:1 between them, and the locator,
  // hint and exit colours all stand out on the floor.
  p.materials[0] = {hex(0x36383E), hex(0x44474F), hex(0xB5A894), hex(0xF2E6D0)};  // stone
  p.materials[1] = {hex(0x21421C), hex(0x2C5526), hex(0x4E9A4A), hex(0xCDEFA0)};  // meadow
  p.materials[2] = {hex(0x45301E), hex(0x553B24), hex(0xD9B98A), hex(0xFBE7C4)};  // wood
  p.materials[3] = {hex(0x1C3A58), hex(0x274E72), hex(0xB0D6F2), hex(0xF4FAFF)};  // ice
  return p;
}

const LookPalette& lookPalette() { return look().palette; }

void setLookPalette(const LookPalette& palette) {
  LookState& l = look();
  l.palette = palette;
  // A callback must not register another one: growing the vector here would invalidate the loop.
  for (const auto& f : l.refreshers) f();
}

void onLookPaletteChange(std::function<void()> refresh) { look().refreshers.push_back(std::move(refresh)); }

bool lookPulsing() { return look().pulsing; }
void setLookPulsing(bool on) { look().pulsing = on; }

float relativeLuminance(const glm::vec3& c) {
  return 0.2126f * linear(std::clamp(c.r, 0.0f, 1.0f)) + 0.7152f * linear(std::clamp(c.g, 0.0f, 1.0f)) +
         0.0722f * linear(std::clamp(c.b, 0.0f, 1.0f));
}

float contrastRatio(const glm::vec3& a, const glm::vec3& b) {
  const float la = relativeLuminance(a), lb = relativeLuminance(b);
  // Ranges from 1 for equal luminance to 1.05 / 0.05 = 21 for white against black, whichever comes
  // first.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace corridors
