// Lifecycle, destroy, clone remapping, routines and tweens of the engine core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clone_map.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"

namespace {

using namespace eng;

// One frame at sixty hertz. The tests turn seconds into steps with it: half a second is 30 steps.
constexpr float kDt = 1.0f / 60.0f;
// Shared by the components of all tests in order of their calls, so it has to be emptied before
// each test.
std::vector<std::string> g_events;

// Records its lifecycle calls under its tag. The tag is set after addComponent returns, so an
// entry such as `a.awake` also shows that awake ran later than that assignment.
class Probe : public ComponentT<Probe> {
 public:
  std::string tag;
  Ref<GameObject> other;
  Ref<Probe> peer;
  void awake() override { g_events.push_back(tag + ".awake"); }
  void start() override { g_events.push_back(tag + ".start"); }
  void update() override { g_events.push_back(tag + ".update"); }
  void onDestroy() override { g_events.push_back(tag + ".destroy"); }
  // Called for a clone so that its references can be redirected. A reference into the copied tree
  // moves to the copy, and one that points outside is left alone; without this the clone would
  // keep pointing at the template's objects.
  void remapReferences(const CloneMap& m) override {
    m.remap(other);
    m.remap(peer);
  }
};

// A component kind, one derived from it, and a class derived from that without ComponentT.
class Shape : public ComponentT<Shape> {};
// The second argument names the parent kind, which is what lets a search for Shape find a Square.
class Square : public ComponentT<Square, Shape> {};
// It has no kind of its own and is found as the Square it derives from.
class TaggedSquare : public Square {};

class EngineCore : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::reset();
    // Cleared after the reset and not before, because tearing down the previous test's objects can
    // run their onDestroy and add entries.
    g_events.clear();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) Engine::get().step(kDt);
  }
  static long count(const std::string& e) { return std::count(g_events.begin(), g_events.end(), e); }
  static long index(const std::string& e) {
    auto it = std::find(g_events.begin(), g_events.end(), e);
    return it == g_events.end() ? -1 : it - g_events.begin();
  }
};

TEST_F(EngineCore, SceneLoadRunsEveryAwakeBeforeAnyStartAndStartBeforeUpdate) {
  Engine::get().registerScene("A", [] {
    for (const char* n : {"a", "b"}) GameObject::create(n)->addComponent<Probe>()->tag = n;
  });
  ASSERT_TRUE(Engine::get().loadSceneNow("A"));
  // The builder has returned and both objects are awake, but nothing starts until a frame is
  // stepped.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.awake", "b.awake"}));
  step();
  // The phases run across all objects in turn, in order of creation: `b.start` comes before
  // `a.update`.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.awake", "b.awake", "a.start", "b.start", "a.update", "b.update"}));
}

TEST_F(EngineCore, DestroyTakesEffectAtEndOfFrameWithChildren) {
  GameObject* parent = GameObject::create("parent");
  GameObject* child = parent->createChild("child");
  child->addComponent<Probe>()->tag = "c";
  step();
  // The Ref turns false once its object is gone, so it can be tested after the sweep, when the raw
  // pointer must no longer be used.
  Ref<GameObject> ref(child);
  destroy(parent);
  EXPECT_TRUE(ref);  // still there during the frame
  step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(count("c.destroy"), 1);
  // Zero means that the parent and the child both went, although only the parent was passed to
  // destroy.
  EXPECT_EQ(world().liveCount(), 0u);
}

TEST_F(EngineCore, InactiveObjectsNeitherStartNorUpdate) {
  GameObject* o = GameObject::create("o");
  o->setActive(false);
  o->addComponent<Probe>()->tag = "p";
  step(2);
  EXPECT_TRUE(g_events.empty());
  o->setActive(true);
  step();
  // Awake was held back as well while the object was inactive. Activation followed by one frame
  // gives all three calls, once each.
  EXPECT_EQ(g_events, (std::vector<std::string>{"p.awake", "p.start", "p.update"}));
}

// Sets up the three cases of a reference: to a child object, to a component on that child, and to
// an object outside the tree.
TEST_F(EngineCore, InstantiateDeepClonesAndRemapsReferencesInsideTheTree) {
  GameObject* tmpl = GameObject::createTemplate("T");
  GameObject* kid = tmpl->createChild("kid");
  GameObject* outside = GameObject::create("outside");
  auto* a = tmpl->addComponent<Probe>();
  auto* b = kid->addComponent<Probe>();
  a->tag = "a";
  b->tag = "b";
  a->other = kid;      // inside: follows the clone
  a->peer = b;         // inside: follows the clone
  b->other = outside;  // outside: stays
  step();
  EXPECT_TRUE(g_events.empty()) << "templates never run";

  // Passing a component copies the object that holds it, children included, and returns the
  // matching component of the copy.
  Probe* ca = instantiate(a);
  ASSERT_NE(ca, nullptr);
  EXPECT_NE(ca, a);
  GameObject* clone = ca->gameObject();
  EXPECT_FALSE(clone->isTemplate());
  GameObject* ckid = clone->findChild("kid");
  ASSERT_NE(ckid, nullptr);
  EXPECT_EQ(ca->other.get(), ckid);
  EXPECT_EQ(ca->peer.get(), ckid->getComponent<Probe>());
  EXPECT_EQ(ckid->getComponent<Probe>()->other.get(), outside);
  // The template never ran, so the single entry comes from the clone, and no frame was stepped in
  // between.
  EXPECT_EQ(count("a.awake"), 1) << "clones awake at once";
}

// getComponent answers as dynamic_cast would: a component of the type or of one derived
// from it, the first in order; a clone's components answer the same.
TEST_F(EngineCore, GetComponentFindsTheTypeAndTypesDerivedFromIt) {
  GameObject* o = GameObject::create("o");
  Probe* probe = o->addComponent<Probe>();
  Square* square = o->addComponent<TaggedSquare>();
  Shape* shape = o->addComponent<Shape>();
  EXPECT_EQ(o->getComponent<Probe>(), probe);
  // Order decides, not closeness of type: the TaggedSquare was added before the plain Shape, so it
  // is the answer even when Shape is asked for.
  EXPECT_EQ(o->getComponent<Shape>(), square);
  EXPECT_EQ(o->getComponent<Square>(), square);
  EXPECT_EQ(o->getComponent<Component>(), probe);
  // The cast looks at the real type of the component: a plain Shape is no Square, so the result is
  // null.
  EXPECT_EQ(componentCast<Square>(shape), nullptr);
  EXPECT_EQ(componentCast<Shape>(shape), shape);
  EXPECT_EQ(componentCast<Shape>(nullptr), nullptr);
  GameObject* plain = GameObject::create("plain");
  plain->addComponent<Shape>();
  EXPECT_EQ(plain->getComponent<Square>(), nullptr);
  EXPECT_EQ(plain->getComponent<Probe>(), nullptr);
  GameObject* copy = instantiate(o);
  // Index 1 is the copied TaggedSquare, since the clone keeps the order of the components.
  EXPECT_EQ(copy->getComponent<Shape>(), copy->components()[1].get());
  EXPECT_EQ(copy->getComponent<Square>(), copy->components()[1].get());
}

TEST_F(EngineCore, SceneLoadKeepsObjectsMarkedToStay) {
  Engine::get().registerScene("A", [] {
    GameObject::create("kept")->dontDestroyOnLoad();
    GameObject::create("gone");
  });
  Engine::get().registerScene("B", [] { GameObject::create("fresh"); });
  Engine::get().loadSceneNow("A");
  // Unlike loadSceneNow, this only asks for the change, so objects of scene A can still be found
  // until the next step has finished.
  Engine::get().loadScene("B");
  EXPECT_NE(world().find("gone"), nullptr) << "the load waits for the end of the frame";
  step();
  EXPECT_NE(world().find("kept"), nullptr);
  EXPECT_EQ(world().find("gone"), nullptr);
  EXPECT_NE(world().find("fresh"), nullptr);
  EXPECT_EQ(Engine::get().sceneName(), "B");
}

// Routines -------------------------------------------------------------------

class Host : public ComponentT<Host> {
 public:
  // Each note is stored with the number of the frame it was made in, so the tests can check when a
  // routine resumed and not only that it did.
  std::vector<std::pair<std::string, long long>> log;
  void note(const std::string& what) { log.emplace_back(what, Engine::get().time().frame); }
  Routine waitOne() {
    note("begin");
    co_await WaitSeconds{1.0f};
    note("after 1s");
  }
  Routine frames() {
    co_await NextFrame{};
    note("next");
    co_await EndOfFrame{};
    note("end");
  }
  Routine child() {
    co_await WaitSeconds{0.5f};
    note("child done");
  }
  Routine parent() {
    // The child starts as a routine of its own, and the parent sleeps until that one has ended.
    co_await startRoutine(child());
    note("parent resumed");
  }
};

TEST_F(EngineCore, WaitSecondsResumesAfterSixtyFramesAtSixtyHertz) {
  auto* h = GameObject::create("h")->addComponent<Host>();
  step();  // frame 1
  h->startRoutine(h->waitOne());
  ASSERT_EQ(h->log.size(), 1u) << "a routine runs at once up to its first wait";
  step(59);
  EXPECT_EQ(h->log.size(), 1u);
  step();
  ASSERT_EQ(h->log.size(), 2u);
  // The wait began in frame 1 and lasts 1 s, or 60 frames, so it ends in frame 61. After 59 steps,
  // only 59/60 s have passed.
  EXPECT_EQ(h->log[1].second, 61);
}

TEST_F(EngineCore, NextFrameAndEndOfFrameAndAwaitingAnotherRoutine) {
  auto* h = GameObject::create("h")->addComponent<Host>();
  step();
  h->startRoutine(h->frames());
  h->startRoutine(h->parent());
  step();
  ASSERT_GE(h->log.size(), 2u);
  EXPECT_EQ(h->log[0], (std::pair<std::string, long long>("next", 2)));
  // Both notes belong to frame 2: the end of a frame comes after the point where NextFrame
  // resumes, so the second wait does not cost another frame.
  EXPECT_EQ(h->log[1], (std::pair<std::string, long long>("end", 2)));
  // The child waits 0.5 s, about 30 frames from frame 1. These steps reach frame 32, which leaves
  // a little room for rounding.
  step(30);
  ASSERT_EQ(h->log.size(), 4u);
  EXPECT_EQ(h->log[2].first, "child done");
  EXPECT_EQ(h->log[3].first, "parent resumed");
  // The parent resumes in the very frame in which the child ends, not one later.
  EXPECT_EQ(h->log[2].second, h->log[3].second);
}

TEST_F(EngineCore, RoutinesEndWithTheirObjectAndWithStopAll) {
  auto* h = GameObject::create("h")->addComponent<Host>();
  auto* h2 = GameObject::create("h2")->addComponent<Host>();
  step();
  h->startRoutine(h->waitOne());
  h2->startRoutine(h2->parent());
  // Two routines are stopped here, the parent and the child it was waiting for, as both were
  // started on h2.
  h2->stopAllRoutines();
  destroy(h->gameObject());
  // Two seconds, longer than either wait, so a routine that had survived would have resumed by
  // now. From here on h is destroyed and must not be touched.
  step(120);
  EXPECT_EQ(h2->log.size(), 0u);
  EXPECT_EQ(Engine::get().routines().count(), 0u);
}

// Tweens ---------------------------------------------------------------------

TEST_F(EngineCore, TweenReachesTargetAndCompletesOnce) {
  GameObject* o = GameObject::create("o");
  int done = 0;
  tweens().moveTo(o, {4, 0, 0}, 0.4f, {Ease::Linear, false, [&] { ++done; }});
  // 12 frames are 0.2 s, half of the 0.4 s tween, so linear easing puts x at half of 4.
  step(12);
  EXPECT_NEAR(o->transform().position().x, 2.0f, 1e-3);
  step(12);
  EXPECT_NEAR(o->transform().position().x, 4.0f, 1e-5);
  EXPECT_EQ(done, 1);
  // The extra frames would show a completion that is called again after the end.
  step(5);
  EXPECT_EQ(done, 1);
}

TEST_F(EngineCore, NewTweenOfSameKindReplacesWithoutCompletion) {
  GameObject* o = GameObject::create("o");
  int first = 0, second = 0;
  tweens().moveTo(o, {10, 0, 0}, 1.0f, {Ease::Linear, false, [&] { ++first; }});
  step(10);
  // The object is about 10/60 of the way to x = 10 when this takes over. The new tween needs 6
  // frames, and the 10 stepped below cover it; had the old one gone on, x would not end at 0.
  tweens().moveTo(o, {0, 0, 0}, 0.1f, {Ease::Linear, false, [&] { ++second; }});
  tweens().rotateToYaw(o, 90, 0.1f);  // another kind runs alongside
  step(10);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_NEAR(o->transform().position().x, 0.0f, 1e-5);
  EXPECT_NEAR(o->transform().eulerAngles().y, 90.0f, 1e-2);
}

TEST_F(EngineCore, ZeroDurationCompletesOnTheNextUpdateAndTweensEndWithTarget) {
  GameObject* o = GameObject::create("o");
  int done = 0;
  tweens().moveTo(o, {1, 0, 0}, 0.0f, {Ease::Linear, false, [&] { ++done; }});
  step();
  EXPECT_EQ(done, 1);
  GameObject* gone = GameObject::create("gone");
  tweens().moveTo(gone, {1, 0, 0}, 1.0f, {Ease::Linear, false, [&] { ++done; }});
  destroy(gone);
  // 90 frames are 1.5 s, longer than the 1 s tween, so a tween that outlived its target would have
  // completed and raised the count to 2.
  step(90);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(EngineCore, RotationTakesTheShortWayAndFovTweens) {
  GameObject* o = GameObject::create("o");
  o->transform().setEulerAngles({0, 170, 0});
  // From 170 to -170 is 20 degrees through 180, but 340 the other way. Blending the plain numbers
  // would give 0 at the half-way point.
  tweens().rotateToYaw(o, -170, 0.5f, {Ease::Linear, false, {}});
  step(15);  // half way: 180, not 0
  float y = o->transform().eulerAngles().y;
  EXPECT_NEAR(y, 180.0f, 0.5f);
  auto* cam = o->addComponent<Camera>();
  cam->fieldOfView = 60;
  tweens().fovTo(cam, 80, 1.0f, {Ease::OutExpo, false, {}});
  step(60);
  EXPECT_NEAR(cam->fieldOfView, 80.0f, 1e-4);
}

TEST(Ease, OutExpoShape) {
  EXPECT_FLOAT_EQ(applyEase(Ease::OutExpo, 0.0f), 0.0f);
  // The curve is 1 - 2^(-10t), which gives only 1 - 1/1024 at t = 1, so the end has to be exact by
  // other means. At 0.5 it gives 1 - 2^-5, the 1/32 below.
  EXPECT_FLOAT_EQ(applyEase(Ease::OutExpo, 1.0f), 1.0f);
  EXPECT_NEAR(applyEase(Ease::OutExpo, 0.5f), 1.0f - 1.0f / 32.0f, 1e-6);
  EXPECT_FLOAT_EQ(applyEase(Ease::Linear, 0.25f), 0.25f);
}

TEST(Routines, WaitsStartedBeforeTheFirstFrameOfAFreshEngineCountFromZero) {
  eng::Engine::reset();
  // Takes the old engine's frame count to 100, so that a number carried over the reset would
  // differ clearly from the new engine's zero.
  for (int i = 0; i < 100; ++i) eng::Engine::get().step(1 / 60.0f);
  eng::Engine::reset();
  // A local type that hides the outer Host within this test.
  struct Host : eng::ComponentT<Host> {
    int resumed = 0;
    eng::Routine r() {
      co_await eng::NextFrame{};
      ++resumed;
    }
  };
  auto* h = eng::GameObject::create("h")->addComponent<Host>();
  h->startRoutine(h->r());
  eng::Engine::get().step(1 / 60.0f);
  EXPECT_EQ(h->resumed, 1);
}

// Destroys a second object from inside its own onDestroy, which means while a sweep is already
// under way. The reference may be empty, and then nothing more is destroyed.
class Chain : public ComponentT<Chain> {
 public:
  Ref<GameObject> alsoDestroy;
  void onDestroy() override {
    if (GameObject* o = alsoDestroy.get()) destroy(o);
    // Records the call only while the engine context exists, so the entry itself is evidence of
    // the teardown order.
    if (Engine::alive()) g_events.push_back("chain.destroy");
  }
};

TEST_F(EngineCore, DestroyFromOnDestroyIsSweptInTheSameFrame) {
  GameObject* keeper = GameObject::create("keeper");
  GameObject* victim = keeper->createChild("victim");
  victim->addComponent<Probe>()->tag = "v";
  GameObject* first = GameObject::create("first");
  first->addComponent<Chain>()->alsoDestroy = victim;
  step();
  destroy(first);
  // A single step has to remove both objects: the first, marked beforehand, and the victim, which
  // is marked only during the sweep.
  step();
  EXPECT_EQ(count("v.destroy"), 1);
  EXPECT_TRUE(keeper->transform().children().empty()) << "no dangling child link";
  // Only the keeper is left; it has also lost its link to the victim, which was its child.
  EXPECT_EQ(world().liveCount(), 1u);
}

TEST_F(EngineCore, ResetRunsOnDestroyWhileTheContextIsStillThere) {
  GameObject::create("c")->addComponent<Chain>();
  step();
  Engine::reset();
  // The entry depends on Engine::alive() being true inside onDestroy, so a context that was gone
  // too early would leave the count at 0.
  EXPECT_EQ(count("chain.destroy"), 1);
}
}  // namespace
