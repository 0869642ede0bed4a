// The paged list: layout, go-to / next / previous, snaps in real time, swipes and flicks,
// notifications, adding and removing panels.
#include <string>

#include "UiTestSupport.h"
#include "platform/core/Log.h"

namespace uitest {
namespace {

// Drives a three-page list on a 1080 by 1920 canvas with calls and pointer events, then checks
// positions, the current and targeted indexes and both notifications. The base class makes the
// world and canvas first, so the list can be built under root as a member, and SetUp fills it
// before each test. A started entry comes with the request for a move, a changed entry when it
// settles in a later frame, so the tests step frames in between. Page i lies at x = (i - scroll) *
// 1080.
class PagedPanelListTest : public UiFixture {
 protected:
  PagedPanelList* list = Ui::MakePagedList(root, "Levels", {540, 960}, {1080, 1920});
  std::vector<Button*> buttons;
  std::vector<int> started, changed;
  int clicks = 0;

  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      PanelGroup* page = Ui::MakePanel(list->gameObject(), "Page" + std::to_string(i), {0, 100});
      Ui::MakeLabel(page->gameObject(), "Title", {0, -700}, "World " + std::to_string(i + 1), 80, Color::White());
      buttons.push_back(Ui::MakeButton(page->gameObject(), "Level" + std::to_string(i), {0, 0}, {300, 300}, "GO"));
      buttons.back()->AddListener([this] { ++clicks; });
    }
    list->onPanelChangeStarted.AddListener([this](int p) { started.push_back(p); });
    list->onPanelChanged.AddListener([this](int p) { changed.push_back(p); });
  }
  float PanelX(int i) { return list->transform()->GetChild(i)->localPosition.x; }
  /// Frames until the move settles (at most `limit`); -1 if it does not.
  int FramesToSettle(int limit = 60) {
    // The count starts at 1 because a frame is stepped before Moving() is read: a move that ends
    // in the next frame gives 1, not 0.
    for (int n = 1; n <= limit; ++n) {
      Frame();
      if (!list->Moving()) return n;
    }
    return -1;
  }
};

TEST_F(PagedPanelListTest, StartsOnTheStartingPanelLaidOutOnePageApart) {
  // Assigned before the first frame, so the list opens on page 1 and pages 0, 1 and 2 land at (i -
  // 1) * 1080.
  list->startingPanel = 1;
  Frame();
  EXPECT_EQ(list->CurrentPanel(), 1);
  EXPECT_EQ(list->TargetedPanel(), 1);
  EXPECT_EQ(list->PanelCount(), 3);
  EXPECT_FLOAT_EQ(PanelX(0), -1080);
  EXPECT_FLOAT_EQ(PanelX(1), 0);
  EXPECT_FLOAT_EQ(PanelX(2), 1080);
  EXPECT_FLOAT_EQ(list->transform()->GetChild(2)->localPosition.y, 100) << "y is the panel's own";
  EXPECT_TRUE(changed.empty() && started.empty()) << "starting is not a change";
  // Only the panel on screen shows its labels.
  using Labels = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(world.ui().VisibleLabels(),
            (Labels{{"Canvas/Levels/Page1/Title", "World 2"}, {"Canvas/Levels/Page1/Level1/Text", "GO"}}));
}

TEST_F(PagedPanelListTest, GoToPanelEasesOutInRealTimeAndNotifies) {
  world.SetTimeScale(0.0f);  // the game is paused; menus still move
  list->GoToPanel(2);
  EXPECT_EQ(started, (std::vector<int>{2}));
  EXPECT_EQ(list->TargetedPanel(), 2);
  EXPECT_EQ(list->CurrentPanel(), 0);
  // Seven frames are 7/60 = 0.117 s, about 47% of the move. Linear motion from 0 to 2 would be at
  // 0.93 here, so a position above 1 shows the easing.
  Frames(7);  // a bit under half of 0.25 s
  EXPECT_GT(list->ScrollPosition(), 1.0f) << "ease-out: more than half the way by half the time";
  EXPECT_LT(list->ScrollPosition(), 2.0f);
  EXPECT_EQ(list->CurrentPanel(), 0) << "current is where it rests";
  EXPECT_TRUE(changed.empty());
  int more = FramesToSettle();
  EXPECT_EQ(7 + more, 15) << "0.25 s at 60 frames a second";
  EXPECT_EQ(list->CurrentPanel(), 2);
  EXPECT_EQ(changed, (std::vector<int>{2}));
  EXPECT_FLOAT_EQ(PanelX(2), 0);
  EXPECT_FLOAT_EQ(PanelX(0), -2160);
}

TEST_F(PagedPanelListTest, NextAndPreviousStopAtTheEnds) {
  list->PreviousPanel();
  EXPECT_TRUE(started.empty());
  list->NextPanel();
  list->NextPanel();  // relative to the target: two pages on
  EXPECT_EQ(list->TargetedPanel(), 2);
  list->NextPanel();
  EXPECT_EQ(started, (std::vector<int>{1, 2}));
  FramesToSettle();
  EXPECT_EQ(changed, (std::vector<int>{2})) << "the retargeted move settles once";
  // From the last page this does nothing, so the step back goes from 2 to 1.
  list->NextPanel();
  list->PreviousPanel();
  FramesToSettle();
  EXPECT_EQ(list->CurrentPanel(), 1);

  Log::ClearWarnings();
  list->GoToPanel(3);
  list->GoToPanel(-1);
  EXPECT_EQ(Log::Warnings().size(), 2u);
  EXPECT_EQ(list->TargetedPanel(), 1);
}

TEST_F(PagedPanelListTest, GoingToThePanelItIsOnStillNotifies) {
  Frame();
  list->GoToPanel(0);
  EXPECT_EQ(started, (std::vector<int>{0}));
  EXPECT_TRUE(changed.empty()) << "reported at the UI step, not inside the call";
  EXPECT_EQ(FramesToSettle(), 1);
  EXPECT_EQ(changed, (std::vector<int>{0}));
  Frames(5);
  EXPECT_EQ(changed, (std::vector<int>{0})) << "once";
}

TEST_F(PagedPanelListTest, SwipesSnapToTheNearestPanelOrFlickToTheNext) {
  // The speed is dx / frames: -600 over 60 is 10 px a frame (600 px/s) and counts as slow, while
  // -120 over 2 is 60 (3600 px/s) and turns the page although half a page is 540 px.
  struct Case {
    const char* name;
    int from;
    float dx;
    int frames;
    int want;
  } cases[] = {
      {"slow, past half a page", 0, -600, 60, 1},
      {"slow, under half a page", 0, -400, 40, 0},
      {"slow, back to the previous", 1, 700, 70, 0},
      {"fast flick, short", 0, -120, 2, 1},
      {"fast flick back", 2, 150, 3, 1},
      {"flick past the first", 0, 300, 2, 0},
      {"flick past the last", 2, -300, 2, 2},
      {"slow drag beyond the last page", 2, -2000, 120, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one list, so each first goes to its own page. That move reports too, even
    // when the list is already there, hence the vectors are cleared after it settles.
    list->GoToPanel(c.from);
    FramesToSettle();
    started.clear();
    changed.clear();
    Drag({700, 1500}, {700 + c.dx, 1500}, c.frames);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], c.want);
    EXPECT_GT(FramesToSettle(), 0);
    EXPECT_EQ(list->CurrentPanel(), c.want);
    EXPECT_EQ(changed, (std::vector<int>{c.want})) << "a snap back to the same panel notifies too";
  }
}

TEST_F(PagedPanelListTest, DraggingMovesThePanelsWithThePointer) {
  list->startingPanel = 1;
  Frame({Down(800, 1500)});
  Frame({Move(790, 1500)});
  EXPECT_FLOAT_EQ(PanelX(1), 0) << "within the drag threshold nothing moves";
  Frame({Move(500, 1500)});
  EXPECT_TRUE(list->Dragging());
  // The offset counts from the press at 800, not from where the threshold was passed: 500 - 800 =
  // -300, and page 2 is at 1080 - 300 = 780.
  EXPECT_FLOAT_EQ(PanelX(1), -300);
  EXPECT_FLOAT_EQ(PanelX(2), 780);
  EXPECT_EQ(list->TargetedPanel(), 1);
  // 700 px left of the press, page 1 is at -700 and page 2 at 380, so page 2 is nearer.
  Frame({Move(100, 1500)});
  EXPECT_EQ(list->TargetedPanel(), 2) << "the nearest panel while dragged";
  EXPECT_EQ(list->CurrentPanel(), 1);
  // GoToPanel during a drag takes over; the rest of the drag is ignored.
  list->GoToPanel(0);
  Frame({Move(900, 1500)});
  Frame({Up(900, 1500)});
  FramesToSettle();
  EXPECT_EQ(list->CurrentPanel(), 0);
  EXPECT_EQ(started, (std::vector<int>{0}));
}

TEST_F(PagedPanelListTest, ATapOnAPanelButtonClicksButASwipeFromItDoesNot) {
  Frame({Down(560, 1060), Up(560, 1060)});  // Level0 is at (540, 1060) on screen
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(started.empty());
  // 360 px is under half a page, but 36 px a frame is quick enough for a flick, so page 1 is
  // chosen.
  Drag({560, 1060}, {200, 1060}, 10);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(started, (std::vector<int>{1}));
  EXPECT_FALSE(buttons[0]->IsPressed());
  // A list that is not interactable does not swipe; its buttons still work.
  FramesToSettle();
  list->interactable = false;
  // Level1 now sits where Level0 was, from x 390 to 690. A release at 545 is still on it and
  // clicks; the next one, at 100, is off it, so clicks goes from 1 to 2.
  Drag({560, 1060}, {545, 1060}, 1);
  Drag({560, 1060}, {100, 1060}, 10);
  EXPECT_EQ(list->CurrentPanel(), 1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(PagedPanelListTest, AddAndRemovePanels) {
  // Made under the canvas root; AddPanel then makes it the list's last child, index 3.
  GameObject* extra = Ui::MakePanel(root, "Extra", {0, 50})->gameObject();
  list->AddPanel(extra);
  EXPECT_EQ(list->PanelCount(), 4);
  list->GoToPanel(3);
  FramesToSettle();
  EXPECT_FLOAT_EQ(PanelX(3), 0);
  EXPECT_FLOAT_EQ(Ui::CanvasPosition(*extra).x, 540);

  // Removing a panel before the shown one keeps the same panel on screen.
  EXPECT_TRUE(list->RemovePanel(1));
  EXPECT_EQ(list->PanelCount(), 3);
  // Pages after the removed one move down an index, so the shown page is now 2 instead of 3.
  EXPECT_EQ(list->CurrentPanel(), 2);
  EXPECT_FLOAT_EQ(Ui::CanvasPosition(*extra).x, 540);
  EXPECT_FALSE(list->RemovePanel(7));
  Frame();
  EXPECT_EQ(world.FindByName("Page1"), nullptr) << "removed at the removal step";
  // Removing the shown last panel falls back to the one before it.
  EXPECT_TRUE(list->RemovePanel(2));
  EXPECT_EQ(list->CurrentPanel(), 1);
  // Index 0 twice, because the remaining page moves down after the first removal.
  EXPECT_TRUE(list->RemovePanel(0));
  EXPECT_TRUE(list->RemovePanel(0));
  EXPECT_EQ(list->PanelCount(), 0);
  list->NextPanel();
  Drag({700, 1500}, {100, 1500}, 5);
  Frames(20);
  EXPECT_EQ(list->CurrentPanel(), 0);
  EXPECT_EQ(changed, (std::vector<int>{3})) << "removals do not notify";
}

}  // namespace
}  // namespace uitest
