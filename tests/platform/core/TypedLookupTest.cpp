// Look-ups by type stay exact while the world remembers casts and per-type lists: the same
// answers as a plain dynamic_cast scan after components come, go, switch off or are queued for
// removal, for base classes, interfaces reached by a cross-cast and exact types alike.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ComponentCast.h"
#include "support/HookRecorder.h"

using namespace platform;
using namespace hosttest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using TypedLookup = HostTest;

class Shootable {
 public:
  virtual ~Shootable() = default;
  int hits = 0;
};
class Base : public Component {};
class Plain final : public Base {};
class Target final : public Base, public Shootable {};
class Other : public Component {};

/// What a look-up must answer when no component is queued for removal on its own: every T in
/// creation order, by plain dynamic_cast.
template <class T>
std::vector<T*> Scan(World& world, bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* o : world.Objects())
    if (includeInactive || o->activeInHierarchy())
      for (auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

TEST(ComponentCastTest, AnswersAsDynamicCastDoesForEveryPairAndRepeatedly) {
  World world;
  GameObject* obj = world.CreateObject("Mixed");
  Component* parts[] = {obj->AddComponent<Plain>(), obj->AddComponent<Target>(), obj->AddComponent<Other>()};
  for (int round = 0; round < 3; ++round) {  // the first round fills the memory, later ones read it
    for (Component* c : parts) {
      EXPECT_EQ(ComponentCast<Base>(c), dynamic_cast<Base*>(c));
      EXPECT_EQ(ComponentCast<Plain>(c), dynamic_cast<Plain*>(c));
      EXPECT_EQ(ComponentCast<Target>(c), dynamic_cast<Target*>(c));
      EXPECT_EQ(ComponentCast<Other>(c), dynamic_cast<Other*>(c));
      EXPECT_EQ(ComponentCast<Shootable>(c), dynamic_cast<Shootable*>(c)) << "cross-cast to an interface";
      EXPECT_EQ(ComponentCast<Component>(c), c);
    }
  }
  EXPECT_EQ(ComponentCast<Base>(static_cast<Component*>(nullptr)), nullptr);
  ComponentCast<Shootable>(parts[1])->hits = 2;
  EXPECT_EQ(static_cast<Target*>(parts[1])->hits, 2) << "the cast points at the right sub-object";
}

TEST_F(TypedLookup, ListsFollowAddsRemovalsQueuedRemovalsAndActivity) {
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B");
  Target* t1 = a->AddComponent<Target>();
  Plain* p1 = b->AddComponent<Plain>();
  auto same = [&] {
    EXPECT_EQ(world.FindObjectsOfType<Base>(), Scan<Base>(world, false));
    EXPECT_EQ(world.FindObjectsOfType<Base>(true), Scan<Base>(world, true));
    EXPECT_EQ(world.FindObjectsOfType<Shootable>(), Scan<Shootable>(world, false));
    EXPECT_EQ(world.FindObjectsOfType<Target>(true), Scan<Target>(world, true));
    auto first = Scan<Base>(world, false);
    EXPECT_EQ(world.FindObjectOfType<Base>(), first.empty() ? nullptr : first.front());
  };
  EXPECT_THAT(world.FindObjectsOfType<Base>(), ElementsAre(t1, p1));
  same();

  // Attached after the lists were made.
  Target* t2 = b->AddComponent<Target>();
  EXPECT_THAT(world.FindObjectsOfType<Shootable>(), ElementsAre(t1, t2));
  same();

  // Switched off: only the inactive look-up sees it; back on, it is seen again.
  a->SetActive(false);
  EXPECT_THAT(world.FindObjectsOfType<Base>(), ElementsAre(p1, t2));
  same();
  a->SetActive(true);
  same();

  // An object queued for removal keeps its components until the removal step; then they go.
  GameObject::Destroy(b);
  EXPECT_THAT(world.FindObjectsOfType<Base>(), ElementsAre(t1, p1, t2));
  world.Step(kFrame);
  EXPECT_THAT(world.FindObjectsOfType<Base>(true), ElementsAre(t1));
  same();

  // A component queued for removal on its own is hidden at once; then a new one of its type.
  GameObject::Destroy(t1);
  EXPECT_EQ(world.FindObjectOfType<Base>(true), nullptr);
  world.Step(kFrame);
  EXPECT_THAT(world.FindObjectsOfType<Base>(true), IsEmpty());
  EXPECT_EQ(world.FindObjectOfType<Target>(true), nullptr);
  Target* t3 = world.CreateObject("C")->AddComponent<Target>();
  EXPECT_THAT(world.FindObjectsOfType<Target>(), ElementsAre(t3));
  same();
}

}  // namespace
