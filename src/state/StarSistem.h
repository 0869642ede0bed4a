#pragma once
// Stars by moves: scores a finished level from the moves it took against its par, draws the
// stars on the selector's panels and gives the par to the moves label. The stars record is the
// saved level list held by the game manager, re-read at the start of every operation.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class StarSistemDataSaveable;

class StarSistem : public platform::Component {
 public:
  /// Cached stars record; refreshed from GameManager::instance by every operation.
  platform::Ref<StarSistemDataSaveable> starSistemDataSaveable;
  /// One per selector panel, in level order; the first child of each holds the panel's star
  /// images (at least three children).
  std::vector<platform::Ref<platform::GameObject>> images;
  /// Fallback par list, by level index, used only while no saved level list is reachable
  /// through GameManager::instance (tests of other parts fill it).
  std::vector<int> levelMinMoves;

  /// First-frame hook: UpdateStars().
  void Start() override;
  /// Stars of level `lvlIndex` from the record's moveCount m against its par p: 3 when m <= p,
  /// 2 when m = p + 1, else 1. A replay keeps the best stars earned (a worse result does not
  /// erase a better one). Then UpdateStars() and moveCount := 0. An index outside the list
  /// scores nothing but still zeroes the moves.
  void LevelFinished(int lvlIndex);
  /// For each panel i: switch off every child of the first child of images[i], then on the
  /// first `stars` of them.
  void UpdateStars();
  /// The three-star move count of level `lvlIndex`: minMoves of that entry of the saved level
  /// list, re-read on every call; 0 for an index outside the list.
  int GetLevelMinMoves(int lvlIndex) const;
  /// The stars a result of `moves` earns against `par` (the rule of LevelFinished).
  static int StarsFor(int moves, int par);

 private:
  void Refresh();
};

}  // namespace game
