#pragma once
// A headless engine with the maze templates in it and a host for the build routine,
// the way the play controller runs the build.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/settings_store.h"
#include "game/score_control.h"
#include "maze/int_vector2.h"
#include "maze/maze.h"
#include "scenes/maze_templates.h"
#include "support/fresh_game_test.h"

namespace corridors {

inline void PrintTo(const IntVector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.z << ")"; }

class BuildHost : public eng::ComponentT<BuildHost> {};

class MazeWorld : public FreshGameTest {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    FreshGameTest::SetUp();
    mazeProto = createMazeTemplates();
    host = eng::GameObject::create("Host")->addComponent<BuildHost>();
    // The routine clock is set by a frame step, so run one frame before anything waits.
    step();
  }
  void TearDown() override {
    Maze::instance = nullptr;
    FreshGameTest::TearDown();
  }

  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) eng::Engine::get().step(kDt);
  }

  // Clones the maze template and runs its build on the host; the build is complete when
  // this returns (the routine's last frame not yet run).
  Maze* startBuild(int mode, int level) {
    ScoreCOntrol::mcurrentMode = mode;
    ScoreCOntrol::mcurrentLevel = level;
    Maze* maze = eng::instantiate(mazeProto);
    lastBuild = host->startRoutine(maze->Generate2());
    return maze;
  }
  Maze* build(int mode, int level) {
    Maze* maze = startBuild(mode, level);
    step();
    return maze;
  }

  // Live scene components of a type.
  template <class T>
  static std::vector<T*> live() {
    std::vector<T*> out;
    for (auto& o : eng::world().objects())
      if (!o->isDestroyed())
        if (T* c = o->getComponent<T>()) out.push_back(c);
    return out;
  }

  Maze* mazeProto = nullptr;
  BuildHost* host = nullptr;
  eng::RoutineHandle lastBuild;
};

}  // namespace corridors
