// Callbacks with small captures kept inside and large ones on the heap behave alike.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/callback.h"

namespace {

using eng::Callback;

TEST(Callback, SmallAndLargeCapturesCallCopyMoveAndRelease) {
  auto counter = std::make_shared<int>(0);
  std::array<char, 200> big{};
  big[0] = 1;
  Callback small = [counter] { ++*counter; };
  Callback large = [counter, big] { *counter += big[0] * 10; };
  for (Callback* c : {&small, &large}) {
    ASSERT_TRUE(*c);
    Callback copy = *c;
    Callback moved = std::move(copy);
    EXPECT_FALSE(copy);  // a moved-from callback is empty
    moved();
    (*c)();
  }
  EXPECT_EQ(*counter, 22);
  EXPECT_EQ(counter.use_count(), 3);  // the two originals hold their captures
  small = nullptr;
  large = Callback();
  EXPECT_EQ(counter.use_count(), 1);
  Callback none;
  EXPECT_FALSE(none);
  none();  // calling an empty one does nothing
}

}  // namespace
