// Deferred removal, handles, scene loading, look-ups and templates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/HookRecorder.h"

using namespace platform;
using namespace hosttest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Objects = HostTest;

// OnDestroy is the one lifecycle hook left out of the list, so journals here show removals and
// little else.
Recorder* Silent(Recorder* r) {
  r->quiet = {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate", "OnDisable"};
  return r;
}

TEST_F(Objects, RemovalWaitsUntilAfterTheLatePassAndHappensBeforeRender) {
  Recorder* killer = Silent(Make("Killer"));
  Recorder* victim = Silent(Make("Victim"));
  Recorder* child = Silent(Make("Child", victim->transform()));
  // Handles turn false once their target is removed, so they can be tested after the removal, when
  // the raw pointers must no longer be used.
  Ref<GameObject> obj(victim->gameObject());
  Ref<Recorder> comp(victim);
  Ref<GameObject> childObj(child->gameObject());
  world.Step(kFrame);
  Take();
  killer->on["Update"] = [&](Recorder&) {
    // Destroy called from Update only sets the mark. The object, its component and its child all
    // stay usable through LateUpdate of the same frame.
    GameObject::Destroy(obj.get());
    EXPECT_TRUE(obj && obj->markedForRemoval()) << "only marked";
  };
  killer->on["LateUpdate"] = [&](Recorder&) {
    EXPECT_TRUE(obj) << "still alive in the late pass";
    EXPECT_TRUE(comp);
    EXPECT_TRUE(childObj);
  };
  world.renderCallback = [&] {
    TheJournal().Add("render");
    EXPECT_FALSE(obj) << "gone before render";
    EXPECT_FALSE(comp);
    EXPECT_FALSE(childObj) << "children go with it";
  };
  world.Step(kFrame);
  // The parent's component is destroyed before the child's, and both before the render callback.
  // Nothing was asked for Child by name; it goes because its parent does.
  EXPECT_THAT(Take(), ElementsAre("Victim.OnDestroy", "Child.OnDestroy", "render"));
  EXPECT_EQ(world.FindByName("Child"), nullptr);
  EXPECT_EQ(world.Objects().size(), 1u);
}

TEST_F(Objects, RemovalWithADelayWaitsThatManyScaledSeconds) {
  Recorder* victim = Silent(Make("Victim"));
  Ref<GameObject> obj(victim->gameObject());
  world.Step(kFrame);
  world.SetTimeScale(0.5f);
  Take();
  GameObject::Destroy(victim->gameObject(), 0.045f);  // due at 1/60 + 0.045 of scaled time
  // A delayed removal leaves the object unmarked until it is due, so until then look-ups and hooks
  // treat it as an ordinary object.
  EXPECT_FALSE(obj->markedForRemoval());
  // Collects the number of each frame that still had the object at render. Frame 6 stands at 1/60
  // + 5/120 = 0.0583 and frame 7 at 0.0667, with the due time of 0.0617 between them, so the last
  // entry is 6.
  std::vector<uint64_t> aliveAtRender;
  world.renderCallback = [&] {
    if (obj) aliveAtRender.push_back(Time::frameCount());
  };
  Steps(20);
  // scaled time advances 1/120 a frame from frame 2: 1/60 + 0.045 is reached at frame 7
  EXPECT_EQ(aliveAtRender.back(), 6u);
  EXPECT_THAT(Take(), ElementsAre("Victim.OnDestroy"));
}

TEST_F(Objects, RemovingAComponentKeepsItsObject) {
  Recorder* a = Silent(Make("A"));
  GameObject* obj = a->gameObject();
  // A second component of the same type on one object, so the look-up below has something to fall
  // back on once A is marked.
  auto* b = obj->AddComponent<Recorder>([](Recorder& r) { r.label = "B"; });
  Silent(b);
  Ref<Recorder> ha(a);
  Take();
  GameObject::Destroy(a);
  // The look-up skips A right after Destroy, before any Step, although A still exists until the
  // removal step.
  EXPECT_EQ(obj->GetComponent<Recorder>(), b) << "a component marked for removal is no longer looked up";
  world.Step(kFrame);
  EXPECT_FALSE(ha);
  EXPECT_EQ(obj->components().size(), 1u);
  EXPECT_THAT(Take(), ElementsAre("A.OnDestroy"));
}

TEST_F(Objects, DestroyHookRunsOnceWhenAComponentAndItsObjectGoTogether) {
  Recorder* a = Silent(Make("A"));
  Recorder* b = Silent(Make("B"));
  Recorder* c = Silent(Make("C"));
  Ref<Recorder> hc(c);
  // The handler holds a handle instead of a raw pointer, so it does not depend on whether C is
  // still there when B is destroyed.
  b->on["OnDestroy"] = [hc](Recorder&) { GameObject::Destroy(hc.get()); };  // asks for C mid-removal
  Take();
  // A is asked for twice, first through its object and then directly. C is asked for through its
  // object and again from B's OnDestroy. Each must still get one OnDestroy.
  GameObject::Destroy(a->gameObject());
  GameObject::Destroy(a);
  GameObject::Destroy(b->gameObject());
  GameObject::Destroy(c->gameObject());
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("A.OnDestroy", "B.OnDestroy", "C.OnDestroy"));
  EXPECT_TRUE(world.Objects().empty());
}

// Registers both scenes in the constructor, which runs anew for each test. SceneA has one object
// marked to survive a load and one that is not, SceneB a single plain object.
struct SceneFixture : HostTest {
  SceneFixture() {
    World::RegisterScene("ObjectsSceneA", [] {
      GameObject* keeper = GameObject::Create("Keeper");
      GameObject::Create("KeeperChild", &keeper->transform());
      // Only the parent is marked. KeeperChild survives because it hangs below Keeper.
      GameObject::DontDestroyOnLoad(keeper);
      GameObject::Create("SceneThing");
    });
    World::RegisterScene("ObjectsSceneB", [] { GameObject::Create("SceneBThing"); });
  }
  // Returns names in the order of World::Objects, which the tests compare exactly: survivors
  // first, then the objects of the new scene.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (GameObject* o : world.Objects()) out.push_back(o->name);
    return out;
  }
};

TEST_F(SceneFixture, LoadingKeepsSurvivorsWithTheirChildrenAndRemovesTheRest) {
  world.LoadSceneNow("ObjectsSceneA");
  // Made outside any scene builder, yet the next load removes it like the scene's own objects.
  GameObject::Create("Loose");
  EXPECT_THAT(Names(), ElementsAre("Keeper", "KeeperChild", "SceneThing", "Loose"));
  // Only files a request. The old objects remain until the Step below, which removes them and
  // builds the new scene.
  world.LoadScene("ObjectsSceneB");
  EXPECT_EQ(world.Objects().size(), 4u) << "a load waits for the removal step";
  world.Step(kFrame);
  EXPECT_THAT(Names(), ElementsAre("Keeper", "KeeperChild", "SceneBThing"));
  EXPECT_EQ(world.activeSceneName(), "ObjectsSceneB");
  // An unknown name is reported as one error, with no exception to catch.
  world.LoadScene("NoSuchScene");
  EXPECT_EQ(ErrorCount(), 1);
}

TEST_F(SceneFixture, BackgroundLoadHoldsActivationUntilAllowed) {
  world.LoadSceneNow("ObjectsSceneB");
  std::shared_ptr<SceneLoad> load = world.LoadSceneAsync("ObjectsSceneA");
  // Must be cleared before the first Step, so that no step gets a chance to activate the scene.
  load->allowSceneActivation = false;
  Steps(5);
  EXPECT_FALSE(load->isDone);
  // While activation is held, progress stays at 0.9 however many frames pass. It reaches 1 only
  // together with isDone, and the old scene's objects stay until then.
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_THAT(Names(), ElementsAre("SceneBThing"));
  load->allowSceneActivation = true;
  world.Step(kFrame);
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_THAT(Names(), ElementsAre("Keeper", "KeeperChild", "SceneThing"));
}

TEST_F(Objects, LookUpsByTagTypeIndexNameAndBelow) {
  // Created first on purpose: FindWithTag returning First then proves that inactive objects are
  // skipped, and not merely that the oldest match wins.
  GameObject* hidden = world.CreateObject("Hidden");
  hidden->tag = "Enemy";
  hidden->SetActive(false);
  GameObject* first = world.CreateObject("First");
  first->tag = "Enemy";
  GameObject* second = world.CreateObject("Second");
  second->tag = "Enemy";
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), first) << "the first active one";
  EXPECT_THAT(GameObject::FindGameObjectsWithTag("Enemy"), ElementsAre(first, second));
  EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);

  Recorder* root = Silent(Make("Root"));
  Recorder* a = Silent(Make("A", root->transform()));
  Recorder* b = Silent(Make("B", root->transform()));
  Recorder* deep = Silent(Make("Deep", a->transform()));
  // The fifth recorder sits on the inactive object, so it is absent from the default search and
  // counted only when inactive ones are asked for, 4 + 1 = 5.
  Silent(hidden->AddComponent<Recorder>());
  EXPECT_THAT(world.FindObjectsOfType<Recorder>(), ElementsAre(root, a, b, deep)) << "creation order, active only";
  EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 5u);

  Transform* t = root->transform();
  EXPECT_EQ(t->childCount(), 2);
  EXPECT_EQ(t->GetChild(0), a->transform());
  EXPECT_EQ(t->GetChild(1), b->transform());
  // An index outside the range, above or below, gives null, so callers can probe for a child
  // without checking childCount first.
  EXPECT_EQ(t->GetChild(2), nullptr);
  EXPECT_EQ(t->GetChild(-1), nullptr);
  EXPECT_EQ(t->Find("B"), b->transform());
  // A slash descends one level per part: A is looked up below Root, then Deep below A. A part that
  // is not found makes the whole result null.
  EXPECT_EQ(t->Find("A/Deep"), deep->transform());
  EXPECT_EQ(t->Find("Deep"), nullptr) << "a plain name finds direct children only";
  EXPECT_EQ(t->Find("A/Nope"), nullptr);
  EXPECT_EQ(deep->gameObject()->Path(), "Root/A/Deep");

  root->gameObject()->GetComponent<Recorder>();
  EXPECT_EQ(a->gameObject()->GetComponentInChildren<Recorder>(), a) << "the object itself first";
  GameObject* bare = world.CreateObject("Bare");
  GameObject* kid = world.CreateObject("Kid", &bare->transform());
  // OffKid sits one level deeper than OnKid but in the branch created first. A search level by
  // level would return OnKid in both calls below; depth first returns OffKid as soon as inactive
  // objects count.
  Recorder* offKid = Silent(Make("OffKid", &kid->transform()));
  Recorder* onKid = Silent(Make("OnKid", &bare->transform()));
  offKid->gameObject()->SetActive(false);
  EXPECT_EQ(bare->GetComponentInChildren<Recorder>(), onKid) << "depth first, active only";
  EXPECT_EQ(bare->GetComponentInChildren<Recorder>(true), offKid);
  // The search upwards also begins with the object itself, so Deep is returned and not A.
  EXPECT_EQ(deep->gameObject()->GetComponentInParent<Recorder>(), deep);
}

/// A component with a setting the template builder fills in.
class Settings : public Component {
 public:
  // Journalled by Awake together with the x position and the number of active recorders below, to
  // show that settings, placement and children are all in place when the hook runs.
  int speed = 0;
  void Awake() override {
    TheJournal().Add("Awake speed " + std::to_string(speed) + " at " +
                     std::to_string(static_cast<int>(transform()->position().x)) + " kids " +
                     std::to_string(gameObject()->GetComponentsInChildren<Recorder>().size()));
  }
};

TEST_F(Objects, TemplatesAreBuiltPlacedThenActivated) {
  // The builder adds to a root that is already made. No hook runs until it has returned and the
  // root has been placed, so "built" comes first in the journal.
  World::RegisterTemplate("ObjectsEnemy", [](GameObject& root) {
    root.AddComponent<Settings>([](Settings& s) { s.speed = 7; });
    GameObject* eye = GameObject::Create("Eye", &root.transform());
    eye->AddComponent<Recorder>([](Recorder& r) { r.label = "Eye"; });
    // With the root at (40, 2) turned by 90 degrees, the offset (1, 0) becomes (0, 1), which puts
    // Eye at (40, 3) in the world.
    eye->transform().localPosition = {1, 0};
    GameObject* off = GameObject::Create("Off", &root.transform());
    off->AddComponent<Recorder>([](Recorder& r) { r.label = "Off"; });
    // Keeps Off out of the count of 1 that Awake reports, and its own hooks out of the journal
    // even after the root is activated.
    off->SetActive(false);
    TheJournal().Add("built");
  });
  EXPECT_TRUE(World::HasTemplate("ObjectsEnemy"));
  GameObject* enemy = world.Instantiate("ObjectsEnemy", {40, 2}, 90.0f);
  // The root's creation hook already sees its active children.
  EXPECT_THAT(Take(), ElementsAre("built", "Awake speed 7 at 40 kids 1", "Eye.Awake", "Eye.OnEnable"));
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->name, "ObjectsEnemy");
  EXPECT_TRUE(enemy->activeInHierarchy());
  EXPECT_FLOAT_EQ(enemy->transform().rotation(), 90.0f);
  Transform* eye = enemy->transform().Find("Eye");
  ASSERT_NE(eye, nullptr);
  EXPECT_NEAR(eye->position().x, 40.0f, 1e-4f);
  EXPECT_NEAR(eye->position().y, 3.0f, 1e-4f);
  EXPECT_FALSE(enemy->transform().Find("Off")->gameObject()->activeInHierarchy());

  GameObject* second = world.Instantiate("ObjectsEnemy", {0, 0});
  EXPECT_NE(second, enemy) << "every instance is a fresh hierarchy";
  // An unknown template gives null and one logged error, so callers must check the result.
  EXPECT_EQ(world.Instantiate("NoSuchTemplate", {0, 0}), nullptr);
  EXPECT_EQ(ErrorCount(), 1);
}

TEST_F(Objects, TemplateUnderAnInactiveParentWaitsForIt) {
  GameObject* parent = world.CreateObject("Parent");
  parent->SetActive(false);
  // This overload takes the builder directly, without registration. Activation at the end of
  // Instantiate has no effect while the parent is off, so the hooks run later, inside the parent's
  // SetActive(true).
  GameObject* made =
      world.Instantiate([](GameObject& root) { root.AddComponent<Recorder>([](Recorder& r) { r.label = "Made"; }); },
                        "Made", {0, 0}, 0.0f, &parent->transform());
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_FALSE(made->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("Made.Awake", "Made.OnEnable"));
}

}  // namespace
