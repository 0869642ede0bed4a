/*
 * Builds the visible pieces that hang on the spider and its web: the body drawing, the light and
 * the spark at the web's tip. The values come from the survival data, and the starting body from
 * the look builder. Each function returns the object it made, already parented.
 */
#include "scenes/SpiderLook.h"

#include <cmath>

#include "platform/render/Light2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/SpiderLooks.h"
#include "scenes/SurvivalData.h"

namespace game::spider_look {

using platform::GameObject;
using platform::ShapeRenderer;
using platform::Vec2;
using platform::VectorShape;

GameObject* BuildGraph(platform::Transform* spider) {
  GameObject* graph = GameObject::Create("Graph", spider);
  // The look it starts in; PlayerManager swaps it for the chosen one before the first frame.
  GameObject* drawing = GameObject::Create(spider_looks::GraphName(0, 0), &graph->transform());
  // The name above and this call must mean the same look, since the name is how a look's drawing
  // is identified.
  spider_looks::BuildChromaGraph(*drawing, 0, 0);
  return graph;
}

GameObject* BuildPointLight(platform::Transform* spider) {
  GameObject* lightObj = GameObject::Create("PointLight", spider);
  auto* light = lightObj->AddComponent<platform::Light2D>();
  light->type = platform::Light2D::Type::Point;
  const survival_data::PointLight& d = survival_data::SpiderData().light;
  light->color = d.color;
  light->intensity = d.intensity;
  light->pointLightInnerRadius = d.inner;
  light->pointLightOuterRadius = d.outer;
  return lightObj;
}

GameObject* BuildWebTip(platform::Transform* web) {
  GameObject* tip = GameObject::Create("PS", web);
  const survival_data::WebTip& d = survival_data::SpiderData().webTip;
  auto* spark = tip->AddComponent<ShapeRenderer>();
  spark->sortingOrder = d.order;
  // Unlit, so the spark keeps its brightness in a dark arena.
  spark->lit = false;
  spark->Add(VectorShape::Glow({0, 0}, d.glow, d.glowColor));
  spark->Add(VectorShape::Circle({0, 0}, d.core, d.coreColor));
  // The particles sit on the same object as the spark's shapes; WireLooks() in the rig fetches
  // both from it.
  survival_data::Apply(d.trail, *tip->AddComponent<platform::ParticleSystem>());
  return tip;
}

}  // namespace game::spider_look
