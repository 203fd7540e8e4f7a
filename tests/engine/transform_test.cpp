// A transform's drawn world matrix, kept from frame to frame, must always be the one
// computed from scratch.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace {

using namespace eng;

void expectNear(const glm::mat4& a, const glm::mat4& b, const std::string& what) {
  // glm stores columns first, so a[c][r] is column c, row r.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << what << " [" << c << "][" << r << "]";
}

// The tree is root > mid > leaf, with other standing apart as a second parent. Each object starts
// with a different kind of local change, so a level left out of the product shows up.
TEST(TransformPass, KeptMatricesFollowEveryChangeOfTheObjectAndItsAncestors) {
  Engine::reset();
  GameObject* root = GameObject::create("root");
  GameObject* mid = root->createChild("mid");
  GameObject* leaf = mid->createChild("leaf");
  GameObject* other = GameObject::create("other");
  root->transform().localPosition = {1.0f, 2.0f, 3.0f};
  mid->transform().localRotation = quatFromEuler({0.0f, 90.0f, 0.0f});
  leaf->transform().localScale = {2.0f, 1.0f, 0.5f};
  other->transform().localPosition = {-4.0f, 0.0f, 0.0f};

  // Run in order on the same objects, each on top of the ones before. While the leaf hangs under
  // other, moving mid must no longer reach it.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"nothing", [] {}},
      {"the leaf moves", [&] { leaf->transform().localPosition.x += 1.0f; }},
      {"the root turns",
       [&] {
         root->transform().localRotation = quatFromEuler({10.0f, 0.0f, 0.0f});
       }},
      {"the middle grows", [&] { mid->transform().localScale = glm::vec3(3.0f); }},
      {"the leaf changes parent", [&] { leaf->transform().setParent(&other->transform(), false); }},
      {"its new parent moves", [&] { other->transform().localPosition.z = 7.0f; }},
      {"its old parent moves", [&] { mid->transform().localPosition.y = -2.0f; }},
      {"the leaf goes back", [&] { leaf->transform().setParent(&mid->transform(), false); }},
  };
  std::uint32_t pass = 0;
  for (const auto& [what, change] : changes) {
    change();
    // A new number for each change: under the old one the kept matrix would be returned.
    ++pass;
    // The leaf is asked before its ancestors, so it can't rely on them having been refreshed in
    // this pass.
    for (GameObject* o : {leaf, mid, root, other})
      expectNear(o->transform().worldMatrixForPass(pass), o->transform().worldMatrix(), what + ", " + o->name);
  }
  // Within one pass the first answer holds, even for a change made after it.
  const glm::mat4 first = leaf->transform().worldMatrixForPass(pass);
  // The leaf is back under mid and so under root, which means this does shift its true world
  // matrix by 5 in x.
  root->transform().localPosition.x += 5.0f;
  expectNear(leaf->transform().worldMatrixForPass(pass), first, "the same pass");
  expectNear(leaf->transform().worldMatrixForPass(pass + 1), leaf->transform().worldMatrix(), "the next pass");
}

}  // namespace
