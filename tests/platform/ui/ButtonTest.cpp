// Buttons: pointer clicks, scripted presses, what blocks them, which one is on top, tints.
#include <functional>

#include "UiTestSupport.h"

namespace uitest {
namespace {

class ButtonTest : public UiFixture {
 protected:
  // "Play" covers x 340..740, y 880..1040.
  Button* play = Ui::MakeButton(root, "Play", {540, 960}, {400, 160}, "PLAY");
  int clicks = 0;
  void SetUp() override {
    play->AddListener([this] { ++clicks; });
  }
};

TEST_F(ButtonTest, PointerReleaseOverThePressedButtonClicks) {
  using Script = std::vector<std::vector<PointerEvent>>;  // events per frame
  struct Case {
    const char* name;
    Script frames;
    int clicks;
  } cases[] = {
      {"press then release inside", {{Down(540, 960)}, {}, {Up(545, 965)}}, 1},
      {"press and release in one frame", {{Down(540, 960), Up(540, 960)}}, 1},
      {"release outside", {{Down(540, 960)}, {Up(900, 960)}}, 0},
      {"leave and come back", {{Down(540, 960)}, {Move(100, 100)}, {Move(600, 1000)}, {Up(600, 1000)}}, 1},
      {"press outside, release inside", {{Down(100, 960)}, {Move(540, 960)}, {Up(540, 960)}}, 0},
      {"edge of the rect counts", {{Down(340, 880), Up(740, 1040)}}, 1},
      {"two taps in one frame", {{Down(540, 960), Up(540, 960), Down(540, 960), Up(540, 960)}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    for (auto& frame : c.frames) {
      for (auto& e : frame) world.input().Push(e);
      world.Step(kFrame);
    }
    Frame();
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(ButtonTest, PressByNameClicksOnlyUsableButtons) {
  EXPECT_TRUE(world.ui().Press("Play"));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(world.ui().Press("Nothing"));
  EXPECT_FALSE(world.ui().Press("Text")) << "a label is not a control";
  EXPECT_EQ(world.ui().ControlNames(), (std::vector<std::string>{"Play"}));

  // Each blocker switches the button off for scripts, for the pointer and for the listing.
  PanelGroup* group = Ui::MakePanel(root, "Group");
  play->gameObject()->transform().SetParent(&group->gameObject()->transform(), false);
  struct Blocker {
    const char* name;
    std::function<void(bool)> apply;  // true = block, false = undo
  } blockers[] = {
      {"not interactable", [&](bool on) { play->interactable = !on; }},
      {"button disabled", [&](bool on) { play->SetEnabled(!on); }},
      {"object inactive", [&](bool on) { play->gameObject()->SetActive(!on); }},
      {"group alpha 0", [&](bool on) { group->alpha = on ? 0.0f : 1.0f; }},
      {"group not interactable", [&](bool on) { group->interactable = !on; }},
      {"group lets the pointer through", [&](bool on) { group->blocksRaycasts = !on; }},
      {"canvas disabled", [&](bool on) { canvas->SetEnabled(!on); }},
  };
  for (const Blocker& b : blockers) {
    SCOPED_TRACE(b.name);
    clicks = 0;
    b.apply(true);
    EXPECT_FALSE(world.ui().Press("Play"));
    Frame({Down(540, 960), Up(540, 960)});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(world.ui().ControlNames().empty());
    b.apply(false);
    EXPECT_TRUE(world.ui().Press("Play"));
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(ButtonTest, TheTopmostTargetTakesThePress) {
  int under = 0;
  // "Under" is created later but placed first among the canvas's children, so "Play" is drawn
  // over it.
  Button* lower = Ui::MakeButton(root, "Under", {540, 960}, {600, 300}, "");
  lower->AddListener([&] { ++under; });
  lower->gameObject()->transform().SetSiblingIndex(0);
  Frame({Down(540, 960), Up(540, 960)});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(under, 0);
  Frame({Down(800, 960), Up(800, 960)});  // only the lower one is there
  EXPECT_EQ(under, 1);

  // A label child of the button does not catch the pointer; the button's own rect does.
  Frame({Down(360, 900), Up(360, 900)});
  EXPECT_EQ(clicks, 2);

  // A non-interactable button on top still takes the press (and does nothing).
  play->interactable = false;
  Frame({Down(540, 960), Up(540, 960)});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(under, 1);

  // ...unless its group lets the pointer through.
  PanelGroup* glass = Ui::MakePanel(root, "Glass");
  glass->blocksRaycasts = false;
  play->gameObject()->transform().SetParent(&glass->gameObject()->transform(), false);
  Frame({Down(540, 960), Up(540, 960)});
  EXPECT_EQ(under, 2);

  // A raycast-target image drawn over everything blocks both, and the press is over the UI.
  Image* veil = Ui::MakeImage(root, "Veil", {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.5f), ImageShape::Rect);
  veil->raycastTarget = true;
  Frame({Down(540, 960)});
  EXPECT_TRUE(world.ui().PointerOverUi());
  Frame({Up(540, 960)});
  EXPECT_EQ(under, 2);
  EXPECT_TRUE(world.ui().Press("Under")) << "scripts press by name regardless of what is on top";
}

TEST_F(ButtonTest, PointerOverUiHoldsFromPressToTheFrameAfterRelease) {
  Frame({Down(540, 960)});
  EXPECT_TRUE(world.ui().PointerOverUi());
  Frame({Move(100, 100)});
  EXPECT_TRUE(world.ui().PointerOverUi()) << "leaving the button keeps it";
  Frame({Up(100, 100)});
  EXPECT_TRUE(world.ui().PointerOverUi()) << "the release frame still belongs to the UI";
  Frame();
  EXPECT_FALSE(world.ui().PointerOverUi());

  Frame({Down(100, 100)});
  EXPECT_FALSE(world.ui().PointerOverUi()) << "nothing there";
  Frame({Up(100, 100)});
  play->interactable = false;
  Frame({Down(540, 960)});
  EXPECT_TRUE(world.ui().PointerOverUi()) << "a disabled control still belongs to the UI";
}

TEST_F(ButtonTest, ListenersRunInOrderAndMayChangeTheScene) {
  std::vector<int> order;
  play->onClick.RemoveAllListeners();
  play->AddListener([&] { order.push_back(1); });
  play->AddListener([&] {
    order.push_back(2);
    play->onClick.RemoveAllListeners();  // safe inside a click
    GameObject::Destroy(play->gameObject());
  });
  play->AddListener([&] { order.push_back(3); });
  Frame({Down(540, 960), Up(540, 960)});
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(world.FindByName("Play"), nullptr);
  Frame({Down(540, 960), Up(540, 960)});
  EXPECT_FALSE(world.ui().Press("Play"));
}

TEST_F(ButtonTest, TheGraphicShowsNormalPressedAndDisabledTints) {
  Image* graphic = play->GetComponent<Image>();
  graphic->color = Color(1, 0.5f, 0.2f, 1);
  auto fill = [&] {
    for (auto& c : Draw().calls)
      if (c.op == "FillRoundedRect") return c.color;
    return Color::Clear();
  };
  EXPECT_EQ(fill(), graphic->color * play->normalTint);
  Frame({Down(540, 960)});
  EXPECT_TRUE(play->IsPressed());
  EXPECT_EQ(fill(), graphic->color * play->pressedTint);
  Frame({Move(100, 100)});
  EXPECT_EQ(fill(), graphic->color * play->normalTint) << "not pressed while the pointer is away";
  Frame({Up(100, 100)});
  play->interactable = false;
  EXPECT_EQ(fill(), graphic->color * play->disabledTint);
  // The label on the button is not tinted.
  EXPECT_EQ(Draw().FindText("PLAY")->color, ButtonStyle{}.text);
}

TEST_F(ButtonTest, ControlNamesListUsableControlsInHierarchyOrderOnce) {
  PanelGroup* page = Ui::MakePanel(root, "Page");
  Ui::MakeSlider(page->gameObject(), "Volume", {540, 400}, {600, 80}, 0, 1, 0.5f);
  Ui::MakeButton(page->gameObject(), "Back", {540, 1600}, {300, 120}, "BACK");
  Ui::MakeButton(root, "Play", {540, 1800}, {300, 120}, "AGAIN");
  page->gameObject()->transform().SetSiblingIndex(0);
  EXPECT_EQ(world.ui().ControlNames(), (std::vector<std::string>{"Volume", "Back", "Play"}));
  // Press takes the first usable one with the name.
  EXPECT_TRUE(world.ui().Press("Play"));
  EXPECT_EQ(clicks, 1);
  play->interactable = false;
  EXPECT_TRUE(world.ui().Press("Play")) << "the second Play";
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
