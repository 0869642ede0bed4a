#include "scenes/Scenes.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"
#include "scenes/Arena.h"
#include "scenes/Palette.h"
#include "scenes/SpiderLook.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Ui;

// The survival arena. The spider, the web and what fights them are added to this scene as
// they are built.
void BuildSurvivalScene() {
  arena_layout::BuildCameras();
  arena_layout::BuildArena();
  GameObject* spider = GameObject::Create("Spider");
  spider->tag = "Spider";
  spider_look::BuildGraph(&spider->transform());
  spider_look::BuildPointLight(&spider->transform());
  platform::Canvas* canvas = Ui::MakeCanvas("HUD");
  GameObject* hud = canvas->gameObject();
  Ui::MakeLabel(hud, "Title", {540, 190}, "SILKLOOP", 96, palette::kSilk);
  Ui::MakeLabel(hud, "Hint", {540, 1760}, "Drag and release to shoot", 44, palette::kTextDim);
}

// Until the menu has its own screen, it opens straight onto the arena.
void BuildMenuScene() { BuildSurvivalScene(); }

}  // namespace

void RegisterScenes() {
  platform::World::RegisterScene("SurvivalScene", BuildSurvivalScene);
  platform::World::RegisterScene("MenuScene", BuildMenuScene);
}

}  // namespace game
