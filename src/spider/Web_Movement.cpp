#include "spider/Web_Movement.h"

#include <cmath>
#include <string>

#include "base/AudioManagerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/time/Routine.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Label.h"
#include "spider/PlayerMovement.h"
#include "spider/Player_Shoot_Web.h"
#include "state/GameManager.h"

namespace game {

using platform::Ease;
using platform::GameObject;
using platform::Ref;
using platform::Tweens;
using platform::Vec2;

namespace {

constexpr float kRayLength = 100.0f;

// Shorter than 0.00001 normalises to the zero vector.
Vec2 Normalise(Vec2 v) {
  float length = v.Length();
  return length < 0.00001f ? Vec2{} : v / length;
}

}  // namespace

void Web_Movement::Awake() {
  lr = GetComponent<platform::LineRenderer>();
  edgeColl = GetComponent<platform::EdgeCollider2D>();
  polyColl = GetComponent<platform::PolygonCollider2D>();
  FindSpider();
  if (platform::Transform* first = transform()->GetChild(0)) PS = first->gameObject();
  if (GameObject* label = GameObject::FindWithTag("ComboUI")) combo = label->GetComponent<platform::Label>();
  currentSpeed = speed;
  ResetLr();
}

void Web_Movement::FindSpider() {
  GameObject* spider = GameObject::FindWithTag("Spider");
  if (!spider) return;
  player = spider;
  playerMovement = spider->GetComponent<PlayerMovement>();
  playerShootWeb = spider->GetComponent<Player_Shoot_Web>();
}

void Web_Movement::Start() {
  // A spider made after the web (outside a scene build) is picked up here.
  if (!player) FindSpider();
  polyPts.clear();
  SetEdgeColliderPoints();
  StartCoroutine(ResetPolCollider());
  if (polyColl) polyColl->SetPathCount(0);
}

void Web_Movement::StartMoving(Vec2 endPos) {
  shouldMakeCollider = false;
  if (lrPts.empty()) SetPointsToSpiderPostion();
  lrPts.push_back(lrPts.back());
  if (lr) lr->SetPositions(lrPts);
  endPoint = endPos;
  if (lr) lr->SetEnabled(true);
  Vec2 spider = player ? player->transform().position() : Vec2{};
  if (!pSWebShoot.empty()) world().Instantiate(pSWebShoot, spider, 0.0f);
  rayStartPos = spider;
  // A tip still travelling stays where it stopped; its arrival never runs.
  world().tweens().Kill("MoveWebTweener");
  MoveWebPoint();
  if (!comboTargetPrefab.empty()) SpawnComboTarget();
  if (lrPts.size() > 3) SelfCollision();
  SetEdgeColliderPoints();
}

void Web_Movement::SetPointsToSpiderPostion() {
  Vec2 at = player ? player->transform().localPosition : Vec2{};
  lrPts.push_back(at);
  if (lr) lr->SetPositions(lrPts);
  if (PS) {
    PS->SetActive(true);
    PS->transform().SetPosition(at);
  }
}

void Web_Movement::SetTip(Vec2 position) {
  if (lrPts.empty()) return;
  lrPts.back() = position;
  if (lr && lr->positionCount() > 0) lr->SetPosition(lr->positionCount() - 1, position);
  if (PS) PS->transform().SetPosition(position);
}

void Web_Movement::MoveWebPoint() {
  if (lrPts.empty()) return;
  updatingPos = lrPts.back();
  Ref<Web_Movement> self(this);
  Tweens::Vector2(
      this, [self] { return self ? self->updatingPos : Vec2{}; },
      [self](Vec2 v) {
        if (!self) return;
        self->updatingPos = v;
        self->SetTip(v);
      },
      endPoint, currentSpeed)
      ->SetEase(Ease::Linear)
      .SetId("MoveWebTweener")
      .OnComplete([self] {
        if (self) self->Arrive();
      });
}

void Web_Movement::Arrive() {
  if (shouldMakeCollider) {
    if (GameManager::instance) GameManager::instance->gameManagerData.canIncreaseCombo = true;
    currentSpeed = speed;
    if (playerMovement) playerMovement->currentSpeed = playerMovement->speed;
    ResetLr();
    if (gameObject()->activeInHierarchy()) {
      StartCoroutine(ResetPolCollider());
    } else {
      // No routine can run on a switched-off web: the enclosure goes at once.
      polyPts.clear();
      if (polyColl) polyColl->SetPathCount(0);
    }
    shouldMakeCollider = false;
  }
  if (isPowerUpPicked) {
    if (playerShootWeb) playerShootWeb->SlicePowerUpCheckRaycastWeb(true);
  } else {
    currentSpeed = speed;
    if (playerMovement) playerMovement->currentSpeed = playerMovement->speed;
  }
}

void Web_Movement::SelfCollision() {
  Vec2 d = endPoint - rayStartPos;
  platform::RaycastHit2D a =
      platform::Physics2D::Raycast(rayStartPos, d, kRayLength, platform::Layers::Mask("Web", "Walls"));
  platform::RaycastHit2D b =
      platform::Physics2D::Raycast(rayStartPos, d, kRayLength, platform::Layers::Mask("ComboTarget", "Walls"));
  bool passesTarget = b && b.collider->tag() == "ComboTarget";
  platform::TweenManager& tweens = world().tweens();
  GameManager* manager = GameManager::instance.get();

  if (!passesTarget && a && a.collider->tag() == "Web") {
    // The travel toward the shot's end point stays paused until the next shot stops it.
    tweens.Pause("MoveWebTweener");
    shouldMakeCollider = true;
    endPoint = a.point;
    SetPolyColliderPoints(endPoint);
    if (combo && canDecreaseCombo) {
      if (manager) manager->gameManagerData.comboAmount = 1;
      combo->text = "x1";
      if (AudioManagerScript::instance) AudioManagerScript::instance->ResetPitchToOne("ComboCollected");
    }
    currentSpeed = speedUp * 2.0f;
    if (manager) manager->MultiKillReset();
    MoveWebPoint();
  } else if (!comboTargetPrefab.empty() && passesTarget) {
    tweens.Pause("MoveWebTweener");
    shouldMakeCollider = true;
    // With the wall in the mask the ray always ends somewhere in a closed arena; should it
    // miss, the tip keeps its end point.
    if (a) endPoint = a.point;
    SetPolyColliderPoints(endPoint);
    currentSpeed = speedUp;
    if (manager) manager->UpdateComboAmount();
    if (combo) {
      int amount = manager ? manager->gameManagerData.comboAmount : 0;
      // Appended, not "x" + ...: g++ 12 at -O3 reports a false -Wrestrict on the operator.
      std::string text = "x";
      text += std::to_string(amount);
      combo->text = text;
      if (amount == 3) {
        Tweens::ShakePosition(&combo->gameObject()->transform(), 2.0f, 15.0f, 10, 120.0f, false, false)
            ->SetLoops(-1, platform::LoopType::Yoyo)
            .SetEase(Ease::Linear)
            .SetUpdate(true)
            .SetId(101);
      }
    }
    if (AudioManagerScript::instance) AudioManagerScript::instance->Play("ComboCollected", 1.4f, 0.05f, false);
    if (manager) manager->MultiKillReset();
    MoveWebPoint();
  }
}

void Web_Movement::SetPolyColliderPoints(Vec2 crossing) {
  if (!polyColl) return;
  polyColl->SetPathCount(0);
  // Each enclosure gets a fresh outline: a clean-up cancelled by a quick shot must not leave
  // the old outline in front of the new one.
  polyPts.clear();
  const int count = static_cast<int>(lrPts.size());
  int crossed = -1;
  for (int i = 0; i < count - 1; ++i) {
    Vec2 u = Normalise(lrPts[static_cast<size_t>(i)] - lrPts[static_cast<size_t>(i) + 1]);
    Vec2 w = Normalise(lrPts[static_cast<size_t>(i)] - crossing);
    if ((u - w).SqrLength() < 1e-10f) {
      crossed = i;
      break;
    }
  }
  if (crossed < 0) return;
  polyColl->SetPathCount(1);
  // The vertices after the crossed segment up to the start of the current one (not the tip).
  for (int j = crossed + 1; j <= count - 2; ++j) polyPts.push_back(lrPts[static_cast<size_t>(j)]);
  polyPts.push_back(crossing);
  polyColl->SetPath(0, polyPts);
}

void Web_Movement::SetEdgeColliderPoints() {
  if (lrPts.size() < 2) return;
  edgePts.push_back(lrPts[lrPts.size() - 2]);
  if (edgePts.size() > 1 && edgeColl) {
    edgeColl->SetPoints(edgePts);
    edgeColl->SetEnabled(true);
  }
}

void Web_Movement::SpawnComboTarget() {
  if (lrPts.size() != 3) return;
  Vec2 d = lrPts[1] - lrPts[0];
  float angle = std::atan2(d.y, d.x) * platform::kRad2Deg;
  comboTarget = world().Instantiate(comboTargetPrefab, ComboRndPos(), angle, transform());
}

Vec2 Web_Movement::ComboRndPos() {
  if (lrPts.size() < 2) return lrPts.empty() ? Vec2{} : lrPts[0];
  float r = platform::Random::Range(2.2f, 5.5f);
  return lrPts[0] + (lrPts[1] - lrPts[0]) / r;
}

void Web_Movement::ResetLr() {
  edgePts.clear();
  // The host refuses a chain of fewer than two points; switched off, the old one is never met.
  if (edgeColl) edgeColl->SetEnabled(false);
  lrPts.clear();
  if (lr) lr->SetPositionCount(0);
  if (hideTipWhenEmpty && PS) PS->SetActive(false);
  if (comboTarget) GameObject::Destroy(comboTarget.get());
  comboTarget.reset();
}

platform::Routine Web_Movement::ResetPolCollider() {
  Ref<Web_Movement> self(this);
  co_await platform::WaitForSeconds(0.4f);
  if (!self) co_return;
  polyPts.clear();
  if (polyColl) polyColl->SetPathCount(0);
}

void Web_Movement::SpeedUp() { currentSpeed = speedUp; }
void Web_Movement::SpeedDown() { currentSpeed = speed; }
void Web_Movement::PowerUpSpeedUp() { currentSpeed = speedUp * 1.5f; }

}  // namespace game
