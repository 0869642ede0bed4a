#pragma once
// The one process-wide holder of the game-state record, with the score, combo and game-over
// bookkeeping that the rest of the game calls. Lives on an object that survives scene loads.
#include "base/RubyPurse.h"
#include "platform/core/Component.h"

namespace game {

class AchievementsManager;
class PlayerChromasDataSaveable;
class PlayerSkinsDataSaveable;
class StarSistemDataSaveable;

class GameManager : public RubyPurse {
 public:
  /// The game-state record. Fields in declared order (the save file's key order).
  class GameManagerData {
   public:
    int levelIndexUnlockedMax = 0;
    int levelIndexSelected = 0;
    int eyesCollected = 0;
    int diamondsCounter = 0;
    int rubinsCounter = 0;
    int score = 0;
    int bestScore = 0;
    int comboAmount = 0;
    int maxComboAmount = 5;
    bool canIncreaseCombo = true;
    int moveCount = 0;
    int playerIndexUnlockedMax = 0;
    int playerIndexSelected = 0;
    int playerChromaLastSelected = 0;
    bool postProcessing = true;
    int killedEnemiesInOneRound = 0;
    int hoopsCollectedInOneRound = 0;
    bool isFirstTimePlaying = true;
    int adPopupMaxNumber = 0;
    int numberOfDeaths = 0;
    // The player's comfort settings, after the record's own fields (older saves lack them and
    // load these defaults). Every scene applies them at once (flow/ComfortSettings).
    /// Master volume of music and sounds, 0..1.
    float soundVolume = 1.0f;
    /// Silence without losing soundVolume.
    bool soundMuted = false;
    /// Camera shakes on or off.
    bool screenShake = true;
    /// No breathing camera or light, no flashing enclosures or screen flashes.
    bool reducedMotion = false;
    /// The play HUD mirrored: the pause control top left.
    bool leftHanded = false;
    /// The colour-blind-safe palette (assets/palette.json "colorBlind").
    bool colorBlindPalette = false;
  };

  static platform::Ref<GameManager> instance;
  /// The live record (its comfort settings, read by the looks that obey them), or a record of
  /// defaults when there is no GameManager.
  static const GameManagerData& Settings();

  GameManagerData gameManagerData;
  platform::Ref<AchievementsManager> achievementsManager;
  /// The saved records of the shops and the levels, set on the scene. Loading replaces their
  /// arrays, so read them through these components, never keep an array taken earlier.
  platform::Ref<PlayerChromasDataSaveable> playerChromasDataSaveable;
  platform::Ref<PlayerSkinsDataSaveable> playerSkinsDataSaveable;
  platform::Ref<StarSistemDataSaveable> starSistemDataSaveable;

  /// Creation hook: a later copy removes its own object; the first registers, survives scene
  /// loads and asks for 60 frames per second.
  void Awake() override;

  /// A hoop was collected: AddScore(combo).
  void UpdateScore();
  /// score += amount (saturating), the run's best follows, then the score achievement is
  /// checked. Also the script verb `score N`.
  void AddScore(int amount);
  /// Start of a survival run.
  void ResetScore();
  /// Combo + 1, at most maxComboAmount.
  void UpdateComboAmount();
  void UpdateHightScore();
  void UpdateDiamondsCounter(int value);
  void UpdateRubinsCounter(int value);
  /// The purse of the achievements' reward: UpdateRubinsCounter(amount).
  void AddRubies(int amount) override;
  /// Every survival enemy death: feeds the kill achievements and the run's kill count.
  void EnemySurvivalKilled();
  /// The web closed an area or passed the combo target.
  void MultiKillReset();
  void HoopCollected();
  /// The highest unlocked level was finished.
  void LevelIndexUnlockedMaxIncrease();
  /// The survival run really ended (continue declined, rewarded advert skipped or failed):
  /// clears the achievements' per-run counters, raises bestScore to score when lower (score
  /// keeps its value) and counts the death towards the interstitial advert.
  void SurvivalGameOver();
  /// The spider died in a level: counts the death towards the interstitial advert.
  void LevelsGameOver();
  /// numberOfDeaths += 1; once it reaches adPopupMaxNumber, asks the registered advert manager for an
  /// interstitial (which restarts the count only when an advert is really shown). Without a
  /// live advert manager nothing is asked and the count stays.
  void UpdateAdProperties();
  /// A rewarded advert was watched to the end: the scene's active survival run continues
  /// the run (nothing happens when the scene has none).
  void RespawnPlayerOnSurvivalMode();
  /// A rewarded advert was skipped or failed: the scene's active survival run ends the
  /// run (nothing happens when the scene has none).
  void ErrorRespawnPlayerOnSurvivalMode();

 private:
  AchievementsManager* Achievements() const;
};

}  // namespace game
