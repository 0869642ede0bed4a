/*
 * Registers the state dump's sections, each a name with a function that builds its JSON. The
 * functions defined here look up the live objects when they are called and keep no pointers
 * between calls, so registration can come before those objects exist. Sections owned by other
 * modules are added through their own register functions or, for the shop, by passing its function
 * directly.
 */
#include "scenes/DumpSections.h"

#include "base/AudioManagerScript.h"
#include "flow/MirroredLayout.h"
#include "meta/AchievementsManager.h"
#include "platform/app/App.h"
#include "platform/app/StateDump.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PolygonCollider2D.h"
#include "scenes/AchievementsScreen.h"
#include "scenes/HoopSetup.h"
#include "scenes/LevelDumpSections.h"
#include "scenes/SaveSetup.h"
#include "scenes/ShopScene.h"
#include "spider/PlayerMovement.h"
#include "spider/Web_Movement.h"
#include "state/GameManager.h"
#include "state/RecordJson.h"

namespace game {
namespace {

using nlohmann::ordered_json;

// Each point becomes a two-number array, so (1, 2) and (3, 4) give [[1, 2], [3, 4]]. Starting from
// array() makes an empty list dump as [] and not as null.
ordered_json Points(const std::vector<platform::Vec2>& points) {
  ordered_json out = ordered_json::array();
  for (platform::Vec2 p : points) out.push_back({p.x, p.y});
  return out;
}

// Null when no object has the tag. Without a PlayerMovement both flags read false, so false alone
// does not show that the component is there.
ordered_json Spider() {
  platform::GameObject* spider = platform::GameObject::FindWithTag("Spider");
  if (!spider) return nullptr;
  ordered_json j;
  platform::Vec2 p = spider->transform().position();
  j["x"] = p.x;
  j["y"] = p.y;
  auto* move = spider->GetComponent<PlayerMovement>();
  j["flying"] = move ? move->flying : false;
  j["isShielded"] = move ? move->isShielded : false;
  // Only the local x scale is reported, while the position above is in world space.
  j["scale"] = spider->transform().localScale.x;
  return j;
}

// Null covers both a missing tagged object and one without a Web_Movement.
ordered_json Web() {
  platform::GameObject* webObj = platform::GameObject::FindWithTag("Web");
  auto* web = webObj ? webObj->GetComponent<Web_Movement>() : nullptr;
  if (!web) return nullptr;
  ordered_json j;
  j["points"] = Points(web->lrPts);
  // Holds one point list per collider path, and stays [] when there is no collider or it has no
  // paths.
  ordered_json enclosure = ordered_json::array();
  if (web->polyColl)
    for (int i = 0; i < web->polyColl->pathCount(); ++i) enclosure.push_back(Points(web->polyColl->GetPath(i)));
  j["enclosure"] = enclosure;
  return j;
}

}  // namespace

void RegisterDumpSections() {
  using platform::StateDump;
  // The instance is tested on every call, so the section is null until the manager exists.
  StateDump::AddSection("gameManagerData", []() -> ordered_json {
    if (!GameManager::instance) return nullptr;
    return records::ToJson(GameManager::instance->gameManagerData);
  });
  StateDump::AddSection("achievementsManagerData", []() -> ordered_json {
    if (!AchievementsManager::instance) return nullptr;
    return records::ToJson(AchievementsManager::instance->achievementsManagerData);
  });
  StateDump::AddSection("achievementsValues", []() -> ordered_json {
    if (!AchievementsManager::instance) return nullptr;
    return records::ToJson(AchievementsManager::instance->achievementsValues);
  });
  RegisterAchievementDumpSections();
  setup::RegisterSavedRecordsDumpSections();
  StateDump::AddSection("spider", Spider);
  StateDump::AddSection("web", Web);
  hoop_setup::RegisterArenaDumpSections();
  RegisterLevelDumpSections();
  // What the comfort settings do now: the master gain every voice is played with, whether the
  // frame is remapped to the colour-blind-safe palette, whether the play HUD is mirrored.
  StateDump::AddSection("comfort", []() -> ordered_json {
    ordered_json j;
    j["masterGain"] = platform::World::Current().audio().masterGain();
    j["colorBlindRemap"] = platform::App::GetColorRemap() != nullptr;
    auto* handed = platform::World::Current().FindObjectOfType<MirroredLayout>();
    // Null means no layout object was found, which differs from false, not mirrored. Both branches
    // are wrapped because bool and nullptr share no common type for the conditional.
    j["mirroredLayout"] = handed ? ordered_json(handed->mirrored()) : ordered_json(nullptr);
    return j;
  });
  StateDump::AddSection("shop", DumpShop);
  StateDump::AddSection("sounds", []() -> ordered_json {
    ordered_json out = ordered_json::array();
    // Pairs that start with a string make nlohmann build an object per sound; a frame without
    // sounds gives [].
    for (const SoundPlay& p : AudioManagerScript::PlaysThisFrame())
      out.push_back({{"name", p.name}, {"pitch", p.pitch}, {"volume", p.volume}});
    return out;
  });
}

}  // namespace game
