/*
 * Draws the drag guide by polling the mouse button each frame: the press fixes the start point,
 * the hold moves the end point and turns the arrow, and the release calls ResetLine.
 */
#include "spider/LineMouseMoving.h"

#include <cmath>

#include "platform/input/Input.h"

namespace game {

using platform::Camera;
using platform::GameObject;
using platform::Input;
using platform::LineRenderer;
using platform::Vec2;

void LineMouseMoving::Update() {
  if (Input::GetMouseButtonDown(0)) {
    if (lr) lr->SetPositionCount(2);
    startMousePos = PointerWorldPoint();
    if (lr) lr->SetPosition(0, startMousePos);
    if (strelica) {
      strelica->SetActive(true);
      strelica->transform().localPosition = startMousePos;
    }
  }
  if (Input::GetMouseButton(0)) {
    endMousePos = PointerWorldPoint();
    // A guide enabled in the middle of a drag has its 2 points from the enable hook.
    if (lr && lr->positionCount() >= 2) lr->SetPosition(1, endMousePos);
    if (strelica) {
      const Vec2 aim = startMousePos - endMousePos;
      // An upward aim gives zero rotation: with aim (0, 2) the angle is 90 - 90 = 0, and with aim
      // (2, 0) it is -90.
      strelica->transform().SetRotation(std::atan2(aim.y, aim.x) * platform::kRad2Deg - 90.0f);
    }
  }
  if (Input::GetMouseButtonUp(0)) ResetLine();
}

}  // namespace game
