// A component's one list of reference fields: the clone remaps what it names (plain,
// nested, in structs, and a base's list too) and the dump lists the same fields.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ref_visitor.h"

namespace {

using namespace eng;

class Holder : public ComponentT<Holder> {
 public:
  struct Pair {
    Ref<GameObject> first;
    Ref<Holder> second;
    void refs(RefVisitor& v) {
      v("first", first);
      v("second", second);
    }
  };
  Ref<GameObject> one;
  std::vector<std::vector<Ref<GameObject>>> grid;
  std::array<Ref<Holder>, 2> pair;
  std::vector<Pair> pairs;
  Ref<GameObject> unlisted;  // not in the list: left as it is
  void refs(RefVisitor& v) {
    v("one", one);
    v("grid", grid);
    v("pair", pair);
    v("pairs", pairs);
  }
};

// Lists only its own field; the base's list is walked as well, once.
class MoreHolder : public ComponentT<MoreHolder, Holder> {
 public:
  Ref<GameObject> extra;
  void refs(RefVisitor& v) { v("extra", extra); }
};
class SameHolder : public ComponentT<SameHolder, Holder> {};  // lists nothing new
class Bare : public ComponentT<Bare> {};

class RefVisitorTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::reset(); }
  void TearDown() override { Engine::reset(); }
};

TEST_F(RefVisitorTest, CloneRemapsEveryListedFieldInsideTheTreeAndKeepsTheRest) {
  GameObject* tmpl = GameObject::createTemplate("T");
  GameObject* kid = tmpl->createChild("kid");
  GameObject* outside = GameObject::create("outside");
  auto* h = tmpl->addComponent<MoreHolder>();
  auto* k = kid->addComponent<Holder>();
  h->one = kid;
  h->grid = {{kid, outside}, {}, {kid}};
  h->pair = {Ref<Holder>(k), Ref<Holder>(h)};
  h->pairs = {{kid, k}, {outside, nullptr}};
  h->unlisted = kid;
  h->extra = kid;

  MoreHolder* c = instantiate(h);
  ASSERT_NE(c, nullptr);
  GameObject* ckid = c->gameObject()->findChild("kid");
  Holder* ck = ckid->getComponent<Holder>();
  ASSERT_NE(ck, nullptr);
  EXPECT_EQ(c->one.get(), ckid);
  ASSERT_EQ(c->grid.size(), 3u);
  EXPECT_EQ(c->grid[0][0].get(), ckid);
  EXPECT_EQ(c->grid[0][1].get(), outside);
  EXPECT_EQ(c->grid[2][0].get(), ckid);
  EXPECT_EQ(c->pair[0].get(), ck);
  EXPECT_EQ(c->pair[1].get(), c);
  EXPECT_EQ(c->pairs[0].first.get(), ckid);
  EXPECT_EQ(c->pairs[0].second.get(), ck);
  EXPECT_EQ(c->pairs[1].first.get(), outside);
  EXPECT_EQ(c->pairs[1].second.get(), nullptr);
  EXPECT_EQ(c->extra.get(), ckid) << "the derived type's own list";
  EXPECT_EQ(c->unlisted.get(), kid) << "a field the list leaves out is not remapped";
}

TEST_F(RefVisitorTest, DumpListsTheSameFieldsWithTheObjectsTheyReferTo) {
  GameObject* a = GameObject::create("a");
  GameObject* b = GameObject::create("b");
  auto* h = a->addComponent<MoreHolder>();
  auto* other = b->addComponent<SameHolder>();
  h->one = b;
  h->pair = {Ref<Holder>(other), nullptr};
  h->extra = a;
  std::vector<std::string> shown;
  for (const RefField& f : h->refFields())
    shown.push_back(std::string(f.name) + "=" + (f.target ? f.target->name : std::string("null")));
  // The base's fields first; empty vectors list nothing; a component shows as its object.
  EXPECT_EQ(shown, (std::vector<std::string>{"one=b", "pair=b", "pair=null", "extra=a"}));
  EXPECT_EQ(other->refFields().size(), 3u) << "an inheriting type without a list walks its base's once";
  EXPECT_TRUE(GameObject::create("plain")->addComponent<Bare>()->refFields().empty());
}

}  // namespace
