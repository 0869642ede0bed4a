/*
 * Builds the settings panel from layout data, then attaches behaviour to its controls.
 * BuildMenuScreenPanel runs first, because the later steps look up labels and buttons by name
 * under the root it returns, so the names used here must match the layout's. Each simple switch
 * gets a SettingToggle tied to one boolean of the game record by a member pointer. The volume
 * slider is created here and driven by a VolumeSlider, while the effects button is handed to
 * effects_setup.
 */
#include "scenes/SettingsScreen.h"

#include <string>

#include "flow/SettingToggle.h"
#include "flow/VolumeSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Ui.h"
#include "scenes/EffectsSetup.h"
#include "scenes/MenuScreenPanel.h"
#include "scenes/Palette.h"
#include "scenes/UiLayout.h"
#include "state/GameManager.h"

namespace game {
namespace {

using platform::GameObject;
using Record = GameManager::GameManagerData;

template <class T>
T* ChildComponent(GameObject* root, const std::string& path) {
  // A path that finds nothing gives null instead of being dereferenced, so callers must test the
  // result before using it.
  platform::Transform* t = root->transform().Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// The button `name` becomes a switch over one flag of the record: its label reads `whenTrue`
// while the flag is true, `whenFalse` while it is false.
void MakeToggle(GameObject* root, const std::string& name, bool Record::*field, const std::string& whenTrue,
                const std::string& whenFalse) {
  auto* button = ChildComponent<platform::Button>(root, name);
  if (!button) return;
  // The initialiser captures the parameters by reference, so it depends on AddComponent running it
  // before this function returns.
  auto* toggle = button->gameObject()->AddComponent<SettingToggle>([&](SettingToggle& t) {
    t.field = field;
    t.text = ChildComponent<platform::Label>(root, name + "/Text");
    t.onText = whenTrue;
    t.offText = whenFalse;
  });
  platform::Ref<SettingToggle> ref = toggle;
  // The listener outlives this call, so it copies a Ref and tests it on each press instead of
  // keeping the raw pointer.
  button->AddListener([ref] {
    if (ref) ref->Toggle();
  });
}

}  // namespace

GameObject* BuildSettingsScreen(platform::Transform* canvasRoot) {
  const ui_layout::PanelLayout& layout = ui_layout::UiData().settingsScreen;
  GameObject* root = BuildMenuScreenPanel(canvasRoot, "SettingsScreen", layout);

  const ui_layout::SliderLayout& volume = ui_layout::UiData().settingsVolume;
  platform::SliderStyle style;
  style.track = palette::kButton;
  style.fill = palette::kSilk;
  style.handle = palette::kSilk;
  platform::Slider* slider =
      platform::Ui::MakeSlider(root, volume.name, volume.at, volume.size, 0.0f, 1.0f, 1.0f, style);
  slider->trackThickness = 0.16f;
  slider->handleRadius = 0.36f;
  slider->gameObject()->AddComponent<VolumeSlider>([&](VolumeSlider& v) {
    v.slider = slider;
    v.valueText = ChildComponent<platform::Label>(root, "VolumeValue");
    v.format = ui_layout::Text("volumeValue");
    v.previewSound = volume.previewSound;
    v.previewEvery = volume.previewEvery;
  });

  auto own = [&](const char* name) { return ui_layout::ButtonOf(layout, name).text; };
  // The order of the two texts depends on what the flag means. soundMuted true is the changed
  // state and shows "soundOff", while screenShake true is the normal state and shows the button's
  // own layout text. Swapping them would make the label state the opposite of the record.
  MakeToggle(root, "MuteButton", &Record::soundMuted, ui_layout::Text("soundOff"), own("MuteButton"));
  if (auto* effects = ChildComponent<platform::Button>(root, "PostProcessingButton"))
    effects_setup::MakePostProcessingControl(effects);
  MakeToggle(root, "ShakeButton", &Record::screenShake, own("ShakeButton"), ui_layout::Text("shakeOff"));
  MakeToggle(root, "MotionButton", &Record::reducedMotion, ui_layout::Text("motionReduced"), own("MotionButton"));
  MakeToggle(root, "HandButton", &Record::leftHanded, ui_layout::Text("handLeft"), own("HandButton"));
  MakeToggle(root, "PaletteButton", &Record::colorBlindPalette, ui_layout::Text("paletteSafe"), own("PaletteButton"));
  return root;
}

}  // namespace game
