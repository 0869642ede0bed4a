// libFuzzer entry for the level layout loader: the bytes are read as a level file (content
// loader, then the level checks), and the level is built and run for a few frames (its walls,
// enemies and their path grid), so that whatever a file holds, loading and building stay sound.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "scenes/LevelData.h"
#include "scenes/LevelLayouts.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::Log::SetPrintLevel(platform::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  game::level_data::Level level = game::level_data::ParseLevel(text, "levels/fuzz.json");
  platform::World world;
  world.Instantiate([&](platform::GameObject& root) { game::level_layouts::BuildLevel(root, level); }, "Level",
                    platform::Vec2{0, 0});
  for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
  platform::Log::ClearWarnings();
  return 0;
}
