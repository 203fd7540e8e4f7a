// SDL events become engine input: fingers (and the mouse as the first finger), keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include "gl_window.h"

namespace {

using render_test::GlWindow;

class SdlInput : public GlWindow {
 protected:
  void finger(Uint32 type, SDL_TouchID touch, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  void mouseButton(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 10;
    SDL_PushEvent(&e);
  }
  void key(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }
  // Pumps and starts a frame.
  const std::vector<eng::Touch>& step() {
    EXPECT_TRUE(platform.pumpEvents(input));
    input.beginFrame();
    return input.touches();
  }
  eng::Input input;
};

TEST_F(SdlInput, FingersBecomePointersInPixelsFromTheBottomLeft) {
  glm::ivec2 size = platform.drawableSize();
  ASSERT_GT(size.x, 0);
  // The mouse as a finger arrives twice: as a finger and as a mouse button. One pointer only.
  finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.25f, 0.25f);
  mouseButton(SDL_MOUSEBUTTONDOWN);
  auto touches = step();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].fingerId, 0);
  EXPECT_EQ(touches[0].phase, eng::TouchPhase::Began);
  EXPECT_FLOAT_EQ(touches[0].position.x, size.x * 0.25f);
  EXPECT_FLOAT_EQ(touches[0].position.y, size.y * 0.75f);

  // A second finger on a touch screen takes the next id; after the first lifts, a new
  // finger takes the lowest free id again.
  finger(SDL_FINGERDOWN, 7, 12345, 0.5f, 0.5f);
  finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.25f);
  touches = step();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[1].fingerId, 1);
  EXPECT_FLOAT_EQ(touches[0].position.x, size.x * 0.5f);
  finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.25f);
  mouseButton(SDL_MOUSEBUTTONUP);
  touches = step();
  EXPECT_EQ(touches[0].phase, eng::TouchPhase::Ended);
  finger(SDL_FINGERDOWN, 7, 999, 1.5f, -0.5f);  // outside the window: clamped to its edge
  touches = step();
  const eng::Touch* fresh = nullptr;
  for (const auto& t : touches)
    if (t.phase == eng::TouchPhase::Began) fresh = &t;
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->fingerId, 0);
  EXPECT_FLOAT_EQ(fresh->position.x, static_cast<float>(size.x));
  EXPECT_FLOAT_EQ(fresh->position.y, static_cast<float>(size.y));
}

// Focus loss also tells the game the window went away (it pauses an attempt in play).
TEST_F(SdlInput, KeysAndFocusLoss) {
  key(SDLK_w);
  key(SDLK_ESCAPE);
  key(SDLK_LEFT, true);  // auto-repeat is not a new press
  step();
  EXPECT_TRUE(input.getKeyDown(eng::Key::W));
  EXPECT_TRUE(input.getKeyDown(eng::Key::Escape));
  EXPECT_FALSE(input.getKeyDown(eng::Key::Left));

  // A finger held while the window loses focus is cancelled, not left stuck.
  finger(SDL_FINGERDOWN, 7, 1, 0.5f, 0.5f);
  step();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  auto touches = step();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].phase, eng::TouchPhase::Canceled);
  EXPECT_TRUE(input.wentAway()) << "the game pauses an attempt";
  EXPECT_TRUE(input.away());
  step();
  EXPECT_FALSE(input.wentAway()) << "once";
  EXPECT_TRUE(input.away());

  // Focus back; then minimised, and restored: away for as long as it lasts.
  const struct {
    Uint8 event;
    bool away, wentAway;
  } events[] = {{SDL_WINDOWEVENT_FOCUS_GAINED, false, false},
                {SDL_WINDOWEVENT_MINIMIZED, true, true},
                {SDL_WINDOWEVENT_RESTORED, false, false}};
  for (const auto& w : events) {
    SCOPED_TRACE(static_cast<int>(w.event));
    SDL_Event we{};
    we.type = SDL_WINDOWEVENT;
    we.window.event = w.event;
    SDL_PushEvent(&we);
    step();
    EXPECT_EQ(input.away(), w.away);
    EXPECT_EQ(input.wentAway(), w.wentAway);
  }

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(platform.pumpEvents(input));
}

// Text arrives only while a field has the keyboard: SDL's text events, Return, and Ctrl+V
// as the clipboard's text.
TEST_F(SdlInput, TextWhileAFieldHasTheKeyboard) {
  auto text = [](const char* t) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, t, sizeof(e.text.text));
    SDL_PushEvent(&e);
  };
  text("a");
  step();
  EXPECT_EQ(input.typedText(), "") << "no field, no text";

  platform.setTextInput(true, {10, 10}, {200, 50});
  EXPECT_TRUE(SDL_IsTextInputActive());
  text("\xC3\xA9");
  key(SDLK_RETURN);
  step();
  EXPECT_EQ(input.typedText(), std::string("\xC3\xA9") + eng::Input::kTypedReturn);
  EXPECT_TRUE(input.getKeyDown(eng::Key::Return));

  ASSERT_EQ(SDL_SetClipboardText("1-02MN"), 0) << SDL_GetError();
  SDL_Event v{};
  v.type = SDL_KEYDOWN;
  v.key.keysym.sym = SDLK_v;
  v.key.keysym.mod = KMOD_LCTRL;
  SDL_PushEvent(&v);
  step();
  EXPECT_EQ(input.typedText(), "1-02MN");

  platform.setTextInput(false, {0, 0}, {0, 0});
  EXPECT_FALSE(SDL_IsTextInputActive());
  SDL_PushEvent(&v);
  text("b");
  step();
  EXPECT_EQ(input.typedText(), "") << "the field let go";
}

}  // namespace
