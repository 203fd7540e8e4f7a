// The widget kit's row stack: rows follow each other down a card and move to a new page
// where they would pass its foot.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "support/fresh_game_test.h"
#include "ui/row_stack.h"

using namespace corridors;

namespace {

using RowStackTest = FreshGameTest;

TEST_F(RowStackTest, RowsFillAPageThenStartTheNext) {
  struct Case {
    const char* what;
    std::vector<float> heights;
    std::vector<int> pages;  // each row's page, from 0
    std::vector<float> tops;
  } cases[] = {
      {"one page", {100, 100}, {0, 0}, {-400, -500}},
      {"exactly to the foot", {100, 100, 100, 100, 100}, {0, 0, 0, 0, 0}, {-400, -500, -600, -700, -800}},
      {"one past it", {100, 100, 100, 100, 100, 100}, {0, 0, 0, 0, 0, 1}, {-400, -500, -600, -700, -800, -400}},
      {"taller than a page: a page of its own", {100, 700, 50}, {0, 1, 2}, {-400, -400, -400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::GameObject* card = eng::GameObject::create("Card");
    ui_kit::RowStack stack(card, "Page", -400, -900);
    for (std::size_t i = 0; i < c.heights.size(); ++i) {
      const ui_kit::RowStack::Row r = stack.add(c.heights[i]);
      ASSERT_LT(static_cast<std::size_t>(c.pages[i]), stack.pages().size());
      EXPECT_EQ(r.page, stack.pages()[static_cast<std::size_t>(c.pages[i])]) << "row " << i;
      EXPECT_FLOAT_EQ(r.top, c.tops[i]) << "row " << i;
      EXPECT_FLOAT_EQ(r.centre(), c.tops[i] - c.heights[i] / 2) << "row " << i;
    }
    EXPECT_EQ(stack.pages().back()->name, "Page" + std::to_string(stack.pages().size()));
    EXPECT_EQ(stack.pages().front()->parent(), card);
  }
}

// Fixed rows sit on the card over every page and move the pages' rows down; the foot row
// hangs under the pages' bottom line.
TEST_F(RowStackTest, FixedRowsComeBeforeThePagesAndTheFootUnderThem) {
  eng::GameObject* card = eng::GameObject::create("Card");
  ui_kit::RowStack stack(card, "Page", -100, -600);
  const ui_kit::RowStack::Row a = stack.fixed(150), b = stack.fixed(50);
  EXPECT_EQ(a.page, card);
  EXPECT_FLOAT_EQ(a.top, -100);
  EXPECT_FLOAT_EQ(b.top, -250);
  EXPECT_TRUE(stack.pages().empty()) << "no page before its first row";
  EXPECT_EQ(card->transform().children().size(), 0u);

  const float heights[] = {100, 100, 100, 100};
  const float tops[] = {-300, -400, -500, -300};  // the fourth passes -600: a new page, under the fixed rows
  for (int i = 0; i < 4; ++i) {
    const ui_kit::RowStack::Row r = stack.add(heights[i]);
    EXPECT_FLOAT_EQ(r.top, tops[i]) << "row " << i;
    EXPECT_EQ(r.page, stack.pages()[i < 3 ? 0 : 1]) << "row " << i;
  }
  const ui_kit::RowStack::Row foot = stack.foot(100);
  EXPECT_EQ(foot.page, card);
  EXPECT_FLOAT_EQ(foot.centre(), -650);
}

}  // namespace
