#include "state/SavingData.h"

#include <algorithm>
#include <cstdint>

#include "base/PendingProgress.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "state/GameManager.h"
#include "state/PlayerChromasData.h"
#include "state/PlayerSkinsData.h"
#include "state/RecordJson.h"
#include "state/RunTally.h"
#include "state/StarSistemData.h"

namespace game {

namespace {

// Stars are 0 (never won) to 3; a par below 0 or beyond any level's reach would make the stars
// meaningless. A saved value outside is pulled in, with a warning naming the entry.
constexpr int kMaxPar = 999;
void ClampLevels(std::vector<StarSistemDataSaveable::Levels>& levels) {
  for (size_t i = 0; i < levels.size(); ++i) {
    auto& l = levels[i];
    const std::string at = "StarSistemData[" + std::to_string(i) + "]";
    if (l.stars < 0 || l.stars > 3) {
      int c = std::clamp(l.stars, 0, 3);
      platform::Log::Warning("Save: " + at + ".stars " + std::to_string(l.stars) + " is outside 0..3; using " +
                             std::to_string(c));
      l.stars = c;
    }
    if (l.minMoves < 0 || l.minMoves > kMaxPar) {
      int c = std::clamp(l.minMoves, 0, kMaxPar);
      platform::Log::Warning("Save: " + at + ".minMoves " + std::to_string(l.minMoves) + " is outside 0.." +
                             std::to_string(kMaxPar) + "; using " + std::to_string(c));
      l.minMoves = c;
    }
  }
}

}  // namespace

using nlohmann::ordered_json;
using platform::Log;
using platform::SaveStatus;

namespace {

bool IsRoot(const std::string& name) {
  return std::find_if(SavingData::kRoots.begin(), SavingData::kRoots.end(), [&](const char* r) { return name == r; }) !=
         SavingData::kRoots.end();
}

// Clamp `value` into [0, count - 1] (0 when count is 0), warning when it moves.
void ClampIndex(int& value, size_t count, const std::string& what) {
  const int hi = count == 0 ? 0 : static_cast<int>(std::min<size_t>(count, INT32_MAX)) - 1;
  const int clamped = std::clamp(value, 0, hi);
  if (clamped == value) return;
  Log::Warning("Save: " + what + " " + std::to_string(value) + " is outside 0.." + std::to_string(hi) + "; using " +
               std::to_string(clamped));
  value = clamped;
}

// Saved lists keep their length; entries the scene has beyond it are taken from the scene.
template <class T>
void CompleteList(std::vector<T>& saved, const std::vector<T>& scene) {
  for (size_t i = saved.size(); i < scene.size(); ++i) saved.push_back(scene[i]);
}

}  // namespace

bool SavingData::IsDroppedCopy() const {
  return gameManager && GameManager::instance && GameManager::instance.get() != gameManager.get();
}

void SavingData::Awake() {
  if (IsDroppedCopy()) {
    dropped_ = true;
    return;
  }
  store_ = platform::SaveStore();
  if (playerSkinsDataSaveable) scenePlayers_ = playerSkinsDataSaveable->players;
  if (playerChromasDataSaveable) sceneChromas_ = playerChromasDataSaveable->playerChromas;
  if (starSistemDataSaveable) sceneLevels_ = starSistemDataSaveable->levels;
  if (achievementsManager) sceneAchievements_ = achievementsManager->achievementsValues;

  std::vector<std::string> create;
  for (const char* root : kRoots) {
    // A root whose file was unreadable has been kept aside by now: writing it is safe.
    LoadResult loaded = TryLoad(root);
    if (loaded == LoadResult::Missing || loaded == LoadResult::Unreadable) create.emplace_back(root);
  }
  // Each root's owner is its own, so writing them after all loads gives the files the same
  // values as writing each in turn. These files hold the scene's values untouched (the batch is
  // made before CompleteFromScene and ClampIndexes change anything), which is just what a
  // missing file loads as and what an unreadable one is replaced by after it is kept aside: a
  // power cut that loses them, empties them or cuts them short loses nothing, and the next start
  // writes them again. So they do not wait for the disk (SaveDurability::Unsynced); every later
  // save, which may carry progress, is synced. The batch is written on a worker while the first
  // frame is made and is finished at that frame's end (or by any earlier use of the store).
  if (!create.empty()) {
    std::vector<std::pair<std::string, ordered_json>> batch = BatchOf(create);
    std::vector<std::string> names;
    for (const auto& entry : batch) names.push_back(entry.first);
    store_.WriteManyInBackground(std::move(batch), platform::SaveDurability::Unsynced,
                                 [names](const std::vector<SaveStatus>& status) { LogFailures(names, status); });
    if (gameObject()->activeInHierarchy()) StartCoroutine(FinishFirstStartWrites(), "FinishFirstStartWrites");
  }
  CompleteFromScene();
  ClampIndexes();
}

void SavingData::OnApplicationPause(bool paused) {
  if (!paused) return;
  ++RunTally::Get().backgrounds;
  SaveAllData();
}

void SavingData::OnApplicationQuit() { SaveAllData(); }

void SavingData::LoadData(const std::string& fileName) {
  if (!dropped_) TryLoad(fileName);
}

void SavingData::SaveData(const std::string& fileName) {
  if (!dropped_) TrySave(fileName);
}

void SavingData::SaveAllData() {
  if (dropped_) return;
  for (PendingProgress* pending : world().FindObjectsOfType<PendingProgress>(true)) pending->CommitPendingProgress();
  TrySaveAll({kRoots.begin(), kRoots.end()});
}

void SavingData::DeleteAllData(const std::string& rootName) {
  if (dropped_ || !IsRoot(rootName)) return;
  store_.Delete(rootName);
}

SavingData::LoadResult SavingData::TryLoad(const std::string& root) {
  if (!IsRoot(root)) return LoadResult::Skipped;
  platform::SaveReadResult read = store_.Read(root);
  if (read.status == SaveStatus::NotFound) return LoadResult::Missing;
  bool parsed = false;
  if (read.ok()) {
    const ordered_json& j = read.value;
    if (root == "PlayerChromasData") {
      std::vector<PlayerChromasDataSaveable::PlayerChromas> v;
      if ((parsed = records::FromJson(j, v, root)) && playerChromasDataSaveable)
        playerChromasDataSaveable->playerChromas = std::move(v);
    } else if (root == "PlayerSkinsData") {
      std::vector<PlayerSkinsDataSaveable::Players> v;
      if ((parsed = records::FromJson(j, v, root)) && playerSkinsDataSaveable)
        playerSkinsDataSaveable->players = std::move(v);
    } else if (root == "GameManagerData") {
      GameManager::GameManagerData v;
      if ((parsed = records::FromJson(j, v, root)) && gameManager) gameManager->gameManagerData = v;
    } else if (root == "StarSistemData") {
      std::vector<StarSistemDataSaveable::Levels> v;
      if ((parsed = records::FromJson(j, v, root)) && starSistemDataSaveable) {
        ClampLevels(v);
        starSistemDataSaveable->levels = std::move(v);
      }
    } else if (root == "AchievementsManagerData") {
      AchievementsManager::AchievementsManagerData v;
      if ((parsed = records::FromJson(j, v, root)) && achievementsManager)
        achievementsManager->achievementsManagerData = v;
    } else if (root == "AchievementsValues") {
      std::vector<AchievementsManager::AchievementsValues> v;
      if ((parsed = records::FromJson(j, v, root)) && achievementsManager)
        achievementsManager->achievementsValues = std::move(v);
    }
    if (parsed) return LoadResult::Loaded;
    read.error = store_.PathFor(root) + " does not hold a " + root + " value";
  }
  Log::Warning("Save: cannot load " + root + " (" + read.error + "); it keeps the scene's values");
  // Keep the file before anything can write this root over it. When it cannot be moved (or could
  // not even be opened) start-up leaves it alone; the next pause or quit writes the root.
  if ((read.status == SaveStatus::Unreadable || read.ok()) && !store_.KeepAside(root).empty())
    return LoadResult::Unreadable;
  return LoadResult::Failed;
}

SaveStatus SavingData::TrySave(const std::string& root) {
  if (!IsRoot(root)) return SaveStatus::BadKey;
  ordered_json j;
  if (!ValueOf(root, j)) return SaveStatus::NotFound;
  SaveStatus status = store_.Write(root, j);
  if (status != SaveStatus::Ok) Log::Warning("Save: writing " + root + " failed (" + platform::ToString(status) + ")");
  return status;
}

platform::Routine SavingData::FinishFirstStartWrites() {
  co_await platform::WaitForEndOfFrame();
  store_.FinishWrites();
}

std::vector<std::pair<std::string, ordered_json>> SavingData::BatchOf(const std::vector<std::string>& roots) const {
  std::vector<std::pair<std::string, ordered_json>> batch;
  for (const std::string& root : roots) {
    ordered_json j;
    if (ValueOf(root, j)) batch.emplace_back(root, std::move(j));
  }
  return batch;
}

void SavingData::LogFailures(const std::vector<std::string>& roots, const std::vector<SaveStatus>& status) {
  for (size_t i = 0; i < roots.size() && i < status.size(); ++i)
    if (status[i] != SaveStatus::Ok)
      Log::Warning("Save: writing " + roots[i] + " failed (" + platform::ToString(status[i]) + ")");
}

void SavingData::TrySaveAll(const std::vector<std::string>& roots) {
  std::vector<std::pair<std::string, ordered_json>> batch = BatchOf(roots);
  const std::vector<SaveStatus> status = store_.WriteMany(batch);
  std::vector<std::string> names;
  for (const auto& entry : batch) names.push_back(entry.first);
  LogFailures(names, status);
}

bool SavingData::ValueOf(const std::string& root, ordered_json& j) const {
  bool have = false;
  if (root == "PlayerChromasData") {
    if ((have = bool(playerChromasDataSaveable))) j = records::ToJson(playerChromasDataSaveable->playerChromas);
  } else if (root == "PlayerSkinsData") {
    if ((have = bool(playerSkinsDataSaveable))) j = records::ToJson(playerSkinsDataSaveable->players);
  } else if (root == "GameManagerData") {
    if ((have = bool(gameManager))) j = records::ToJson(gameManager->gameManagerData);
  } else if (root == "StarSistemData") {
    if ((have = bool(starSistemDataSaveable))) j = records::ToJson(starSistemDataSaveable->levels);
  } else if (root == "AchievementsManagerData") {
    if ((have = bool(achievementsManager))) j = records::ToJson(achievementsManager->achievementsManagerData);
  } else if (root == "AchievementsValues") {
    if ((have = bool(achievementsManager))) j = records::ToJson(achievementsManager->achievementsValues);
  }
  if (!have) Log::Warning("Save: " + root + " has no owner on the scene; not written");
  return have;
}

void SavingData::CompleteFromScene() {
  if (playerSkinsDataSaveable) CompleteList(playerSkinsDataSaveable->players, scenePlayers_);
  if (starSistemDataSaveable) CompleteList(starSistemDataSaveable->levels, sceneLevels_);
  if (playerChromasDataSaveable) {
    auto& saved = playerChromasDataSaveable->playerChromas;
    for (size_t i = 0; i < saved.size() && i < sceneChromas_.size(); ++i)
      CompleteList(saved[i].playerChromasUIProperties, sceneChromas_[i].playerChromasUIProperties);
    CompleteList(saved, sceneChromas_);
  }
  if (achievementsManager) {
    // The achievements always have exactly five entries.
    auto& values = achievementsManager->achievementsValues;
    CompleteList(values, sceneAchievements_);
    values.resize(AchievementsManager::kCount);
  }
}

void SavingData::ClampIndexes() {
  auto skinCount = [&]() -> size_t {
    if (playerSkinsData) return playerSkinsData->players.size();
    return playerSkinsDataSaveable ? playerSkinsDataSaveable->players.size() : 0;
  };
  auto chromaCount = [&](int skin) -> size_t {
    auto s = static_cast<size_t>(std::max(skin, 0));
    if (playerChromasData)
      return s < playerChromasData->playerChromas.size()
                 ? playerChromasData->playerChromas[s].playerChromasUIProperties.size()
                 : 0;
    if (playerChromasDataSaveable && s < playerChromasDataSaveable->playerChromas.size())
      return playerChromasDataSaveable->playerChromas[s].playerChromasUIProperties.size();
    return 0;
  };
  auto levelCount = [&]() -> size_t {
    if (starSistemData) return starSistemData->levels.size();
    return starSistemDataSaveable ? starSistemDataSaveable->levels.size() : 0;
  };

  if (gameManager) {
    GameManager::GameManagerData& d = gameManager->gameManagerData;
    ClampIndex(d.playerIndexSelected, skinCount(), "GameManagerData.playerIndexSelected");
    ClampIndex(d.playerChromaLastSelected, chromaCount(d.playerIndexSelected),
               "GameManagerData.playerChromaLastSelected");
    ClampIndex(d.levelIndexSelected, levelCount(), "GameManagerData.levelIndexSelected");
    ClampIndex(d.levelIndexUnlockedMax, levelCount(), "GameManagerData.levelIndexUnlockedMax");
    if (!(d.soundVolume >= 0.0f && d.soundVolume <= 1.0f)) {
      Log::Warning("Save: GameManagerData.soundVolume " + std::to_string(d.soundVolume) + " is outside 0..1; using 1");
      d.soundVolume = 1.0f;
    }
  }
  if (playerSkinsDataSaveable) {
    auto& players = playerSkinsDataSaveable->players;
    for (size_t i = 0; i < players.size(); ++i)
      ClampIndex(players[i].chromaIndexSelected, chromaCount(static_cast<int>(i)),
                 "PlayerSkinsData[" + std::to_string(i) + "].chromaIndexSelected");
  }
}

}  // namespace game
