#include "assets/joystick_sprites.h"

#include "assets/sprite_paint.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace corridors {

namespace {

using paint::clamp01;
using paint::mix;
using paint::Rgb;
using Pixel = paint::Layered;

constexpr Rgb kWhite{1.0f, 1.0f, 1.0f};
constexpr Rgb kInk{0.118f, 0.129f, 0.251f};       // #1E2140, the sky's dark end
constexpr Rgb kShadow{0.063f, 0.071f, 0.165f};    // a touch darker for outlines
constexpr Rgb kKnobEdge{0.835f, 0.851f, 0.902f};  // #D5D9E6

float smooth(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}
// Coverage of a disc edge at `edge` pixels for a pixel at distance d (one-pixel ramp).
float inside(float d, float edge) { return clamp01(edge - d + 0.5f); }

// Paints every pixel from its offset to the centre (x right, y up) in pixels and the half size.
std::shared_ptr<eng::Sprite> paintRound(int size, const std::function<Pixel(float dx, float dy, float R)>& shade) {
  size = std::max(size, 8);
  const float R = static_cast<float>(size) * 0.5f;
  std::vector<Pixel> px(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      px[static_cast<std::size_t>(y * size + x)] =
          shade(static_cast<float>(x) + 0.5f - R, static_cast<float>(y) + 0.5f - R, R);
  // Clear pixels take the outline colour, so filtering does not bleed a light fringe.
  return eng::Sprite::whole(paint::textureOf(px, size, size, kShadow));
}

Pixel ringPixel(float dx, float dy, float R) {
  float d = std::sqrt(dx * dx + dy * dy);
  float inner = 0.83f * R, outer = 0.93f * R;
  Pixel p;
  // Soft translucent fill, a little denser towards the rim.
  float q = d / inner;
  p.over(kInk, (0.16f + 0.12f * q * q) * inside(d, inner));
  // Dark soft outline on both sides of the white band, gone by the image edge.
  float s = (d - 0.88f * R) / (0.06f * R);
  p.over(kShadow, 0.6f * std::exp(-0.5f * s * s) * (1.0f - smooth(0.95f * R, R - 0.5f, d)));
  // The white band, anti-aliased on both edges.
  p.over(kWhite, 0.95f * inside(d, outer) * (1.0f - inside(d, inner)));
  return p;
}

Pixel knobPixel(float dx, float dy, float R) {
  float d = std::sqrt(dx * dx + dy * dy);
  float disc = 0.80f * R;
  Pixel p;
  // Soft dark halo so the disc stands out on light floors.
  p.over(kShadow, 0.55f * (1.0f - smooth(0.74f * R, R - 0.5f, d)));
  // The disc: light from the upper left, a faint rim shade.
  float hx = dx + 0.30f * R, hy = dy - 0.30f * R;
  float light = clamp01(1.0f - std::sqrt(hx * hx + hy * hy) / (1.15f * R));
  Rgb body = mix(kKnobEdge, kWhite, std::pow(light, 0.7f));
  float rim = smooth(0.70f * R, disc, d);
  body = mix(body, mix(kKnobEdge, kInk, 0.25f), 0.45f * rim);
  p.over(body, inside(d, disc));
  // A small soft highlight.
  float spot = std::exp(-(hx * hx + hy * hy) / (2.0f * 0.12f * R * 0.12f * R));
  p.over(kWhite, 0.5f * spot * inside(d, disc));
  return p;
}

}  // namespace

std::shared_ptr<eng::Sprite> makeJoystickRingSprite(int size) {
  return paint::cachedSprite("joystick-ring" + std::to_string(size), [size] { return paintRound(size, ringPixel); });
}

std::shared_ptr<eng::Sprite> makeJoystickKnobSprite(int size) {
  return paint::cachedSprite("joystick-knob" + std::to_string(size), [size] { return paintRound(size, knobPixel); });
}

}  // namespace corridors
