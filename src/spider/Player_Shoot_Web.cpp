#include "spider/Player_Shoot_Web.h"

#include <algorithm>
#include <string>

#include "base/SaturatingAdd.h"
#include "base/SlowMotionSignal.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/render/VirtualCamera.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "spider/AimGuide.h"
#include "spider/MoveAndAnimateToPoint.h"
#include "spider/MovementCounter.h"
#include "spider/PlayerMovement.h"
#include "spider/Web_Movement.h"
#include "state/GameManager.h"

namespace game {

using platform::Ease;
using platform::GameObject;
using platform::LoopType;
using platform::RotateMode;
using platform::Tweens;
using platform::Vec2;

namespace {

constexpr float kShotRange = 100.0f;

// The end of a shot backs off from the wall by a hundredth of the drag, but never more than a
// drag from corner to corner of the canvas gives (about 12 world units through the fixed
// camera, so 0.12):
// a pointer dragged far outside the window would otherwise set the spider down far beyond the
// arena, on the side it came from.
constexpr float kMaxBackOff = 0.12f;

bool EndsAShot(const std::string& tag) { return tag.find("Wall") != std::string::npos; }

// Nor more than the ray travelled: a wall hit close by (a corner, or the wall the spider stands
// on) would otherwise set it down behind its start, inside the wall next to it, and every shot
// from inside a wall (a hit at distance 0) backs it further in.
Vec2 BackOff(Vec2 dir, float hitDistance) {
  Vec2 b = dir / 100.0f;
  float length = b.Length();
  float limit = std::min(kMaxBackOff, std::max(hitDistance, 0.0f));
  return length > limit ? b * (limit / length) : b;
}

// The mixer is shared and outlives scenes, so its tweens have no target: a slowed pitch always
// gets back to 1, even when the spider goes first.
void TweenMixer(const std::shared_ptr<platform::AudioMixer>& mixer, const std::string& parameter, float to,
                float duration, const std::string& id = "") {
  if (!mixer) return;
  auto tween = Tweens::Float(
      nullptr,
      [mixer, parameter] {
        float value = 1.0f;
        mixer->GetFloat(parameter, value);
        return value;
      },
      [mixer, parameter](float value) { mixer->SetFloat(parameter, value); }, to, duration);
  if (!id.empty()) tween->SetId(id);
}

// A deadly moving wall (a sliding blade) can slide over a shielded spider and stay there; a
// shot cast from inside it would end where it starts, every time, and the spider could never
// leave. So a shot passes out of such a wall it starts inside and is cast on from where the ray
// leaves it. Ordinary walls the spider stands against still end a shot at once, and so does an
// ordinary wall the way out of a blade runs into (a blade slides along a wall's face and
// overlaps it): the shot ends on entering it, never inside it.
constexpr const char* kMovingDeadlyWall = "Wall_Enemy";
constexpr float kExitStep = 0.01f;  // world units per probe while leaving a blade
constexpr int kMaxExitSteps = 1000;
constexpr int kMaxWallsLeft = 4;

// Another wall (not a blade) that holds `p`, or nullptr.
platform::Collider2D* FixedWallAt(Vec2 p, platform::LayerMask walls) {
  for (platform::Collider2D* c : platform::Physics2D::OverlapPointAll(p, walls))
    if (c->tag() != kMovingDeadlyWall && EndsAShot(c->tag())) return c;
  return nullptr;
}

platform::RaycastHit2D CastShot(Vec2 origin, Vec2 dir, float range) {
  const platform::LayerMask walls = platform::Layers::Mask("Walls");
  platform::RaycastHit2D hit = platform::Physics2D::Raycast(origin, dir, range, walls);
  const float length = dir.Length();
  if (!(length > 0.0f)) return hit;
  const Vec2 unit = dir / length;
  float travelled = 0.0f;
  for (int left = 0; left < kMaxWallsLeft && hit && hit.distance <= 0.0f && hit.collider->tag() == kMovingDeadlyWall;
       ++left) {
    const platform::Collider2D* blade = hit.collider;
    for (int steps = 1; steps <= kMaxExitSteps; ++steps) {
      const Vec2 p = origin + unit * (kExitStep * static_cast<float>(steps));
      if (platform::Collider2D* wall = FixedWallAt(p, walls)) {
        // The blade lies against a wall on this line: the shot ends where that wall begins.
        hit.collider = wall;
        hit.point = origin + unit * (kExitStep * static_cast<float>(steps - 1));
        hit.normal = unit * -1.0f;
        hit.distance = travelled + kExitStep * static_cast<float>(steps - 1);
        hit.fraction = range > 0.0f ? hit.distance / range : 0.0f;
        return hit;
      }
      if (!blade->OverlapPoint(p)) {
        origin = p;
        travelled += kExitStep * static_cast<float>(steps);
        break;
      }
    }
    hit = platform::Physics2D::Raycast(origin, dir, std::max(range - travelled, 0.0f), walls);
  }
  if (hit && travelled > 0.0f) {
    hit.distance += travelled;
    hit.fraction = range > 0.0f ? hit.distance / range : 0.0f;
  }
  return hit;
}

}  // namespace

void Player_Shoot_Web::Start() {
  if (platform::Transform* first = transform()->GetChild(0)) graph = first->gameObject();
  if (GameObject* o = GameObject::FindWithTag("Camera_Zoomed")) zoomedCam = o->GetComponent<platform::VirtualCamera>();
  if (GameObject* o = GameObject::FindWithTag("Camera_UnZoomed"))
    unZoomedCam = o->GetComponent<platform::VirtualCamera>();
  staticCam = platform::Camera::FindWithTag("Camera_Static");
}

Vec2 Player_Shoot_Web::PointerWorldPoint() const { return game::PointerWorldPoint(staticCam); }

void Player_Shoot_Web::Update() {
  platform::Input& input = world().input();
  bool pressed = input.playPressed();
  // A resumed run's slow motion wears off unless a press holds it.
  if (resumeSlowMotion_ && !pressed && !aiming_ && platform::Time::unscaledTime() >= resumeSlowMotionEnd_)
    SlowMotionEnd();
  if (pressed) {
    resumeSlowMotion_ = false;
    aiming_ = true;
    pressCanvas_ = input.position();
    startMousePos = PointerWorldPoint();
    ChangeCamera(false);
    if (playerMovement && playerMovement->flying) SlowMotionStart();
    AnimateSpiderGraph();
    shouldStopAnimationSpiderGraph = false;
  }
  // A press and a release in the same frame count as a press only: aiming goes on.
  if (input.playReleased() && !pressed) {
    aiming_ = false;
    SlowMotionEnd();
    shouldStopAnimationSpiderGraph = true;
    StopAnimateSpiderGraph();
    ChangeCamera(true);
    // A tap, or a drag brought back to where it began, is no shot.
    if (!BeyondDeadZone(pressCanvas_, deadZonePixels)) return;
    endMousePos = PointerWorldPoint();
    CheckRaycastWeb(false, false);
  } else if (aiming_ && !pressed && !input.playHeld() && input.pressClaimed()) {
    // The press was taken from play (pause, death, advert): no shot, and time, cameras and
    // slow motion stay as the taker set them.
    aiming_ = false;
    shouldStopAnimationSpiderGraph = true;
    StopAnimateSpiderGraph();
  }
}

void Player_Shoot_Web::CheckRaycastWeb(bool shouldReflect, bool shouldBounce) {
  Vec2 origin = transform()->position();
  if (shouldReflect) {
    dir = hitNormal;
    if (previousHit) {
      auto* anim = previousHit->GetComponent<platform::Animator>();
      if (anim && anim->controller && anim->controller->FindState("Wall_Reflect")) anim->Play("Wall_Reflect");
    }
  } else if (shouldBounce) {
    dir = Vec2::Reflect(dir, hitNormal);
  } else {
    dir = startMousePos - endMousePos;
  }

  platform::RaycastHit2D hit = CastShot(origin, dir, kShotRange);
  if (!hit || !EndsAShot(hit.collider->tag())) return;
  const std::string tag = hit.collider->tag();

  previousHit = hit.gameObject();
  snapPos = hit.point - BackOff(dir, hit.distance);
  hitNormal = hit.normal;

  if (playerMovement) {
    playerMovement->shouldReflect = false;
    playerMovement->shouldBounce = false;
    if (tag == "Wall_Reflect") {
      playerMovement->shouldReflect = true;
    } else if (tag == "Wall_Bounce") {
      playerMovement->SpeedUp();
      playerMovement->shouldBounce = true;
    }
  }
  world().tweens().Kill("PlayerStartMovingTween");
  if (playerMovement) playerMovement->StartMoving(snapPos);
  MoveWeb(snapPos);

  if (movementCounter && !shouldReflect) {
    if (GameManager::instance) {
      auto& moves = GameManager::instance->gameManagerData.moveCount;
      moves = SaturatingAdd(moves, 1);
    }
    movementCounter->UpdateCounter();
  }
}

void Player_Shoot_Web::SlicePowerUpCheckRaycastWeb(bool shouldBounce) {
  Vec2 origin = transform()->position();
  if (shouldBounce) {
    dir2 = Vec2::Reflect(dir2, hitNormal2);
  } else {
    float x = platform::Random::Range(0.1f, 1.0f);
    float y = platform::Random::Range(0.1f, 1.0f);
    dir2 = {x, y};
  }
  if (webMovement) webMovement->isPowerUpPicked = false;

  platform::RaycastHit2D hit = CastShot(origin, dir2, kShotRange);
  if (!hit || !EndsAShot(hit.collider->tag())) return;
  const std::string tag = hit.collider->tag();

  snapPos = hit.point - BackOff(dir2, hit.distance);
  hitNormal2 = hit.normal;
  if (tag == "Wall_PowerUp") {
    if (playerMovement) playerMovement->PowerUpSpeedUp();
    if (webMovement) {
      webMovement->currentSpeed = webMovement->speedUp * 1.5f;
      webMovement->isPowerUpPicked = true;
    }
  }
  world().tweens().Kill("PlayerStartMovingTween");
  if (playerMovement) playerMovement->StartMoving(snapPos);
  MoveWeb(snapPos);
}

void Player_Shoot_Web::MoveWeb(Vec2 endPos) {
  if (webMovement) webMovement->StartMoving(endPos);
  if (playerMovement && playerMovement->flying) flyShootCount += 1.0f;
}

void Player_Shoot_Web::SlowMotionStart() {
  if (!canSlowMotion) return;
  TweenMixer(audioMixer, "Pitch", 0.3f, 0.2f, "audioMixedSlowMotionTween");
  if (signalLinesMaskSurvival) signalLinesMaskSurvival->StartAnimating();
  if (SlowMotionGraphImageAnim) SlowMotionGraphImageAnim->SetBool("ShouldFadeIn", true);
  platform::Time::SetTimeScale(slowMotionEffect);
}

void Player_Shoot_Web::SlowMotionStartOnResume() {
  SlowMotionStart();
  resumeSlowMotion_ = canSlowMotion;
  resumeSlowMotionEnd_ = platform::Time::unscaledTime() + resumeSlowMotionSeconds;
}

void Player_Shoot_Web::SlowMotionEnd() {
  resumeSlowMotion_ = false;
  world().tweens().Kill("audioMixedSlowMotionTween");
  TweenMixer(audioMixer, "Pitch", 1.0f, 0.2f);
  TweenMixer(audioMixer, "Volume", 1.0f, 0.2f);
  if (globalLight) globalLight->color = platform::Color::White();
  if (signalLinesMaskSurvival) signalLinesMaskSurvival->StopAnimating();
  if (SlowMotionGraphImageAnim) SlowMotionGraphImageAnim->SetBool("ShouldFadeIn", false);
  platform::Time::SetTimeScale(1.0f);
}

void Player_Shoot_Web::ChangeCamera(bool zoom) {
  if (!zoomedCam || !unZoomedCam) return;
  unZoomedCam->SetPriority(zoom ? zoomedCam->priority - 1 : zoomedCam->priority + 1);
}

void Player_Shoot_Web::AnimateSpiderGraph() {
  platform::TweenManager& tweens = world().tweens();
  if (moveAndAnimateToPoint) tweens.Kill(static_cast<const platform::Object*>(moveAndAnimateToPoint.get()));
  tweens.Kill("PlayerRotateTweenEnd");
  if (graph) graph->transform().localPosition = {0.0f, graphPositionOffset};
  // A spin speed of 0 would make every endless loop instant: no spin at all then.
  if (!(startRotationSpeed > 0.0f)) return;
  Tweens::Rotate(transform(), 360.0f, startRotationSpeed, RotateMode::Add)
      ->SetSpeedBased()
      .SetLoops(-1, LoopType::Incremental)
      .SetEase(Ease::Linear)
      .SetId("PlayerRotateTweenStart");
}

void Player_Shoot_Web::StopAnimateSpiderGraph() {
  if (!shouldStopAnimationSpiderGraph) return;
  world().tweens().Kill("PlayerRotateTweenStart");
  Tweens::Rotate(transform(), 360.0f, 1.0f, RotateMode::Add)->SetId("PlayerRotateTweenEnd");
  if (graph) Tweens::LocalMove(&graph->transform(), {0.0f, 0.0f}, 2.5f)->SetId("PlayerRotateTweenEnd");
}

}  // namespace game
