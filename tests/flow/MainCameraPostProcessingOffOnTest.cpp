// The post-processing switch: the record's flag, the renderer's setting and the label move
// together with every press of the settings control.
#include "flow/MainCameraPostProcessingOffOn.h"
#include "flow/PostProcessingOnOffText.h"
#include "platform/app/App.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"
#include "support/EffectsFixture.h"

namespace effectstest {
namespace {

using game::effects_setup::EffectsOffText;
using game::effects_setup::EffectsOnText;

struct StartCase {
  const char* name;
  bool saved;  // the record's flag as loaded
};

class PostProcessingControl : public EffectsFixture, public ::testing::WithParamInterface<StartCase> {
 protected:
  platform::Ref<platform::Button> button;

  void SetUp() override {
    // The renderer's setting outlives worlds: start each case from the opposite of the record.
    platform::App::SetPostProcessing(!GetParam().saved);
    Load(
        [this] {
          platform::Canvas* menu = platform::Ui::MakeCanvas("Menu");
          button = game::effects_setup::BuildPostProcessingControl(menu->gameObject(), {540, 1500});
        },
        {.postProcessing = GetParam().saved});
    // One frame runs before the first check. The renderer was just set to the opposite of the
    // record, so that check passes only if loading or this frame has carried the record's flag
    // across.
    Frames(1);
    ASSERT_TRUE(button);
  }

  // A missing component or an unset label yields a placeholder text instead of a null dereference,
  // so the comparison in ExpectState fails with a readable value.
  std::string LabelText() const {
    auto* text = button->gameObject()->GetComponent<game::PostProcessingOnOffText>();
    return text && text->text ? text->text->text : "<no label>";
  }

  // Compares the three places that must agree: the manager's record, the renderer's setting and
  // the label's text. `when` names the step in a failure, since one test calls this three times.
  void ExpectState(bool on, const char* when) {
    EXPECT_EQ(manager->gameManagerData.postProcessing, on) << when;
    EXPECT_EQ(platform::App::PostProcessing(), on) << when;
    EXPECT_EQ(LabelText(), on ? EffectsOnText() : EffectsOffText()) << when;
  }
};

// With SavedOn the renderer starts false and the record true, so the expected run is true, false,
// true; SavedOff gives false, true, false. The second press proves a toggle, not a one-way switch.
TEST_P(PostProcessingControl, StartsFromTheRecordAndEveryPressToggles) {
  const bool saved = GetParam().saved;
  EXPECT_EQ(button->gameObject()->name, "PostProcessingButton");
  ExpectState(saved, "first frame");
  // The press looks the control up by object name, hence the name check above; a failed press ends
  // the test.
  ASSERT_TRUE(world.ui().Press("PostProcessingButton"));
  Frames(1);
  ExpectState(!saved, "after one press");
  ASSERT_TRUE(world.ui().Press("PostProcessingButton"));
  Frames(1);
  ExpectState(saved, "two presses restore it");
}

INSTANTIATE_TEST_SUITE_P(Effects, PostProcessingControl,
                         ::testing::Values(StartCase{"SavedOn", true}, StartCase{"SavedOff", false}), CaseName());

// The label follows the record only when asked to.
TEST_F(EffectsFixture, TheLabelFollowsTheRecordOnlyWhenUpdated) {
  platform::Ref<game::MainCameraPostProcessingOffOn> setting;
  platform::Ref<game::PostProcessingOnOffText> text;
  Load([&] {
    platform::Canvas* canvas = platform::Ui::MakeCanvas("Menu");
    platform::Label* label =
        platform::Ui::MakeLabel(canvas->gameObject(), "State", {540, 960}, "", 48, platform::Color::White());
    GameObject* obj = label->gameObject();
    setting = obj->AddComponent<game::MainCameraPostProcessingOffOn>();
    text = obj->AddComponent<game::PostProcessingOnOffText>();
    text->text = label;
    text->txt1 = "glow";
    text->txt2 = "flat";
  });
  Frames(1);
  EXPECT_EQ(text->text->text, "glow");
  // This changes the renderer's setting but leaves the label's text alone; UpdateText has to be
  // called separately.
  setting->TurnOffPostProcessing();
  EXPECT_FALSE(platform::App::PostProcessing());
  EXPECT_EQ(text->text->text, "glow") << "not updated yet";
  text->UpdateText();
  EXPECT_EQ(text->text->text, "flat");
}

}  // namespace
}  // namespace effectstest
