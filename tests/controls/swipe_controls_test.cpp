/*
 * Feeds raw pointer events to a swipe detector, one engine step after each, and compares the
 * directions it raises with the expected ones. A stroke is judged at release from its start and
 * end points, so the press has to be seen in an earlier frame than the release. The first half
 * runs a table of event lists through one helper; the second half checks the event's list of
 * handlers, the static instance pointer and the threshold worked out from the screen's dpi.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/swipe_controls.h"
#include "engine/engine.h"
#include "engine/game_object.h"

using namespace corridors;

namespace {

constexpr float kDt = 1.0f / 60;
using SD = SwipeDirection;

// One raw pointer event per frame; 'S' creates the detector at that point instead of
// before the first event; 'H' and 'V' hide and show it again (no frame of their own).
struct Ev {
  char kind;  // d(own) m(ove) u(p) c(ancel) S H V
  int id;
  glm::vec2 pos;
};

// An empty `expected` means that the strokes must raise nothing.
struct StrokeCase {
  const char* name;
  float threshold;
  std::vector<Ev> events;
  std::vector<SD> expected;
};

// Plays one case in a new world and returns the swipes in the order they were raised. The reset
// also removes the detector of the case before, whose handler refers to a list that no longer
// exists.
std::vector<SD> run(const StrokeCase& c) {
  eng::Engine::reset();
  std::vector<SD> got;
  SwipeControls* detector = nullptr;
  // Keeps the new detector in the outer pointer too, so that the later 'H' and 'V' events can
  // reach it.
  auto make = [&] {
    auto* sc = detector = eng::GameObject::create("SwipeControls")->addComponent<SwipeControls>();
    sc->swipeThreshold = c.threshold;
    sc->OnSwipe.subscribe([&got](SD d) { got.push_back(d); });
  };
  // Looks through the whole list first: if an 'S' comes anywhere, no detector may exist before it,
  // or the press would be seen after all.
  bool late = false;
  for (const Ev& e : c.events) late = late || e.kind == 'S';
  if (!late) make();
  eng::Input& in = eng::input();
  for (const Ev& e : c.events) {
    switch (e.kind) {
      // `continue` goes to the next event of the loop and so skips the engine step at the bottom;
      // these three kinds take no frame.
      case 'S': make(); continue;
      case 'H': detector->gameObject()->setActive(false); continue;
      case 'V': detector->gameObject()->setActive(true); continue;
      case 'd': in.pointerDown(e.id, e.pos); break;
      case 'm': in.pointerMove(e.id, e.pos); break;
      case 'u': in.pointerUp(e.id, e.pos); break;
      case 'c': in.pointerCancel(e.id); break;
    }
    // Stepping after each event keeps the press and the release in separate frames.
    eng::Engine::get().step(kDt);
  }
  return got;
}

// Finger 1 only, with no moves in between: two events, two frames.
std::vector<Ev> stroke(glm::vec2 a, glm::vec2 b) { return {{'d', 1, a}, {'u', 1, b}}; }

TEST(SwipeControls, ClassifiesStrokes) {
  const glm::vec2 o(100, 100);
  // The axis with the larger distance decides, and that distance must reach the threshold: (60,
  // 40) is Right as 60 is larger and at least 50. On a tie the vertical axis wins, so (50, 50) is
  // Up and (50, -50) is Down. A still tap is also a tie, at 0, and as its vertical distance is not
  // above 0 it reads as Down once the threshold lets it through.
  const StrokeCase cases[] = {
      {"49 px is too short", 50, stroke(o, {149, 100}), {}},
      {"exactly the threshold counts", 50, stroke(o, {150, 100}), {SD::Right}},
      {"mostly right", 50, stroke(o, {160, 140}), {SD::Right}},
      {"left", 50, stroke(o, {40, 100}), {SD::Left}},
      {"40 px left is nothing", 50, stroke(o, {60, 100}), {}},
      {"up", 50, stroke(o, {100, 180}), {SD::Up}},
      {"mostly down", 50, stroke(o, {130, 30}), {SD::Down}},
      {"diagonal up-right is up", 50, stroke(o, {150, 150}), {SD::Up}},
      {"diagonal up-left is up", 50, stroke(o, {50, 150}), {SD::Up}},
      {"diagonal down-left is down", 50, stroke(o, {50, 50}), {SD::Down}},
      {"diagonal down-right is down", 50, stroke(o, {150, 50}), {SD::Down}},
      {"only the end point matters",
       50,
       {{'d', 1, o}, {'m', 1, {400, 100}}, {'m', 1, {400, 400}}, {'u', 1, {100, 160}}},
       {SD::Up}},
      {"threshold 0: a still tap is down", 0, stroke(o, o), {SD::Down}},
      {"negative threshold: a still tap is down", -5, stroke(o, o), {SD::Down}},
      {"threshold 0: one pixel is a swipe", 0, stroke(o, {101, 100}), {SD::Right}},
      {"a cancelled touch raises nothing, the next stroke works",
       50,
       {{'d', 1, o}, {'m', 1, {300, 100}}, {'c', 1, {}}, {'d', 1, {10, 10}}, {'u', 1, {10, 100}}},
       {SD::Up}},
      // Two fingers are a pinch: neither stroke is a swipe, however far it went.
      {"a second finger during the stroke: no swipe",
       50,
       {{'d', 1, o}, {'d', 2, {500, 500}}, {'u', 2, {500, 100}}, {'u', 1, {100, 300}}},
       {}},
      {"a pinch where both lift together: no swipe",
       50,
       {{'d', 1, o}, {'d', 2, {500, 100}}, {'m', 1, {300, 100}}, {'m', 2, {350, 100}}, {'u', 1, {300, 100}}},
       {}},
      {"a finger that becomes first after its own start: no swipe",
       50,
       {{'d', 1, o}, {'d', 2, {500, 500}}, {'u', 1, {100, 120}}, {'u', 2, {500, 100}}},
       {}},
      {"after a pinch the next one-finger stroke counts",
       50,
       {{'d', 1, o},
        {'d', 2, {500, 500}},
        {'u', 1, {300, 100}},
        {'u', 2, {500, 100}},
        {'d', 1, o},
        {'u', 1, {100, 30}}},
       {SD::Down}},
      // A stroke whose start the detector did not see is no swipe (it used to be measured
      // from the previous start, or from (0, 0)).
      {"an unseen beginning: no swipe", 50, {{'d', 1, {300, 400}}, {'S', 0, {}}, {'u', 1, {300, 400}}}, {}},
      {"an unseen beginning after a seen stroke: no swipe",
       50,
       {{'d', 1, o}, {'u', 1, o}, {'H', 0, {}}, {'d', 1, {300, 400}}, {'V', 0, {}}, {'u', 1, {300, 100}}},
       {}},
  };
  for (const StrokeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole list is compared, so a swipe raised twice fails as well as a missing or wrong one.
    EXPECT_EQ(run(c), c.expected);
  }
}

// A detector with its default threshold and no subscribers, in a new world for each test.
class SwipeEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::reset();
    detector = eng::GameObject::create("SwipeControls")->addComponent<SwipeControls>();
  }
  // A stroke of 200 px in two frames. Press and release need a step each, as a stroke whose start
  // was not seen raises nothing.
  void swipeRight() {
    eng::input().pointerDown(1, {100, 100});
    eng::Engine::get().step(kDt);
    eng::input().pointerUp(1, {300, 100});
    eng::Engine::get().step(kDt);
  }
  // The world owns the detector; the pointer is good until the next reset or until its object is
  // destroyed.
  SwipeControls* detector = nullptr;
};

TEST_F(SwipeEventTest, HandlersRunInOrderAndMayChangeTheListWhileRunning) {
  std::string calls;
  SwipeEvent& ev = detector->OnSwipe;
  // Declared before the handlers because these capture them by reference; the values are filled in
  // when subscribe returns, before the first swipe.
  SwipeEvent::Token b = 0, d = 0;
  ev.subscribe([&](SD) { calls += 'A'; });
  b = ev.subscribe([&](SD) {
    calls += 'B';
    EXPECT_TRUE(ev.unsubscribe(b));  // itself
  });
  ev.subscribe([&](SD) {
    calls += 'C';
    // True on the first swipe only, while D is still on the list, so E is added once and not again
    // on later swipes.
    if (ev.unsubscribe(d))                      // one further down the list: not called any more
      ev.subscribe([&](SD) { calls += 'E'; });  // joins from the next swipe on
  });
  d = ev.subscribe([&](SD) { calls += 'D'; });

  swipeRight();
  // B has run before it removes itself; D is removed before its turn; E was added too late for
  // this round.
  EXPECT_EQ(calls, "ABC");
  calls.clear();
  swipeRight();
  EXPECT_EQ(calls, "ACE");
  // Four handlers at the start, less B and D, plus E.
  EXPECT_EQ(ev.size(), 3u);
}

TEST_F(SwipeEventTest, OwnersDropTheirHandlersAndUnheardSwipesAreNotKept) {
  std::vector<SD> got;
  // Its address is what marks the handlers as belonging together; the value plays no part.
  int owner = 0;
  SwipeEvent& ev = detector->OnSwipe;
  ev.subscribe([&](SD) { ADD_FAILURE() << "removed handler called"; }, &owner);
  ev.subscribe([&](SD) { ADD_FAILURE() << "removed handler called"; }, &owner);
  EXPECT_EQ(ev.unsubscribeOwner(&owner), 2);
  EXPECT_TRUE(ev.empty());
  swipeRight();  // nobody listens: dropped

  ev.subscribe([&](SD dir) { got.push_back(dir); });
  // A further frame with a listener in place shows that the unheard swipe was dropped and not held
  // back for the next subscriber.
  eng::Engine::get().step(kDt);
  EXPECT_TRUE(got.empty());
  swipeRight();
  EXPECT_EQ(got, std::vector<SD>{SD::Right});
  // A token that is not on the list is refused with false.
  EXPECT_FALSE(ev.unsubscribe(12345));
}

TEST_F(SwipeEventTest, InstanceIsTheLiveDetectorAndClonesStartWithoutSubscribers) {
  EXPECT_EQ(SwipeControls::instance, detector);
  int calls = 0;
  detector->OnSwipe.subscribe([&](SD) { ++calls; });
  detector->swipeThreshold = 80;

  // The clone takes over the threshold but not the handler, and becomes the instance as the latest
  // one made. Had the handler been copied, the count at the end could reach 2.
  SwipeControls* clone = eng::instantiate(detector);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(SwipeControls::instance, clone);
  EXPECT_TRUE(clone->OnSwipe.empty());
  EXPECT_EQ(clone->swipeThreshold, 80);

  eng::destroyImmediate(clone->gameObject());
  // The pointer goes to null when the clone dies and does not fall back to the original, which is
  // still alive and still listening.
  EXPECT_EQ(SwipeControls::instance, nullptr);
  swipeRight();  // the original still works, once
  EXPECT_EQ(calls, 1);
}

TEST(SwipeControlsThreshold, IsThreeMillimetresOnDenseScreensAndNeverBelowFifty) {
  // Three millimetres are dpi / 25.4 * 3 pixels, which passes the floor of 50 from about 423 dpi
  // on. At 508 dpi it is 20 * 3 = 60.
  EXPECT_FLOAT_EQ(SwipeControls::thresholdForScreen(0), 50);  // 160 dpi: 3 mm = 18.9 px
  EXPECT_FLOAT_EQ(SwipeControls::thresholdForScreen(160), 50);
  EXPECT_NEAR(SwipeControls::thresholdForScreen(508), 60, 1e-3);  // 20 px per mm
  EXPECT_FLOAT_EQ(SwipeControls::thresholdForScreen(-3), 50);
}

}  // namespace
