#pragma once
// Moves the six saved roots between memory and their files. At creation it loads every root
// whose file can be read and writes the others from the scene's values; it writes all six when
// the application goes to the background and when it quits, and at no other time.
#include <array>
#include <string>
#include <vector>

#include "meta/AchievementsManager.h"
#include "platform/core/Component.h"
#include "platform/save/SaveStore.h"
#include "platform/time/Routine.h"
#include "state/PlayerChromasDataSaveable.h"
#include "state/PlayerSkinsDataSaveable.h"
#include "state/StarSistemDataSaveable.h"

namespace game {

class GameManager;
class PlayerSkinsData;
class PlayerChromasData;
class StarSistemData;

class SavingData : public platform::Component {
 public:
  /// The roots, in the order they are loaded, created and saved.
  static constexpr std::array<const char*, 6> kRoots = {"PlayerChromasData",       "PlayerSkinsData",
                                                        "GameManagerData",         "StarSistemData",
                                                        "AchievementsManagerData", "AchievementsValues"};

  // Owners of the roots (set on the scene).
  platform::Ref<PlayerSkinsDataSaveable> playerSkinsDataSaveable;
  platform::Ref<PlayerChromasDataSaveable> playerChromasDataSaveable;
  platform::Ref<StarSistemDataSaveable> starSistemDataSaveable;
  platform::Ref<GameManager> gameManager;
  platform::Ref<AchievementsManager> achievementsManager;
  // The catalogues the saved indexes must lie in (set on the scene). Without one, the saved
  // array it mirrors gives the size.
  platform::Ref<PlayerSkinsData> playerSkinsData;
  platform::Ref<PlayerChromasData> playerChromasData;
  platform::Ref<StarSistemData> starSistemData;

  /// Creation hook: opens the store on SaveStore::DefaultFolder() (so AppSettings' saveDir wins)
  /// and runs the start-up: for each root in kRoots order, load it when its file exists and can
  /// be read; an unreadable file is first kept aside (SaveStore::KeepAside) and that root, like
  /// a root without a file, is then written from the scene's values. Afterwards saved arrays
  /// shorter than the scene's are completed with the scene's entries, and the game-state indexes
  /// (skin, chroma, level) are clamped into the catalogues with a warning.
  /// The files of the roots written at start-up are written on a worker thread
  /// (SaveStore::WriteManyInBackground) and are in the folder by the end of the first frame; any
  /// use of the store before that (a save, a load, a pause or quit) waits for them first. They
  /// hold only the scene's values, so they do not wait for the disk (SaveDurability::Unsynced);
  /// every other write does.
  /// A copy whose game manager was dropped as a duplicate does nothing, now or later.
  void Awake() override;
  /// Background (true): SaveAllData(). Coming back: nothing.
  void OnApplicationPause(bool paused) override;
  /// SaveAllData().
  void OnApplicationQuit() override;

  /// Read root `fileName` and replace its owner's value (a fresh object or array). Any other
  /// name, a missing owner or a missing file does nothing; an unreadable file is kept aside and
  /// logged, and the owner keeps its value.
  void LoadData(const std::string& fileName);
  /// Write root `fileName` from its owner (any other name does nothing; a failure is logged).
  void SaveData(const std::string& fileName);
  /// Write all six roots in kRoots order; one that fails does not stop the others.
  void SaveAllData();
  /// Delete root `rootName`'s file.
  void DeleteAllData(const std::string& rootName);

  /// The store this component reads and writes (opened at creation).
  platform::SaveStore& store() { return store_; }

 private:
  enum class LoadResult { Loaded, Missing, Unreadable, Failed, Skipped };
  LoadResult TryLoad(const std::string& root);
  platform::SaveStatus TrySave(const std::string& root);
  // Writes the roots (in the given order) in one batch of the store; failures are logged.
  void TrySaveAll(const std::vector<std::string>& roots);
  // The roots' saved values, in the given order (roots without an owner left out, logged).
  std::vector<std::pair<std::string, nlohmann::ordered_json>> BatchOf(const std::vector<std::string>& roots) const;
  static void LogFailures(const std::vector<std::string>& roots, const std::vector<platform::SaveStatus>& status);
  // At the end of the first frame: waits for the first start's files.
  platform::Routine FinishFirstStartWrites();
  // The saved value of `root` from its owner; false (logged) when the scene has no owner.
  bool ValueOf(const std::string& root, nlohmann::ordered_json& j) const;
  bool IsDroppedCopy() const;
  void CompleteFromScene();
  void ClampIndexes();

  platform::SaveStore store_{"."};
  bool dropped_ = false;
  // The scene's values of the lists, taken before loading, to complete shorter saved lists.
  std::vector<PlayerSkinsDataSaveable::Players> scenePlayers_;
  std::vector<PlayerChromasDataSaveable::PlayerChromas> sceneChromas_;
  std::vector<StarSistemDataSaveable::Levels> sceneLevels_;
  std::vector<AchievementsManager::AchievementsValues> sceneAchievements_;
};

}  // namespace game
