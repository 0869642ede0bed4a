/*
 * Swaps the spider's drawing for the one the catalogue names, then copies the colours found on the
 * new drawing to parts that live outside it. Start resolves the worn selection and hands it to
 * Wear, which can be called again later for another look. The checks and the creation come first,
 * so a failed call leaves the old drawing and colours as they were.
 */
#include "spider/PlayerManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Light2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "spider/ChromaColors.h"
#include "state/GameManager.h"
#include "state/PlayerChromasData.h"
#include "state/WornLook.h"

namespace game {

void PlayerManager::Start() {
  if (!playerChromasData && GameManager::instance)
    playerChromasData = GameManager::instance->gameObject()->GetComponent<PlayerChromasData>();
  const WornLook look = CurrentWornLook(true);
  Wear(look.skin, look.chroma);
}

platform::GameObject* PlayerManager::Wear(int skin, int chroma) {
  if (!graphParent || !playerChromasData) return nullptr;
  const auto& skins = playerChromasData->playerChromas;
  // The sign is tested before the cast, since -1 as size_t would be a huge index.
  if (skin < 0 || static_cast<size_t>(skin) >= skins.size() || chroma < 0 ||
      static_cast<size_t>(chroma) >= skins[static_cast<size_t>(skin)].chromasGraphs.size()) {
    platform::Log::Warning("PlayerManager: no drawing for skin " + std::to_string(skin) + " chroma " +
                           std::to_string(chroma));
    return nullptr;
  }
  const std::string& name = skins[static_cast<size_t>(skin)].chromasGraphs[static_cast<size_t>(chroma)];
  platform::Transform& parent = graphParent->transform();
  platform::GameObject* old = worn_ ? worn_.get() : nullptr;
  // On the first call nothing is recorded in worn_, so the child already under the parent is the
  // one to replace. It is looked up before the new drawing joins the same parent.
  if (!old && parent.childCount() > 0) old = parent.GetChild(0)->gameObject();
  // The new look first, then the old one goes: the spider is never without a drawing.
  platform::GameObject* drawing = world().Instantiate(name, parent.position(), parent.rotation(), &parent);
  if (!drawing) return nullptr;
  drawing->transform().localPosition = {0.0f, 0.0f};
  drawing->transform().localRotation = 0.0f;
  if (old) platform::GameObject::Destroy(old);
  worn_ = drawing;

  const ChromaColors* colors = drawing->GetComponent<ChromaColors>();
  // A drawing without ChromaColors is still worn; the legs, light and effects then keep their
  // present colours.
  if (!colors) return drawing;
  // Captured once, so widths never compound: a leg built at 0.1 gets 0.15 at factor 1.5, then 0.2
  // at factor 2. An empty leg still takes a slot, which keeps the indices matched.
  if (legWidths_.empty())
    for (const auto& leg : legs) legWidths_.push_back(leg ? leg->widthMultiplier : 0.0f);
  for (size_t i = 0; i < legs.size(); ++i) {
    if (!legs[i]) continue;
    legs[i]->startColor = colors->legStart;
    legs[i]->endColor = colors->legEnd;
    legs[i]->widthMultiplier = legWidths_[i] * colors->legWidth;
  }
  if (pointLight) pointLight->color = colors->light;
  for (const auto& tip : tipShapes) {
    if (!tip) continue;
    for (auto& shape : tip->EditShapes()) shape.color = colors->tip.WithAlpha(shape.color.a);
  }
  for (const auto& ps : trails)
    if (ps) ps->startColor = colors->trail.WithAlpha(ps->startColor.a);
  for (const auto& ps : sparkles) {
    if (!ps) continue;
    ps->startColor = colors->trail.WithAlpha(ps->startColor.a);
    ps->startColorAlt = colors->tip.WithAlpha(ps->startColorAlt.a);
  }
  return drawing;
}

}  // namespace game
