// A Ref to a plain interface a component implements: it follows its owner and reads as
// null once the owner is swept, whichever of the component or its object is named.
#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/interface_ref.h"

using namespace eng;

namespace {

class Greeter {
 public:
  virtual int greet() = 0;

 protected:
  ~Greeter() = default;
};

class Door : public ComponentT<Door>, public Greeter {
 public:
  int greet() override { return 7; }
};

class InterfaceRefTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::reset(); }
  void TearDown() override { Engine::destroy(); }
};

TEST_F(InterfaceRefTest, ReadsAsNullOnceTheOwnerIsSwept) {
  for (bool byObject : {false, true}) {
    SCOPED_TRACE(byObject ? "owned by the object" : "owned by the component");
    Door* door = GameObject::create("Door")->addComponent<Door>();
    Ref<Greeter> ref = byObject ? interfaceRef<Greeter>(door->gameObject(), door) : interfaceRef<Greeter>(door, door);
    ASSERT_NE(ref.get(), nullptr);
    EXPECT_EQ(ref.get(), static_cast<Greeter*>(door));
    EXPECT_EQ(ref->greet(), 7);
    const Ref<Greeter> copy = ref;
    destroy(door->gameObject());
    EXPECT_NE(ref.get(), nullptr) << "a destroy takes effect at the end of the frame";
    Engine::get().step(1.0f / 60.0f);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
  }
}

TEST_F(InterfaceRefTest, NoOwnerOrNoImplementationIsNull) {
  Door* door = GameObject::create("Door")->addComponent<Door>();
  EXPECT_EQ(interfaceRef<Greeter>(static_cast<Door*>(nullptr), door).get(), nullptr);
  EXPECT_EQ(interfaceRef<Greeter>(door, static_cast<Greeter*>(nullptr)).get(), nullptr);
}

}  // namespace
