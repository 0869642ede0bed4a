#pragma once
// The game's scenes, registered by name before the app starts.

namespace game {

/// Register every scene builder with the host (call once, before platform::App::Run).
void RegisterScenes();

}  // namespace game
