#pragma once
// What fills the two seconds between reaching the exit and the win panel: a burst of
// small gold and mode-coloured pieces over the exit tile that fly up, tumble and fall
// away; under reduced motion a calm gold glow that swells and fades instead. Lives on an
// object of its own under the player (so a restart takes it along) and removes itself.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/render/material.h"

namespace corridors {

class ExitCelebration : public eng::ComponentT<ExitCelebration> {
 public:
  static constexpr float kSeconds = 2.0f;
  static constexpr int kPieces = 36;

  // A burst (or, with `calm`, the glow) at `at` (world), in the exit's gold and `accent`.
  static ExitCelebration* start(eng::GameObject* parent, const glm::vec3& at, const glm::vec4& accent, bool calm);

  // Every frame: moves the pieces (or the glow) along; at the end destroys its object.
  void update() override;

  bool calm() const { return calm_; }
  int pieces() const { return static_cast<int>(pieces_.size()); }

 private:
  struct Piece {
    eng::GameObject* object;
    glm::vec3 position, velocity, spinAxis;
    float spin;
  };
  std::vector<Piece> pieces_;
  eng::GameObject* glow_ = nullptr;
  std::shared_ptr<eng::Material> glowMaterial_;
  glm::vec3 origin_{0};
  float age_ = 0;
  bool calm_ = false;
};

}  // namespace corridors
