#include "scenes/SettingsScreen.h"

#include <map>
#include <string>

#include "flow/SettingToggle.h"
#include "flow/VolumeSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Ui.h"
#include "scenes/EffectsSetup.h"
#include "scenes/Palette.h"
#include "scenes/UiLayout.h"
#include "state/GameManager.h"

namespace game {
namespace {

using platform::GameObject;
using Record = GameManager::GameManagerData;

platform::Label* TextOf(platform::Button* button) {
  for (platform::Transform* child : button->transform()->children())
    if (child->gameObject()->name == "Text") return child->gameObject()->GetComponent<platform::Label>();
  return nullptr;
}

// A switch over one flag of the record: its label reads `whenTrue` while the flag is true,
// `whenFalse` while it is false.
void AddToggle(GameObject* root, const char* name, bool Record::*field, const std::string& whenTrue,
               const std::string& whenFalse) {
  platform::Button* button = ui_layout::MakeButton(root, ui_layout::ButtonOf(ui_layout::UiData().settings, name));
  auto* toggle = button->gameObject()->AddComponent<SettingToggle>([&](SettingToggle& t) {
    t.field = field;
    t.text = TextOf(button);
    t.onText = whenTrue;
    t.offText = whenFalse;
  });
  platform::Ref<SettingToggle> ref = toggle;
  button->AddListener([ref] {
    if (ref) ref->Toggle();
  });
}

}  // namespace

GameObject* BuildSettingsScreen(platform::Transform* canvasRoot) {
  const ui_layout::PanelLayout& layout = ui_layout::UiData().settings;
  const platform::Vec2 centre{platform::Ui::kCanvasWidth * 0.5f, platform::Ui::kCanvasHeight * 0.5f};
  platform::PanelGroup* group =
      platform::Ui::MakePanel(canvasRoot ? canvasRoot->gameObject() : nullptr, "SettingsScreen", centre, layout.size);
  GameObject* root = group->gameObject();
  platform::Image* backdrop = platform::Ui::MakeImage(root, "Backdrop", {0, 0}, layout.size,
                                                      palette::kNight.WithAlpha(0.97f), platform::ImageShape::Rect);
  backdrop->raycastTarget = true;
  std::map<std::string, platform::Label*> labels = ui_layout::MakeLabels(root, layout);

  const ui_layout::SliderLayout& volume = ui_layout::SliderOf(layout, "VolumeSlider");
  platform::SliderStyle style;
  style.track = palette::Named("button");
  style.fill = palette::kSilk;
  style.handle = palette::kSilk;
  platform::Slider* slider =
      platform::Ui::MakeSlider(root, volume.name, volume.at, volume.size, 0.0f, 1.0f, 1.0f, style);
  slider->trackThickness = 0.16f;
  slider->handleRadius = 0.36f;
  slider->gameObject()->AddComponent<VolumeSlider>([&](VolumeSlider& v) {
    v.slider = slider;
    v.valueText = labels["VolumeValue"];
    v.format = ui_layout::Text("volumeValue");
  });

  auto own = [&](const char* name) { return ui_layout::ButtonOf(layout, name).text; };
  AddToggle(root, "MuteButton", &Record::soundMuted, ui_layout::Text("soundOff"), own("MuteButton"));
  effects_setup::BuildPostProcessingControl(root, ui_layout::ButtonOf(layout, "PostProcessingButton").at);
  AddToggle(root, "ShakeButton", &Record::screenShake, own("ShakeButton"), ui_layout::Text("shakeOff"));
  AddToggle(root, "MotionButton", &Record::reducedMotion, ui_layout::Text("motionReduced"), own("MotionButton"));
  AddToggle(root, "HandButton", &Record::leftHanded, ui_layout::Text("handLeft"), own("HandButton"));
  AddToggle(root, "PaletteButton", &Record::colorBlindPalette, ui_layout::Text("paletteSafe"), own("PaletteButton"));
  ui_layout::MakeButton(root, ui_layout::ButtonOf(layout, "BackButton"));

  root->SetActive(false);
  return root;
}

}  // namespace game
