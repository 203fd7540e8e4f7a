/*
 * Turns downloaded feed text into name, link and image entries, and completes the address the feed
 * is fetched from. Both functions work on their arguments alone; malformed input yields fewer
 * entries or an unchanged address instead of an error.
 */
#include "ads/promo_feed.h"

#include <algorithm>

namespace corridors {

PromoFeed parsePromoFeed(const std::string& text, std::size_t maxEntries) {
  PromoFeed feed;
  if (text.size() < 5) return feed;

  // CR LF pairs go first, scanning left to right without looking back, so "\r\r\n"
  // leaves one CR for the next pass.
  std::string noPairs;
  noPairs.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    noPairs += text[i];
  }
  std::vector<std::string> fields(1);
  for (char c : noPairs) {
    if (c == '\r') continue;
    if (c == '\n' || c == '|')
      fields.emplace_back();
    else
      fields.back() += c;
  }

  feed.fieldCount = fields.size();
  // Integer division drops an incomplete last group: 8 fields give 2 entries, while fieldCount
  // still says 8.
  const std::size_t count = std::min(fields.size() / 3, maxEntries);
  for (std::size_t k = 0; k < count; ++k) feed.entries.push_back({fields[3 * k], fields[3 * k + 1], fields[3 * k + 2]});
  return feed;
}

namespace {

std::string percentEncode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned bytes keep c >> 4 within 0 to 15 for non-ASCII text; a space (0x20) becomes %20.
  for (unsigned char c : s) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                 c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::string promoFeedLink(const std::string& link, const std::string& game) {
  if (link.empty()) return link;
  for (const char* key : {"?GAME=", "&GAME="}) {
    std::size_t at = link.find(key);
    if (at == std::string::npos) continue;
    // Both keys are 6 characters long, so the value starts here. A value already present wins, and
    // the link is returned unchanged.
    std::size_t value = at + 6;
    if (value == link.size() || link[value] == '&' || link[value] == '#')
      return link.substr(0, value) + percentEncode(game) + link.substr(value);
    return link;
  }
  return link;
}

}  // namespace corridors
