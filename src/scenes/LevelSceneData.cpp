#include "scenes/LevelSceneData.h"

namespace game::level_scene_data {

const LevelScene& LevelSceneData() {
  static const LevelScene data = content::Load<LevelScene>("levels/scene.json");
  return data;
}

}  // namespace game::level_scene_data
