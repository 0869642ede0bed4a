// A save that chose a skin and chroma: both play scenes dress the spider in it (the dump's
// objects show its drawing under the spider's "Graph"), its legs take the look's colours, and the
// power-up is the worn skin's. A selection that is not owned, or not there, wears an owned look.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "arena/PlayerPowerUpsManager.h"
#include "platform/app/StateDump.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "spider/ChromaColors.h"
#include "spider/PlayerManager.h"
#include "state/PlayerSkinsData.h"
#include "support/RealScene.h"

namespace feeltest {
namespace {

class SpiderLookWorn : public RealScene {
 protected:
  // Skins 0 and 1 owned; skin 1 owns chromas 0 and 2 and has chosen 2.
  void Save(int selected) {
    std::ofstream(saves / "GameManagerData.json")
        << R"({"isFirstTimePlaying": false, "playerIndexSelected": )" << selected << "}";
    std::ofstream(saves / "PlayerSkinsData.json") << R"([{"unlocked": true, "chromaIndexSelected": 0},
      {"unlocked": true, "chromaIndexSelected": 2}, {"unlocked": false, "chromaIndexSelected": 0},
      {"unlocked": false, "chromaIndexSelected": 1}, {"unlocked": false, "chromaIndexSelected": 0},
      {"unlocked": false, "chromaIndexSelected": 0}])";
    std::string chromas = "[";
    for (int s = 0; s < 6; ++s)
      chromas += std::string(s ? "," : "") +
                 R"({"playerChromasUIProperties": [{"unlocked": true}, {"unlocked": false}, )" +
                 (s == 1 ? "{\"unlocked\": true}" : "{\"unlocked\": false}") + R"(, {"unlocked": false}]})";
    std::ofstream(saves / "PlayerChromasData.json") << chromas << "]";
  }

  // The object paths under the spider's drawing parent in the state dump.
  std::vector<std::string> DrawingsInDump() {
    std::vector<std::string> out;
    const nlohmann::ordered_json dump = platform::StateDump::Build(*world);
    for (const auto& o : dump["objects"]) {
      const std::string path = o["path"];
      if (path.rfind("Spider/Graph/", 0) == 0) out.push_back(path);
    }
    return out;
  }
};

TEST_F(SpiderLookWorn, BothPlayScenesWearTheChosenOwnedLook) {
  struct Case {
    int selected;
    const char* drawing;
    bool warns;
  };
  // Skin 3 is locked: the nearest owned skin below it, skin 1, with its own choice. Skin 9 does
  // not exist: the save reads it as the last skin, 5, which is locked too.
  const Case cases[] = {{1, "Spider/Graph/ChromaGraph_1_2", false},
                        {3, "Spider/Graph/ChromaGraph_1_2", true},
                        {9, "Spider/Graph/ChromaGraph_1_2", true}};
  for (const char* scene : {"SurvivalScene", "GameScene"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(scene) + " selecting skin " + std::to_string(c.selected));
      TearDown();
      SetUp();
      Save(c.selected);
      platform::Log::ClearWarnings();
      Open(scene);
      Step(3);
      EXPECT_EQ(DrawingsInDump(), std::vector<std::string>{c.drawing});
      bool warned = false;
      for (const std::string& w : platform::Log::Warnings())
        warned = warned || w.find("Worn look") != std::string::npos;
      EXPECT_EQ(warned, c.warns);

      auto* manager = world->FindObjectOfType<game::PlayerManager>();
      ASSERT_TRUE(manager && manager->worn());
      const auto* colors = manager->worn()->GetComponent<game::ChromaColors>();
      ASSERT_TRUE(colors);
      auto legs = Spider()->transform().Find("Legs")->gameObject()->GetComponentsInChildren<platform::LineRenderer>();
      ASSERT_EQ(legs.size(), 8u);
      for (auto* leg : legs) EXPECT_EQ(leg->startColor, colors->legStart);

      if (auto* powerUps = world->FindObjectOfType<game::PlayerPowerUpsManager>()) {
        const int skin = c.drawing[std::string("Spider/Graph/ChromaGraph_").size()] - '0';
        auto* skins = world->FindObjectOfType<game::PlayerSkinsData>(true);
        ASSERT_TRUE(skins);
        EXPECT_EQ(powerUps->currentPowerUp, skins->players[static_cast<size_t>(skin)].powerUp);
      }
    }
}

}  // namespace
}  // namespace feeltest
