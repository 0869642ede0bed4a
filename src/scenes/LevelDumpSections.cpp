/*
 * Registers three callbacks with the state dump that turn level mode into JSON: the run, its
 * enemies and the level selector. Each callback looks up its source object when it is called, so
 * registering does not need a run or a selector to exist yet. Where that object is missing the
 * section is null.
 */
#include "scenes/LevelDumpSections.h"

#include "arena/EnemyScript.h"
#include "arena/Enemy_Chase.h"
#include "arena/Enemy_Move.h"
#include "arena/Enemy_Static.h"
#include "flow/LevelSelecter.h"
#include "flow/LevelSpawner.h"
#include "platform/app/StateDump.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedPanelList.h"
#include "state/GameManager.h"
#include "state/StarSistem.h"

namespace game {
namespace {

using nlohmann::ordered_json;

// The first match wins, so the order decides the answer for an object that matches more than one
// of these types. An object with none of them gives an empty string.
const char* KindOf(platform::GameObject* o) {
  if (o->GetComponent<Enemy_Chase>()) return "Enemy_Chase";
  if (o->GetComponent<Enemy_Move>()) return "Enemy_Move";
  if (o->GetComponent<EnemyScript>()) return "EnemyScript";
  if (o->GetComponent<Enemy_Static>()) return "Enemy_Static";
  return "";
}

ordered_json LevelRun() {
  LevelSpawner* run = LevelSpawner::instance.get();
  if (!run) return nullptr;
  ordered_json j;
  j["state"] = LevelSpawner::StateName(run->state());
  j["levelIndex"] = run->levelIndex;
  j["level"] = run->currentLevel ? ordered_json(run->currentLevel->name) : ordered_json(nullptr);
  j["enemiesCount"] = run->enemiesCount;
  j["isGameOver"] = run->isGameOver;
  j["moves"] = GameManager::instance ? GameManager::instance->gameManagerData.moveCount : 0;
  j["resetShown"] = run->resetBtn && run->resetBtn->activeInHierarchy();
  return j;
}

ordered_json LevelEnemies() {
  LevelSpawner* run = LevelSpawner::instance.get();
  if (!run) return nullptr;
  ordered_json out = ordered_json::array();
  platform::Transform* holder = run->EnemiesHolder();
  // A run without a holder gives an empty array, which keeps it apart from the null that means no
  // run.
  if (!holder) return out;
  for (platform::Transform* t : holder->children()) {
    platform::GameObject* o = t->gameObject();
    ordered_json e;
    e["name"] = o->name;
    e["kind"] = KindOf(o);
    platform::Vec2 p = t->position();
    e["x"] = p.x;
    e["y"] = p.y;
    // Looked up by the base type, so one query covers the walking kinds; an enemy without a
    // LevelWalker reports false.
    auto* walker = o->GetComponent<LevelWalker>();
    e["chasing"] = walker ? walker->chasing() : false;
    // An enemy marked for removal counts as dead even while it is still listed under the holder.
    e["alive"] = o->activeInHierarchy() && !o->markedForRemoval();
    out.push_back(e);
  }
  return out;
}

ordered_json Selector() {
  auto* selecter = platform::World::Current().FindObjectOfType<LevelSelecter>();
  if (!selecter) return nullptr;
  ordered_json j;
  j["targetedPanel"] = selecter->ScrollRect ? selecter->ScrollRect->TargetedPanel() : 0;
  j["playInteractable"] = selecter->playBtn ? selecter->playBtn->interactable : false;
  ordered_json locked = ordered_json::array(), stars = ordered_json::array();
  const platform::Color kWhite = platform::Color::White();
  for (auto& image : selecter->images) {
    // Locked is read from the picture's tint, not from saved progress: red below half of white's
    // means locked. A missing image counts as unlocked with no stars, which keeps both arrays in
    // step with the images.
    locked.push_back(image && image->color.r < kWhite.r * 0.5f);
    int shown = 0;
    // The image's first child must be the star holder. Its children count by their own active
    // flag, so stars still count while the panel around them is hidden.
    if (image)
      if (platform::Transform* holder = image->transform()->GetChild(0))
        for (platform::Transform* s : holder->children()) shown += s->gameObject()->activeSelf() ? 1 : 0;
    stars.push_back(shown);
  }
  j["locked"] = locked;
  j["starsShown"] = stars;
  return j;
}

}  // namespace

void RegisterLevelDumpSections() {
  platform::StateDump::AddSection("levelRun", LevelRun);
  platform::StateDump::AddSection("levelEnemies", LevelEnemies);
  platform::StateDump::AddSection("levelSelector", Selector);
}

}  // namespace game
