// The paged list at rest leaves its panels where others put them; a rebuild shows the starting
// panel again; removing every panel leaves a usable list.
#include <string>

#include "UiTestSupport.h"
#include "platform/tween/Tweens.h"

namespace uitest {
namespace {

class PagedPanelListRestTest : public UiFixture {
 protected:
  PagedPanelList* list = Ui::MakePagedList(root, "Levels", {540, 960}, {1080, 1920});
  std::vector<int> changed;
  void SetUp() override {
    for (int i = 0; i < 4; ++i) Ui::MakePanel(list->gameObject(), "Page" + std::to_string(i), {0, 0});
    list->onPanelChanged.AddListener([this](int p) { changed.push_back(p); });
  }
  Transform* Panel(int i) { return list->transform()->GetChild(i); }
};

TEST_F(PagedPanelListRestTest, APanelSlidAwayStaysUntilTheListMovesAgain) {
  Frame();
  const float home = Panel(1)->localPosition.x;
  Tweens::LocalMoveX(Panel(1), home + 500.0f, 1.0f);
  Frames(70);
  EXPECT_FLOAT_EQ(Panel(1)->localPosition.x, home + 500.0f) << "the resting list snapped the panel back";
  Tweens::LocalMoveX(Panel(1), home, 1.0f);
  Frames(70);
  EXPECT_FLOAT_EQ(Panel(1)->localPosition.x, home);

  // Slid away again, then the list moves: every panel goes to its place.
  Panel(1)->localPosition.x = home + 500.0f;
  list->GoToPanel(1);
  Frames(30);
  EXPECT_EQ(list->CurrentPanel(), 1);
  EXPECT_FLOAT_EQ(Panel(1)->localPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(Panel(2)->localPosition.x, 1080.0f);
}

TEST_F(PagedPanelListRestTest, SettingTheStartingPanelAfterUseRestsOnItAtOnce) {
  Frame();
  list->GoToPanel(3);
  Frames(2);  // mid-move
  ASSERT_TRUE(list->Moving());
  list->SetStartingPanel(1);
  EXPECT_FALSE(list->Moving());
  EXPECT_EQ(list->CurrentPanel(), 1);
  EXPECT_EQ(list->TargetedPanel(), 1);
  EXPECT_FLOAT_EQ(Panel(1)->localPosition.x, 0.0f);
  Frames(30);
  EXPECT_EQ(list->CurrentPanel(), 1) << "the interrupted move must not settle later";
  EXPECT_TRUE(changed.empty());

  // Out of range clamps; before first use it is simply the first panel shown.
  list->SetStartingPanel(9);
  EXPECT_EQ(list->CurrentPanel(), 3);
}

TEST_F(PagedPanelListRestTest, RemovingEveryPanelLeavesAUsableList) {
  list->GoToPanel(2);
  Frames(30);
  EXPECT_EQ(list->RemoveAllPanels(), 4);
  EXPECT_EQ(list->PanelCount(), 0);
  EXPECT_EQ(list->CurrentPanel(), 0);
  Frames(2);
  for (int i = 0; i < 2; ++i) list->AddPanel(Ui::MakePanel(root, "New" + std::to_string(i), {0, 0})->gameObject());
  list->SetStartingPanel(1);
  EXPECT_EQ(list->CurrentPanel(), 1);
  list->GoToPanel(0);
  Frames(30);
  EXPECT_EQ(list->CurrentPanel(), 0);
  EXPECT_FLOAT_EQ(Panel(1)->localPosition.x, 1080.0f);
}

}  // namespace
}  // namespace uitest
