// The frame loops run over the world's lists in place: objects made, destroyed at once,
// shown or given components while a loop runs are handled without copies and without
// touching freed memory (the sanitizer build checks that).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace {

using namespace eng;

// Shared by all the hooks, in call order; the fixture empties it before each test.
std::vector<std::string> g_log;

// Logs its start and updates under its tag, then runs the callback a test has set. This lets a
// test change the world from inside the running loop.
class Hook : public ComponentT<Hook> {
 public:
  std::string tag;
  std::function<void()> onStart, onUpdate;
  void start() override {
    g_log.push_back(tag + ".start");
    if (onStart) onStart();
  }
  void update() override {
    g_log.push_back(tag + ".update");
    if (onUpdate) {
      // Copied and cleared before the call, so the callback runs once, and the running copy stays
      // alive even if it gives the hook a new one.
      auto f = onUpdate;
      onUpdate = nullptr;
      f();
    }
  }
};

// A type with neither start() nor update(): it only needs its awake.
class AwakeOnly : public ComponentT<AwakeOnly> {
 public:
  // The tag comes in through the constructor so that it is already set when awake() logs it.
  explicit AwakeOnly(std::string t = "") : tag(std::move(t)) {}
  std::string tag;
  void awake() override { g_log.push_back(tag + ".awake"); }
};

class WorldLoops : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    g_log.clear();
  }
  // Also resets afterwards, so hooks and waiting routines don't carry over into other tests.
  void TearDown() override { Engine::reset(); }
  // The tag is set after the component is added, which is early enough because start() waits for a
  // later step.
  static Hook* make(const std::string& tag, GameObject* parent = nullptr) {
    Hook* h = GameObject::create(tag, parent)->addComponent<Hook>();
    h->tag = tag;
    return h;
  }
  static void step() { Engine::get().step(1 / 60.0f); }
  static bool logged(const std::string& e) { return std::find(g_log.begin(), g_log.end(), e) != g_log.end(); }
};

TEST_F(WorldLoops, DestroyedAtOnceDuringUpdatesIsSkippedThenGone) {
  Hook* a = make("a");
  Hook* b = make("b");
  make("c", b->gameObject());
  step();
  // The first step logged the starts and updates of all three; clearing leaves just the frame
  // under test.
  g_log.clear();
  // a was made first, so it updates before b. Destroying b takes its child c along, and neither
  // may get its update although both were due in this frame.
  a->onUpdate = [b] { destroyImmediate(b->gameObject()); };
  step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.update"}));
  EXPECT_EQ(world().liveCount(), 1u);
  EXPECT_EQ(world().findAny("b"), nullptr);
  EXPECT_EQ(world().findAny("c"), nullptr);
}

TEST_F(WorldLoops, ObjectsMadeDuringALoopStartInTheNextFrame) {
  Hook* a = make("a");
  a->onStart = [] { make("fromStart"); };
  a->onUpdate = [] { make("fromUpdate"); };
  // Both objects are made while this step's loops run, one from the start loop and one from the
  // update loop, and neither may start until the next step.
  step();
  EXPECT_TRUE(logged("a.start"));
  EXPECT_FALSE(logged("fromStart.start"));
  EXPECT_FALSE(logged("fromUpdate.start"));
  step();
  EXPECT_TRUE(logged("fromStart.start"));
  EXPECT_TRUE(logged("fromUpdate.start"));
  EXPECT_EQ(world().pendingStartObjects(), 0u);
}

TEST_F(WorldLoops, LateComponentsAndLateShownObjectsStartWhenTheyCan) {
  Hook* a = make("a");
  Hook* hidden = make("hidden");
  hidden->gameObject()->setActive(false);
  step();
  EXPECT_EQ(world().pendingStartObjects(), 1u);  // only the hidden one waits
  // The object has already started, so adding a component must put it back among those waiting.
  Hook* late = a->gameObject()->addComponent<Hook>();
  late->tag = "late";
  step();
  EXPECT_TRUE(logged("late.start"));
  EXPECT_FALSE(logged("hidden.start"));
  hidden->gameObject()->setActive(true);
  step();
  EXPECT_TRUE(logged("hidden.start"));
  EXPECT_TRUE(logged("hidden.update"));
  EXPECT_EQ(world().pendingStartObjects(), 0u);
  // A parent hidden during updates hides its child from the rest of this frame's updates.
  Hook* child = make("child", a->gameObject());
  // Starts the child first, so that a missing update below can only come from the hidden parent.
  step();
  g_log.clear();
  a->onUpdate = [a] { a->gameObject()->setActive(false); };
  step();
  EXPECT_FALSE(logged("child.update"));
  EXPECT_FALSE(child->isActiveAndEnabled());
}

TEST_F(WorldLoops, UpdatesRunInCreationOrderOfTheObjectsWhenComponentsComeLate) {
  GameObject* first = GameObject::create("first");
  first->addComponent<AwakeOnly>("first");
  make("second");
  GameObject* third = GameObject::create("third");
  step();
  // Added to the third object before the first one, so ordering updates by when components were
  // added would give the wrong result.
  Hook* late = third->addComponent<Hook>();
  late->tag = "third";
  Hook* early = first->addComponent<Hook>();
  early->tag = "first";
  step();
  // The step before also logged the two late starts; this leaves one frame with updates alone.
  g_log.clear();
  step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"first.update", "second.update", "third.update"}));
}

TEST_F(WorldLoops, WaitingObjectsStartOnceShownEnabledOrMadeAfterQuietFrames) {
  GameObject* panel = GameObject::create("panel");
  panel->setActive(false);
  make("inPanel", panel);
  Hook* off = make("off");
  off->enabled = false;
  // Several frames in which nothing changes, so an object that can't start yet must not be
  // forgotten while it waits.
  for (int i = 0; i < 5; ++i) step();
  EXPECT_FALSE(logged("inPanel.start"));
  EXPECT_FALSE(logged("off.start"));
  // Switched on without any change to the hierarchy.
  off->enabled = true;
  step();
  EXPECT_TRUE(logged("off.start"));
  for (int i = 0; i < 5; ++i) step();
  // Made outside the frame's loops, under no parent: no hierarchy change either.
  Hook* made = nullptr;
  // The lambda captures nothing and takes the pointer as a parameter, because a coroutine keeps
  // its parameters in its own frame while captures would die with the temporary lambda. The
  // variable it refers to must live until the routine has finished.
  Engine::get().routines().start(off, [](Hook*& out) -> Routine {
    co_await NextFrame{};
    out = make("made");
  }(made));
  step();
  step();
  ASSERT_NE(made, nullptr);
  // The object was made by a routine, so it gets one more full step in which the start loop can
  // find it.
  step();
  EXPECT_TRUE(logged("made.start"));
  EXPECT_FALSE(logged("inPanel.start"));
  panel->setActive(true);
  step();
  EXPECT_TRUE(logged("inPanel.start"));
  EXPECT_TRUE(logged("inPanel.update"));
  EXPECT_EQ(world().pendingStartObjects(), 0u);
}

TEST_F(WorldLoops, ComponentsWithoutStartOrUpdateAwakeWhenShownAndHoldNothingUp) {
  GameObject* hidden = GameObject::create("hidden");
  hidden->setActive(false);
  hidden->addComponent<AwakeOnly>("hidden");
  GameObject* shown = GameObject::create("shown");
  // Disabled but on a shown object: its awake still runs, unlike that of the component on the
  // hidden object.
  shown->addComponent<AwakeOnly>("off")->enabled = false;
  step();
  EXPECT_TRUE(logged("off.awake"));
  EXPECT_FALSE(logged("hidden.awake"));
  EXPECT_EQ(world().pendingStartObjects(), 1u);  // the hidden one; a disabled one keeps nothing waiting
  // A further frame with the object still hidden, so its awake must survive the wait until it is
  // shown.
  step();
  hidden->setActive(true);
  step();
  EXPECT_TRUE(logged("hidden.awake"));
  EXPECT_EQ(world().pendingStartObjects(), 0u);
}

}  // namespace
