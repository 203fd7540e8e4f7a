#pragma once
// The fixture every game test builds on: a fresh game before each test, and the context
// torn down after it, so nothing of one test reaches the next.
#include <gtest/gtest.h>

#include "fresh_game.h"

namespace corridors {

class FreshGameTest : public ::testing::Test {
 protected:
  void SetUp() override { freshGame(); }
  void TearDown() override { eng::Engine::destroy(); }
};

}  // namespace corridors
