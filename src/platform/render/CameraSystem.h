#pragma once
// Chooses the live virtual camera and drives the main camera (step 11 of the frame).
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/VirtualCamera.h"

namespace platform {

class World;

/// Rules (all deterministic):
/// - Candidates are the virtual cameras that are enabled on active objects.
/// - The live camera is the candidate with the highest priority; among equal priorities the one
///   whose priority changed most recently; then the one created first.
/// - When a camera becomes live and no camera was live on the previous camera step (the first
///   live camera of the world, or after a spell with none), the view cuts to it.
/// - Every other change of live camera blends from the view as it is at that moment (a fixed
///   snapshot, also when an earlier blend was still running) to the new live camera's state,
///   re-read every frame so that a moving target is tracked. The weight is the smooth ease
///   3t^2 - 2t^3 of t = elapsed / `defaultBlend`, elapsed counting scaled time from 0 on the
///   frame of the change (so that frame still shows the old view). A zero blend time cuts.
/// - The result is written into the main camera (Camera::main(): the object tagged
///   "MainCamera"): its world position and its Camera's orthographic size. With no live camera
///   or no main camera nothing is written.
class CameraSystem {
 public:
  explicit CameraSystem(World& world) : world_(world) {}

  /// Step 11: notice priority writes, choose the live virtual camera, advance the blend by this
  /// frame's scaled delta and write the view into the main camera.
  void Advance();
  /// Name of the live virtual camera's object ("" when none or it is gone).
  std::string LiveCameraName() const;
  /// The live virtual camera (nullptr when none).
  VirtualCamera* LiveCamera() const { return live_.get(); }
  /// A blend to the live camera is under way (false once it has reached the live camera).
  bool IsBlending() const { return blending_; }
  /// The view written into the main camera at the last camera step.
  const CameraState& CurrentView() const { return view_; }

  /// Blend time in seconds of scaled time for every change of live camera after the first.
  float defaultBlend = 0.5f;
  /// Set the blend time; negative or non-finite values are refused (logged) and 0 means cut.
  void SetDefaultBlend(float seconds);

  /// Used by VirtualCamera's enable and disable hooks.
  void Register(VirtualCamera* camera);
  void Unregister(VirtualCamera* camera);

 private:
  VirtualCamera* ChooseLive();

  [[maybe_unused]] World& world_;
  std::vector<Ref<VirtualCamera>> candidates_;
  Ref<VirtualCamera> live_;
  bool hadLive_ = false;
  bool blending_ = false;
  float blendElapsed_ = 0.0f;
  CameraState blendFrom_;
  CameraState view_;
};

}  // namespace platform
