// The context owns the run: what it holds goes in one fixed order when it is torn
// down, and a fresh one starts from the defaults.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/config.h"
#include "engine/context_slots.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/http.h"
#include "engine/settings_store.h"
#include "engine/state_report.h"

namespace {

std::vector<std::string>& order() {
  static std::vector<std::string> o;
  return o;
}

struct Probe : eng::ComponentT<Probe> {
  void onDestroy() override {
    // Objects go first: the store is still there for a last write.
    eng::settings().setInt("object", 1);
    order().push_back("object");
  }
};

template <int N>
struct Slot {
  int value = 0;
  ~Slot() {
    // Slots go before the store: a slot holding a table of the store closes it in time.
    eng::settings().setInt("slot" + std::to_string(N), 1);
    order().push_back("slot" + std::to_string(N));
  }
};

struct NoteStore : eng::MemorySettingsStore {
  ~NoteStore() override { order().push_back("store"); }
};
struct NoteHttp : eng::OfflineHttpClient {
  ~NoteHttp() override { order().push_back("http"); }
};
struct NoteAudio : eng::NullAudioBackend {
  ~NoteAudio() override { order().push_back("audio"); }
};

TEST(Context, TeardownGoesInItsFixedOrderWithSlotsNewestFirst) {
  eng::Engine::reset();
  order().clear();
  eng::setSettings(std::make_unique<NoteStore>());
  eng::setHttp(std::make_unique<NoteHttp>());
  eng::setAudio(std::make_unique<NoteAudio>());
  eng::GameObject::create("probe")->addComponent<Probe>();
  eng::Engine::get().slot<Slot<1>>();
  eng::Engine::get().slot<Slot<2>>();
  eng::Engine::get().slot<Slot<1>>().value = 5;  // asking again makes no second one
  eng::addStateProvider("probe", [] { return nlohmann::json(1); });
  eng::Engine::destroy();
  EXPECT_EQ(order(), (std::vector<std::string>{"object", "slot2", "slot1", "http", "audio", "store"}));
  order().clear();
}

TEST(Context, AFreshContextStartsFromTheDefaults) {
  eng::Engine::reset();
  eng::config().declareInt("probe.value", 3, 0, 9, "");
  ASSERT_TRUE(eng::config().set("probe.value=7"));
  eng::settings().setInt("key", 1);
  eng::Engine::get().slot<Slot<3>>().value = 4;
  eng::addStateProvider("probe", [] { return nlohmann::json(1); });
  eng::setBackgroundImageDecoding(true);

  eng::Engine::reset();
  order().clear();
  EXPECT_FALSE(eng::config().has("probe.value"));
  EXPECT_TRUE(eng::settings().all().empty());
  EXPECT_EQ(eng::Engine::get().slot<Slot<3>>().value, 0);
  EXPECT_FALSE(eng::collectState().contains("probe"));
  EXPECT_FALSE(eng::Engine::get().backgroundImageDecoding());
  eng::Engine::destroy();
  order().clear();
}

TEST(Context, TheSameStoreCanBeHandedToTheNextRun) {
  eng::Engine::reset();
  eng::settings().setInt("kept", 2);
  std::unique_ptr<eng::SettingsStore> store = eng::Engine::get().takeSettings();
  eng::Engine::reset();
  eng::setSettings(std::move(store));
  EXPECT_EQ(eng::settings().getInt("kept", 0), 2);
  eng::Engine::destroy();
}

// A static-looking name over a slot reads and writes the current context's value.
struct Named {
  int count = 1;
  std::shared_ptr<int> shared;
};
constexpr eng::SlotField<&Named::count> count{};
constexpr eng::SlotField<&Named::shared> shared{};

TEST(Context, SlotFieldsFollowTheCurrentContext) {
  eng::Engine::reset();
  EXPECT_EQ(count, 1);
  count = 4;
  count += 2;
  ++count;
  EXPECT_EQ(eng::Engine::get().slot<Named>().count, 7);
  EXPECT_FALSE(shared);
  shared = std::make_shared<int>(9);
  EXPECT_EQ(*shared, 9);
  EXPECT_TRUE(shared != nullptr);
  eng::Engine::reset();
  EXPECT_EQ(count, 1) << "a new run starts from the default";
  EXPECT_FALSE(shared);
  eng::Engine::destroy();
}

}  // namespace
