// The play scene's panels as drawn: the win card's buttons sit like the pause card's,
// nothing covering the guide lets it show through, and the guide speaks of the input
// at hand.
#include <gtest/gtest.h>

#include <functional>

#include "../player/play_fixture.h"
#include "ads/sdk/house_ad_overlay.h"
#include "ads/sdk/simulated_ads_sdk.h"
#include "engine/render/render_frame.h"

using namespace corridors;

namespace {

class PlayPanelsTest : public PlayFixture {
 protected:
  static eng::GameObject* under(eng::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name == name) return root;
    for (eng::Transform* t : root->transform().children())
      if (eng::GameObject* o = under(t->gameObject(), name)) return o;
    return nullptr;
  }
  static eng::Rect rect(eng::GameObject* o) { return o->getComponent<eng::RectTransform>()->screenRect(); }
  // Vertices of the UI as it would be drawn now.
  static std::size_t drawnVertices() {
    eng::RenderFrame out;
    eng::Engine::get().ui().gather(eng::world(), eng::services().screenSize(), out);
    std::size_t n = 0;
    for (auto& b : out.ui) n += b.vertices.size();
    return n;
  }
  GameManager& gm() { return *GameManager::instance; }
};

TEST_F(PlayPanelsTest, WinHomeButtonHasThePauseCardsBottomMarginAndSpacing) {
  openPlayable(0, 1);
  eng::GameObject* win = gm().panelWIN.get();
  eng::GameObject* pause = gm().panelPAUSE.get();
  const eng::Rect winCard = rect(under(win, "WinCard")), pauseCard = rect(under(pause, "PauseCard"));
  const eng::Rect winHome = rect(under(win, "ButtonHome")), pauseHome = rect(under(pause, "ButtonHome"));
  const eng::Rect next = rect(under(win, "ButtonNext")), restart = rect(under(pause, "ButtonRestart"));
  EXPECT_NEAR(winHome.min.y - winCard.min.y, pauseHome.min.y - pauseCard.min.y, 0.01f);
  EXPECT_NEAR(next.min.y - winHome.max().y, restart.min.y - pauseHome.max().y, 0.01f);
  // The win card's text stays clear of its buttons.
  const eng::Rect subtitle = rect(under(win, "Subtitle"));
  EXPECT_GT(subtitle.min.y, next.max().y);
}

// With a cover up, showing the guide adds nothing to what is drawn; without one it does.
TEST_F(PlayPanelsTest, NothingOverTheGuideLetsItShowThrough) {
  openPlayable(0, 1);
  eng::GameObject* guide = gm().panelGuide.get();
  ASSERT_TRUE(panel("guide"));
  auto withAndWithoutGuide = [&] {
    guide->setActive(true);
    step(20);  // any fade done
    const std::size_t on = drawnVertices();
    guide->setActive(false);
    step();
    const std::size_t off = drawnVertices();
    guide->setActive(true);
    step();
    return std::make_pair(on, off);
  };
  auto [bare, bareOff] = withAndWithoutGuide();
  EXPECT_GT(bare, bareOff) << "uncovered, the guide is drawn";

  struct Cover {
    const char* what;
    std::function<void()> show, hide;
  } covers[] = {
      {"video offer", [&] { gm().panelVideoAds->setActive(true); }, [&] { gm().panelVideoAds->setActive(false); }},
      {"pause", [&] { gm().setUI(gm().panelPAUSE.get()); }, [&] { gm().setUI(gm().panelUI.get()); }},
      {"win", [&] { gm().setUI(gm().panelWIN.get()); }, [&] { gm().setUI(gm().panelUI.get()); }},
      {"interstitial",
       [] { static_cast<adsdk::SimulatedAdsSdk&>(adsdk::sdk()).overlay()->showInterstitial(nullptr, nullptr); },
       [] { static_cast<adsdk::SimulatedAdsSdk&>(adsdk::sdk()).overlay()->showInterstitial(nullptr, nullptr); }},
  };
  for (const Cover& c : covers) {
    SCOPED_TRACE(c.what);
    c.show();
    auto [on, off] = withAndWithoutGuide();
    EXPECT_EQ(on, off);
    EXPECT_TRUE(guide->activeSelf()) << "still shown as far as the game is concerned";
    if (std::string(c.what) != "interstitial") c.hide();
  }
}

TEST_F(PlayPanelsTest, GuideNamesKeysOnlyWhereAKeyboardIsInUse) {
  openPlayable(0, 1);
  eng::UIText* line = under(gm().panelGuide.get(), "Line3")->getComponent<eng::UIText>();
  auto& services = static_cast<eng::RecordingServices&>(eng::services());
  EXPECT_EQ(line->text, "Pinch with two fingers to zoom") << "a phone by default";
  services.keyboard = true;  // a desktop window
  step();
  EXPECT_EQ(line->text, "Keys: W A S D or arrows, Q E turn");
  services.keyboard = false;
  step();
  EXPECT_EQ(line->text, "Pinch with two fingers to zoom");
  eng::input().keyDown(eng::Key::Escape);  // a phone's back button says nothing
  step();
  EXPECT_EQ(line->text, "Pinch with two fingers to zoom");
  key(eng::Key::Q);
  step();
  EXPECT_EQ(line->text, "Keys: W A S D or arrows, Q E turn") << "a key was pressed";
}

}  // namespace
