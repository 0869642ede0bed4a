#pragma once
// Something the slice power-up can kill. Survival enemies implement it beside their own death
// rule, so that the power-up kills them without knowing their type.
namespace game {

class Killable {
 public:
  virtual ~Killable() = default;
  /// The slice power-up kills this enemy now (its full death: sound, effect, counting).
  virtual void KillByPowerUp() = 0;
};

}  // namespace game
