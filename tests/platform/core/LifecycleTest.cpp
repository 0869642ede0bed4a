// Creation, enable, first-frame, disable and destroy hooks of components.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/HookRecorder.h"

using namespace platform;
using namespace hosttest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Lifecycle = HostTest;

/// A recorder that skips the per-frame hooks, so journals show the lifecycle only.
Recorder* Quiet(Recorder* r) {
  // Assigning replaces whatever list r had before. A quiet hook stays out of the journal, but a
  // handler stored in r->on for it still runs, which the spawner tests below rely on.
  r->quiet = {"Update", "LateUpdate", "FixedUpdate"};
  return r;
}

// The setup callback runs before the creation hook, which is why "A.Awake" already carries the
// label and why SetEnabled(false) there comes early enough to hold back OnEnable.
TEST_F(Lifecycle, DisabledComponentGetsItsCreationHookOnlyUntilEnabled) {
  GameObject* obj = world.CreateObject("A");
  auto* r = obj->AddComponent<Recorder>([](Recorder& c) {
    c.label = "A";
    c.SetEnabled(false);
  });
  Quiet(r);
  EXPECT_THAT(Take(), ElementsAre("A.Awake"));
  Steps(2);
  EXPECT_THAT(Take(), IsEmpty()) << "no enable, first-frame or per-frame hooks while disabled";
  // OnEnable runs inside SetEnabled itself, while Start waits for the next Step. The two are
  // therefore taken from the journal separately.
  r->SetEnabled(true);
  EXPECT_THAT(Take(), ElementsAre("A.OnEnable"));
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("A.Start"));
}

TEST_F(Lifecycle, EnableAndDisableHooksFollowEnabledAndActive) {
  Recorder* r = Quiet(Make("A"));
  world.Step(kFrame);
  // Drops the Awake, OnEnable and Start entries, so that the first change below is compared with
  // its own hooks alone.
  Take();
  // One switch and the hooks it must cause at once, without a Step. The rows share one component,
  // so each expectation depends on the state left by the rows before it and their order matters.
  struct Change {
    std::function<void()> act;
    Lines expected;
  };
  GameObject* obj = r->gameObject();
  std::vector<Change> changes = {
      {[&] { r->SetEnabled(false); }, {"A.OnDisable"}},
      {[&] { r->SetEnabled(false); }, {}},
      {[&] { obj->SetActive(false); }, {}},  // already disabled: nothing to switch off
      {[&] { r->SetEnabled(true); }, {}},    // enabled but the object is off
      {[&] { obj->SetActive(true); }, {"A.OnEnable"}},
      {[&] { obj->SetActive(true); }, {}},
      {[&] { obj->SetActive(false); }, {"A.OnDisable"}},
      {[&] { obj->SetActive(true); }, {"A.OnEnable"}},
  };
  // Hooks follow the combined state, enabled and active together. After the third row both are
  // off, so enabling alone gives nothing and the activation that follows gives OnEnable.
  for (size_t i = 0; i < changes.size(); ++i) {
    changes[i].act();
    EXPECT_EQ(Take(), changes[i].expected) << "change " << i;
  }
  Steps(2);
  EXPECT_THAT(Take(), IsEmpty()) << "the first-frame hook never runs twice";
}

TEST_F(Lifecycle, CreationHooksWaitWhileTheObjectIsInactive) {
  GameObject* parent = world.CreateObject("P");
  parent->SetActive(false);
  // Make can label the child and add it to the hierarchy while its parent is off, but Awake stays
  // pending through both steps below.
  Recorder* child = Quiet(Make("C", &parent->transform()));
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  Steps(2);
  EXPECT_THAT(Take(), IsEmpty());
  parent->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("C.Awake", "C.OnEnable"));
  // Off and on again before any frame has run: the component gets the disable and enable pair, and
  // its pending Start survives to the next Step.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("C.OnDisable", "C.OnEnable")) << "the creation hook runs once";
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("C.Start"));
}

// The recorders are not made quiet here, because the per-frame entries are what is measured. A
// step of 0.02 puts one FixedUpdate into the measured frame, ahead of Update and LateUpdate.
TEST_F(Lifecycle, PerFrameHooksOnlyForStartedEnabledComponentsOnActiveObjects) {
  Recorder* on = Make("On");
  Recorder* disabled = Make("Disabled");
  Recorder* inactive = Make("Inactive");
  Recorder* child = Make("Child", inactive->transform());
  // Gets the Start hooks of all four out of the way, so the later journal holds per-frame hooks
  // alone.
  world.Step(0.02f);
  Take();
  disabled->SetEnabled(false);
  inactive->gameObject()->SetActive(false);
  Take();
  world.Step(0.02f);
  EXPECT_THAT(Take(), ElementsAre("On.FixedUpdate", "On.Update", "On.LateUpdate"));
  // The child's own flag stays true when its parent is switched off. Only the value that takes the
  // ancestors into account turns false, and that one decides whether hooks run.
  EXPECT_TRUE(child->gameObject()->activeSelf());
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  EXPECT_FALSE(child->isActiveAndEnabled());
  EXPECT_TRUE(on->isActiveAndEnabled());
}

TEST_F(Lifecycle, DeactivatingAParentSwitchesOffEveryComponentBelowIt) {
  Recorder* root = Quiet(Make("Root"));
  Recorder* mid = Quiet(Make("Mid", root->transform()));
  Recorder* leaf = Quiet(Make("Leaf", mid->transform()));
  Recorder* offLeaf = Quiet(Make("OffLeaf", mid->transform()));
  // Switched off by itself before the root is. Its OnDisable is dropped by the Take below, and it
  // must appear in neither of the two later journals.
  offLeaf->gameObject()->SetActive(false);
  Take();
  root->gameObject()->SetActive(false);
  // Hooks run from the parent down, in the same order for switching off and on.
  EXPECT_THAT(Take(), ElementsAre("Root.OnDisable", "Mid.OnDisable", "Leaf.OnDisable"));
  EXPECT_FALSE(leaf->isActiveAndEnabled());
  root->gameObject()->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("Root.OnEnable", "Mid.OnEnable", "Leaf.OnEnable"))
      << "an object switched off itself stays off";
  EXPECT_FALSE(offLeaf->gameObject()->activeInHierarchy());
}

TEST_F(Lifecycle, FirstFrameHookNeverRunsForAComponentRemovedBeforeIt) {
  Recorder* spawner = Quiet(Make("Spawner"));
  world.Step(kFrame);
  Take();
  // The handler runs in the middle of a frame, so A and B get Awake and OnEnable at once but have
  // missed that frame's Start pass. They are removed before the next one comes.
  spawner->on["Update"] = [this](Recorder& s) {
    Recorder* a = Quiet(Make("A"));
    Recorder* b = Quiet(Make("B"));
    GameObject::Destroy(a);                // the component only
    GameObject::Destroy(b->gameObject());  // the whole object
    // Makes the spawning a one-time event. Otherwise the two steps at the end would create new
    // objects and the journal would not be empty.
    s.on.erase("Update");
  };
  world.Step(kFrame);
  // Both kinds of removal give the same pair per component, OnDisable then OnDestroy, and A's pair
  // is complete before B's begins.
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.OnDisable", "A.OnDestroy",
                                  "B.OnDisable", "B.OnDestroy"));
  Steps(2);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Lifecycle, ComponentCreatedDuringThePerFramePassStartsAtTheNextFrame) {
  Recorder* spawner = Quiet(Make("Spawner"));
  world.Step(kFrame);
  Take();
  spawner->on["Update"] = [this](Recorder& s) {
    // Left without Quiet on purpose: a New.Update or New.LateUpdate in the frame of its creation
    // would show up in the journal and fail the test.
    Make("New");
    s.on.erase("Update");
  };
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("New.Awake", "New.OnEnable"));
  world.Step(kFrame);
  // Start comes ahead of FixedUpdate, so a component's first physics step already sees what its
  // Start has set up.
  EXPECT_THAT(Take(), ElementsAre("New.Start", "New.FixedUpdate", "New.Update", "New.LateUpdate"));
}

TEST_F(Lifecycle, DestroyHookComesAfterTheDisableHookAndOnlyForObjectsEverActive) {
  Recorder* live = Quiet(Make("Live"));
  Recorder* disabled = Quiet(Make("Disabled"));
  // OnDisable is delivered here and dropped by the Take below, so the removal later adds only
  // OnDestroy. The same holds for WasActive, whose object is switched off.
  disabled->SetEnabled(false);
  Recorder* wasActive = Quiet(Make("WasActive"));
  wasActive->gameObject()->SetActive(false);
  GameObject* never = world.CreateObject("Never");
  never->SetActive(false);
  // The object is already inactive when the component is added, so Awake never runs, and without
  // it there is no OnDestroy either.
  Quiet(never->AddComponent<Recorder>([](Recorder& r) { r.label = "Never"; }));
  world.Step(kFrame);
  Take();
  for (Recorder* r : {live, disabled, wasActive}) GameObject::Destroy(r->gameObject());
  GameObject::Destroy(never);
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("Live.OnDisable", "Live.OnDestroy", "Disabled.OnDestroy", "WasActive.OnDestroy"));
}

// A scene's components see each other's objects in their creation hooks: hooks wait until the
// whole scene is built, and every first-frame hook waits until all creation hooks have run.
TEST_F(Lifecycle, SceneRunsAllCreationAndEnableHooksBeforeAnyFirstFrameHook) {
  // The builder is run by LoadSceneNow. The name is a pointer to a string literal, so capturing it
  // by value in the setup callback is enough.
  World::RegisterScene("LifecycleScene", [] {
    for (const char* name : {"First", "Second"}) {
      GameObject* obj = GameObject::Create(name);
      auto* r = obj->AddComponent<Recorder>([name](Recorder& c) { c.label = name; });
      Quiet(r);
      // Setting this after AddComponent works only because the scene load holds the hooks back. On
      // an active object outside a load, Awake would have run already.
      r->on["Awake"] = [](Recorder& c) {
        const char* other = c.label == "First" ? "Second" : "First";
        TheJournal().Add(std::string(other) + (GameObject::Find(other) ? " found" : " missing"));
      };
    }
  });
  world.LoadSceneNow("LifecycleScene");
  // First finds Second although Second is created later. Awake and OnEnable run as a pair per
  // component, not as two passes over the scene.
  EXPECT_THAT(Take(), ElementsAre("First.Awake", "Second found", "First.OnEnable", "Second.Awake", "First found",
                                  "Second.OnEnable"));
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("First.Start", "Second.Start"));
}

TEST_F(Lifecycle, DisablingBeforeTheFirstFrameDelaysTheFirstFrameHook) {
  Recorder* r = Quiet(Make("A"));
  r->SetEnabled(false);
  // This frame would have run Start had the component been enabled. The Take below discards the
  // creation, enable and disable entries.
  world.Step(kFrame);
  Take();
  r->SetEnabled(true);
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("A.OnEnable", "A.Start"));
}

}  // namespace
