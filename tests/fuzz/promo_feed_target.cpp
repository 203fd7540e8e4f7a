// The promotion feed as the network may send it: the parser must give exactly the
// documented groups, and whatever the feed says, the promotion button opens only web
// addresses and the downloads ask only for web addresses.
//
// Input: byte 0 picks the entry limit (0 to 4), byte 1 which pictures download
// (bit k: entry k + 1 gets a picture), the rest is the feed text.
#include <algorithm>
#include <cctype>
#include <memory>

#include "ads/button_ads.h"
#include "ads/my_ads.h"
#include "ads/promo_feed.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/fake_http_client.h"
#include "engine/http.h"
#include "engine/image.h"
#include "engine/services.h"
#include "fresh_game.h"
#include "fuzz_targets.h"

using namespace corridors;

namespace fuzz {

namespace {

// The least a script runner needs to print a state line: frames report success without advancing
// the game, and screenshots fail.
class StillDriver : public corridors::FrameDriver {
 public:
  bool frame() override { return true; }
  void setScreen(int, int) override {}
  bool screenshot(const std::string&, std::string&) override { return false; }
};

// The reading rule, written out again on its own.
std::vector<std::string> expectedFields(const std::string& text) {
  // The first pass removes each CR LF pair whole, so such a line end joins its neighbours:
  // "a\r\nb|c" gives "ab" and "c". Only then are single LFs and bars taken as separators and
  // leftover CRs dropped. Merging the passes would make "\r\n" a separator.
  std::string noPairs;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    noPairs += text[i];
  }
  // Starts with one field, so text without a separator still counts as one.
  std::vector<std::string> fields(1);
  for (char c : noPairs) {
    if (c == '\r') continue;
    if (c == '\n' || c == '|')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

bool webAddress(const std::string& url) {
  std::string head = url.substr(0, 8);
  for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (head.rfind("http://", 0) != 0 && head.rfind("https://", 0) != 0) return false;
  // Spaces, control characters and DEL are refused anywhere in the address, while bytes above 0x7f
  // pass.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

std::string checkParser(const std::string& text, std::size_t maxEntries) {
  PromoFeed feed = parsePromoFeed(text, maxEntries);
  // Text under five bytes must give no fields at all, although the splitting rule alone would find
  // at least one.
  if (text.size() < 5) return feed.fieldCount == 0 && feed.entries.empty() ? "" : "a short text gave fields";
  std::vector<std::string> fields = expectedFields(text);
  if (feed.fieldCount != fields.size()) return "field count differs from the reading rule";
  // Only whole groups of three count, cut to the limit: 7 fields with a limit of 4 make 2 entries,
  // and the last field is left over. fieldCount above is still the uncut 7.
  const std::size_t n = std::min(fields.size() / 3, maxEntries);
  if (feed.entries.size() != n) return "entry count differs from the reading rule";
  for (std::size_t k = 0; k < n; ++k) {
    const PromoEntry& e = feed.entries[k];
    if (e.name != fields[3 * k] || e.link != fields[3 * k + 1] || e.image != fields[3 * k + 2])
      return "entry " + std::to_string(k) + " differs from the reading rule";
  }
  return "";
}

std::string checkLink(const std::string& link, const std::string& game) {
  const std::string out = promoFeedLink(link, game);
  if (link.empty()) return out.empty() ? "" : "an empty link gave an address";
  if (out == link) return "";
  // Only the game's name, percent-encoded, may have been put in.
  if (out.size() <= link.size()) return "the link lost characters";
  // Finds where the two strings part. For "a?GAME=&P=" turned into "a?GAME=x&P=", `at` is 7 and
  // one character was added, so the rest of the output from 8 must equal the rest of the link from
  // 7.
  std::size_t at = 0;
  while (at < link.size() && link[at] == out[at]) ++at;
  const std::size_t added = out.size() - link.size();
  if (out.compare(at + added, std::string::npos, link, at, std::string::npos) != 0) return "the link was rewritten";
  for (std::size_t i = at; i < at + added; ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if (!std::isalnum(c) && c != '-' && c != '_' && c != '.' && c != '~' && c != '%')
      return "the game name went in unencoded";
  }
  return "";
}

// The feed through the loader and the button, with pictures served as byte 1 says.
std::string checkButton(const std::string& text, unsigned pictures) {
  freshGame();
  auto http = std::make_unique<eng::FakeHttpClient>();
  // setHttp takes ownership, so this plain pointer is what remains for setting answers and reading
  // requests. It must not be used after endGame.
  eng::FakeHttpClient* fake = http.get();
  eng::setHttp(std::move(http));
  eng::config().set("promo.link=http://promo.test/feed?GAME=&PLATFORM=");
  // The fake answers by exact address, so this has to match what the loader builds from the same
  // setting.
  const std::string feedUrl = promoLinkFromConfig() + "ANDROID";
  fake->respond(feedUrl, text);
  eng::Image picture;
  picture.width = picture.height = 2;
  // Two by two pixels of four bytes each make the 16 bytes.
  picture.rgba.assign(16, 200);
  // Parsed again with the loader's own limit to learn the picture addresses. A picture byte of 5
  // has bits 0 and 2 set, so the first and third entries get one.
  PromoFeed parsed = parsePromoFeed(text, MyAds::kMaxEntries);
  for (std::size_t k = 0; k < parsed.entries.size(); ++k)
    if (pictures & (1u << k)) fake->respondImage(parsed.entries[k].image, picture);

  ensureMyAds();
  ButtonAds* button = buildPromoButton(nullptr);
  // Gives the feed and then its pictures some frames to arrive before the first press.
  step(4);
  auto& services = dynamic_cast<eng::RecordingServices&>(eng::services());
  const std::string defaultPage = eng::config().getString("promo.default_page");
  std::string problem;
  for (int press = 0; press < 4 && problem.empty(); ++press) {
    button->ButtonMoreGamePress();
    // Puts the shared timer past its limit, so the next frame changes the entry without waiting
    // out the real time.
    ButtonAds::time = ButtonAds::kSecondsPerEntry + 1;  // on to the next entry
    step();
    // The record isn't cleared between presses, so each round checks every address opened so far.
    // The default page is exempt because it comes from the settings and not from the feed.
    for (const std::string& url : services.openedUrls)
      if (url != defaultPage && !webAddress(url)) problem = "the button opened a non-web address: " + url;
  }
  for (const std::string& url : fake->requested())
    if (problem.empty() && !webAddress(url)) problem = "a download asked for a non-web address: " + url;
  if (problem.empty()) {
    // Feed text is not always UTF-8; the `state` line must still print.
    std::vector<corridors::ScriptCommand> commands;
    corridors::ScriptError error;
    corridors::parseScript("state\n", commands, error);
    StillDriver driver;
    std::string printed;
    // The JSON library throws when it prints a string that isn't valid UTF-8, so an exception is
    // reported as a finding and endGame still runs.
    try {
      corridors::ScriptRunner(driver, [&](const std::string& line) { printed = line; }).run(commands);
      if (printed.rfind("state: {", 0) != 0) problem = "no state line";
    } catch (const std::exception& e) {
      problem = std::string("the state line cannot be printed: ") + e.what();
    }
  }
  endGame();
  return problem;
}

}  // namespace

std::string promoFeed(const std::uint8_t* data, std::size_t size) {
  // Both leading bytes are needed before any text, so shorter inputs count as passed.
  if (size < 2) return "";
  const std::size_t maxEntries = data[0] % 5;
  const unsigned pictures = data[1];
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  std::string problem = checkParser(text, maxEntries);
  if (problem.empty()) {
    // A NUL splits the text into a link and a game name, which lets the input choose both. Without
    // one, the whole text is the link and the name is fixed.
    const std::size_t cut = text.find('\0');
    problem =
        cut == std::string::npos ? checkLink(text, "corridors") : checkLink(text.substr(0, cut), text.substr(cut + 1));
  }
  // This check starts a whole game, so it comes last and only for texts of up to 4096 bytes.
  if (problem.empty() && text.size() <= 4096) problem = checkButton(text, pictures);
  return problem;
}

}  // namespace fuzz
