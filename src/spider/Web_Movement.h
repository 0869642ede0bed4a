#pragma once
// The web that trails the spider. Every shot adds a vertex to one polyline whose tip travels
// from the previous vertex to the shot's end point in a fixed time. When a new segment crosses
// the line laid earlier, the loop between the crossing point and the newer vertices becomes
// the enclosure (a polygon trigger tagged "Web") that kills the enemies it covers. When the tip
// reaches the crossing point the line is cleared; the enclosure goes 0.4 s later. A combo
// target on the first segment raises the combo for enclosures that pass through it; any other
// enclosure drops it back to 1.
//
// Sits on the web object (tag "Web", layer "Web") with a LineRenderer, an EdgeCollider2D (the
// laid line, only for crossing tests) and a trigger PolygonCollider2D (the enclosure); its
// first child is the tip effect. Points go to the line and colliders unchanged, so the web
// object must sit at the origin, unrotated and unscaled.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class LineRenderer;
class EdgeCollider2D;
class PolygonCollider2D;
class Label;
}  // namespace platform

namespace game {

class PlayerMovement;
class Player_Shoot_Web;

class Web_Movement : public platform::Component {
 public:
  /// Normal travel time of the tip for one segment, seconds (a scene value; the initialiser is
  /// only a working fallback, as for speedUp).
  float speed = 0.22f;
  /// Base of the shortened or lengthened travel times, seconds.
  float speedUp = 0.12f;
  /// Travel time of the next tip movement; `speed` after creation.
  float currentSpeed = 0.0f;
  /// Template name of the effect created at the spider at every shot ("" = none). The effect
  /// removes itself (a particle effect with removal on end, say).
  std::string pSWebShoot;
  /// Own line renderer and colliders, taken on creation.
  platform::Ref<platform::LineRenderer> lr;
  platform::Ref<platform::EdgeCollider2D> edgeColl;
  platform::Ref<platform::PolygonCollider2D> polyColl;
  /// Vertices whose segments may be crossed.
  std::vector<platform::Vec2> edgePts;
  /// The enclosure's outline.
  std::vector<platform::Vec2> polyPts;
  /// The web's vertices (z is always 0 here); the last one is the moving tip.
  std::vector<platform::Vec2> lrPts;
  /// The spider (tag "Spider"), with its PlayerMovement and Player_Shoot_Web.
  platform::Ref<platform::GameObject> player;
  platform::Ref<PlayerMovement> playerMovement;
  platform::Ref<Player_Shoot_Web> playerShootWeb;
  /// The tip's position during its travel.
  platform::Vec2 updatingPos;
  /// Where the tip is travelling to.
  platform::Vec2 endPoint;
  /// A power-up shot ended at a power-up wall (written by the shot).
  bool isPowerUpPicked = false;
  /// The current segment made an enclosure: the line is cleared when the tip arrives.
  bool shouldMakeCollider = false;
  /// An enclosure that misses the combo target resets the combo.
  bool canDecreaseCombo = true;
  /// Template name of the combo target ("" = no combo target ever). Its collider should lie
  /// on the layer "ComboTarget", tagged "ComboTarget".
  std::string comboTargetPrefab;
  /// The combo target now on the line.
  platform::Ref<platform::GameObject> comboTarget;
  /// The combo label (on the object tagged "ComboUI"); may be absent.
  platform::Ref<platform::Label> combo;
  /// The tip effect: the first child.
  platform::Ref<platform::GameObject> PS;
  /// The tip effect is switched off while the line is empty (the level scene, whose spider
  /// sits beside the selector with no web) and back on with the next shot.
  bool hideTipWhenEmpty = false;
  /// The spider's position at the current shot.
  platform::Vec2 rayStartPos;

  /// Creation hook: own line and colliders, the spider, the tip effect and the combo label;
  /// currentSpeed := speed; ResetLr().
  void Awake() override;
  /// First-frame hook: clear polyPts, SetEdgeColliderPoints(), start ResetPolCollider(), no
  /// enclosure.
  void Start() override;

  /// A shot adds a segment toward `endPos` (world units): the tip starts from where the line
  /// ends now; from the third shot on the new segment is tested for a crossing.
  void StartMoving(platform::Vec2 endPos);
  /// An empty line starts at the spider's local position, with the tip effect there.
  void SetPointsToSpiderPostion();
  /// Tween the tip from the last vertex to `endPoint` over `currentSpeed` scaled seconds,
  /// linear, id "MoveWebTweener". On arrival after an enclosure the line clears (and the
  /// enclosure 0.4 s later); a power-up chain fires its next shot.
  void MoveWebPoint();
  /// Does the new segment cross the laid line (plain enclosure, combo back to 1) or pass the
  /// combo target (combo enclosure, combo + 1)? The tip then travels only to the crossing.
  void SelfCollision();
  /// Build the enclosure from the crossing point: the vertices after the crossed segment up
  /// to the start of the current one, then `endPoint`. No crossed segment found: none.
  void SetPolyColliderPoints(platform::Vec2 endPoint);
  /// The vertex where the current segment starts joins the laid line.
  void SetEdgeColliderPoints();
  /// On the second shot of a line: the combo target on the first segment, turned along it,
  /// as a child of the web.
  void SpawnComboTarget();
  /// A point on the first segment between about 18 % and 45 % of its length from its start.
  platform::Vec2 ComboRndPos();
  /// Clear the line and the laid line (switched off), and remove the combo target.
  /// The tip effect goes off too when `hideTipWhenEmpty`.
  void ResetLr();
  /// Timed routine: after 0.4 s of scaled time, clear polyPts and remove the enclosure. Safe to
  /// start on another component: it does nothing once this web is gone.
  platform::Routine ResetPolCollider();
  /// currentSpeed := speedUp, speed, speedUp × 1.5 respectively.
  void SpeedUp();
  void SpeedDown();
  void PowerUpSpeedUp();

 private:
  void FindSpider();
  void SetTip(platform::Vec2 position);
  void Arrive();
};

}  // namespace game
