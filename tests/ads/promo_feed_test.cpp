// Reading the promotion feed text and forming its address from the settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/promo_feed.h"

using namespace corridors;

namespace {

// Feeds parsePromoFeed and promoFeedLink plain strings and compares the results, with no engine or
// network involved. The parser turns text into a field count and whole entries of name, link and
// image. The link function fills in the game's name. Both tests are tables, so a new rule needs
// only a new row.
TEST(PromoFeedTest, ReadsFieldsInTheirExactOrder) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t fields;
    std::vector<std::vector<std::string>> entries;  // name, link, image
  };
  const std::vector<std::vector<std::string>> abc = {{"A", "B", "C"}};
  // A CR LF pair is removed before lone line feeds are taken as separators, so "A\r\nB\r\nC\r\n"
  // becomes the single field "ABC". A final "\n" does separate and adds an empty fourth field.
  // "A|B|" has four characters, one under the minimum, and yields nothing.
  const Case cases[] = {
      {"three fields", "A|B|C", 3, abc},
      {"three fields, final line feed", "A|B|C\n", 4, abc},
      {"bare line feeds separate", "A\nB\nC", 3, abc},
      {"CR LF lines join into one field", "A\r\nB\r\nC\r\n", 1, {}},
      {"lone CRs vanish", "A\r|B|\rC\r", 3, abc},
      {"CR CR LF leaves nothing between", "A\r\r\nB|C|D", 3, {{"AB", "C", "D"}}},
      {"empty fields count", "||||x", 5, {{"", "", ""}}},
      {"seven fields: the seventh ignored", "n1|l1|i1|n2|l2|i2|n3", 7, {{"n1", "l1", "i1"}, {"n2", "l2", "i2"}}},
      {"twelve fields: three entries kept",
       "a|b|c|d|e|f|g|h|i|j|k|l",
       12,
       {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}}},
      {"under five characters", "A|B|", 0, {}},
      {"empty", "", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The limit of 3 caps the entries kept but not the field count: twelve fields are still
    // counted as 12.
    PromoFeed feed = parsePromoFeed(c.text, 3);
    EXPECT_EQ(feed.fieldCount, c.fields);
    // This has to stop the test on a mismatch, as the loop below indexes both lists by the same k.
    ASSERT_EQ(feed.entries.size(), c.entries.size());
    for (std::size_t k = 0; k < c.entries.size(); ++k) {
      EXPECT_EQ(feed.entries[k].name, c.entries[k][0]);
      EXPECT_EQ(feed.entries[k].link, c.entries[k][1]);
      EXPECT_EQ(feed.entries[k].image, c.entries[k][2]);
    }
  }
}

TEST(PromoFeedTest, GameNameFillsAnEmptyGameValueOnly) {
  struct Case {
    std::string link, game, expected;
  };
  const std::string base = "http://promo.example/MyAdsControl/index.php";
  // The name is percent-encoded, so the ampersand in "Maze & More" becomes %26 and cannot begin a
  // new parameter. A GAME value already present is kept, and a missing one is not added.
  const Case cases[] = {
      {"", "corridors", ""},
      {base + "?GAME=&PLATFORM=", "corridors", base + "?GAME=corridors&PLATFORM="},
      {base + "?GAME=&PLATFORM=", "Maze & More", base + "?GAME=Maze%20%26%20More&PLATFORM="},
      {base + "?GAME=othergame&PLATFORM=", "corridors", base + "?GAME=othergame&PLATFORM="},
      {base + "?PLATFORM=", "corridors", base + "?PLATFORM="},
  };
  for (const Case& c : cases) EXPECT_EQ(promoFeedLink(c.link, c.game), c.expected) << c.link;
}

}  // namespace
