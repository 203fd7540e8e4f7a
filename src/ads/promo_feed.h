#pragma once
// The cross-promotion feed text: name, link and image address triplets.
//
// Reading, in order: a text under 5 characters has no entries; every CR LF pair is
// deleted (so such a line break joins its lines), then every other CR, then each LF
// becomes "|"; the text is split at "|" (empty fields count); every complete group of
// three fields is one entry, trailing fields are dropped.
#include <cstddef>
#include <string>
#include <vector>

namespace corridors {

struct PromoEntry {
  std::string name, link, image;
};

struct PromoFeed {
  std::size_t fieldCount = 0;       // after splitting; 0 for a too-short text
  std::vector<PromoEntry> entries;  // at most the maxEntries asked for; later groups ignored
};

PromoFeed parsePromoFeed(const std::string& text, std::size_t maxEntries);

// The feed's base address from the settings: `link` as given (it ends in "&PLATFORM="),
// except that an empty GAME value ("?GAME=&..." or "&GAME=&...") takes `game`,
// percent-encoded. Empty `link`: empty (no feed).
std::string promoFeedLink(const std::string& link, const std::string& game);

}  // namespace corridors
