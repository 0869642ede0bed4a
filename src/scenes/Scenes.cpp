#include "scenes/Scenes.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace game {
namespace {

// Placeholder scenes: just the cameras, until the real builders arrive.
void BuildCameras() {
  platform::GameObject* main = platform::GameObject::Create("Main Camera");
  main->tag = "MainCamera";
  main->AddComponent<platform::Camera>();
  platform::GameObject* fixed = platform::GameObject::Create("Camera_Static");
  fixed->tag = "Camera_Static";
  fixed->AddComponent<platform::Camera>();
}

}  // namespace

void RegisterScenes() {
  platform::World::RegisterScene("MenuScene", [] {
    platform::GameObject* main = platform::GameObject::Create("Main Camera");
    main->tag = "MainCamera";
    main->AddComponent<platform::Camera>();
  });
  platform::World::RegisterScene("SurvivalScene", [] { BuildCameras(); });
}

}  // namespace game
