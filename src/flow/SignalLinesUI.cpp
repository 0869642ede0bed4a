/*
 * Turns each press into a world point, spawns a short-lived effect there and plays a sound. The
 * sound does not depend on the effect, so it is requested even when the template is missing.
 */
#include "flow/SignalLinesUI.h"

#include "base/AudioManagerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace game {

void SignalLinesUI::Start() { PlaySharpSound(); }

void SignalLinesUI::PlaySharpSound() {
  if (AudioManagerScript::instance) AudioManagerScript::instance->Play("Sharp");
}

void SignalLinesUI::Update() {
  if (!platform::Input::GetMouseButtonDown(0)) return;
  platform::Vec2 canvas = platform::Input::mousePosition();
  platform::Camera* cam = platform::Camera::main();
  platform::Vec2 point =
      cam ? cam->ScreenToWorldPoint(canvas) : platform::Camera::ScreenToWorld("Camera_Static", canvas);
  InstantiateMask(point);
  if (AudioManagerScript::instance) AudioManagerScript::instance->Play("Bloop", 0.9f, 1.4f);
}

void SignalLinesUI::InstantiateMask(platform::Vec2 targetPos) {
  // An empty or unknown template name stops here, before Instantiate is reached.
  if (PS.empty() || !platform::World::HasTemplate(PS)) return;
  platform::GameObject* burst = world().Instantiate(PS, targetPos, 0.0f, transform());
  // The class keeps no reference to the burst, so its removal is scheduled at once.
  if (burst) platform::GameObject::Destroy(burst, kBurstLifetime);
}

}  // namespace game
