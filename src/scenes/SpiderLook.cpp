#include "scenes/SpiderLook.h"

#include <cmath>

#include "platform/render/Light2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/Palette.h"
#include "scenes/SurvivalData.h"

namespace game::spider_look {

using platform::Color;
using platform::GameObject;
using platform::ShapeRenderer;
using platform::Vec2;
using platform::VectorShape;

GameObject* BuildGraph(platform::Transform* spider) {
  GameObject* graph = GameObject::Create("Graph", spider);
  auto* body = graph->AddComponent<ShapeRenderer>();
  const survival_data::Spider& d = survival_data::SpiderData();
  body->sortingOrder = d.bodyOrder;
  const float r = d.bodyRadius;
  const Color silk = palette::kSilk;
  const Color shade = d.shade;
  body->Add(VectorShape::Glow({0, 0}, r * 3.2f, silk.WithAlpha(0.18f)));
  body->Add(VectorShape::Circle({0, -r * 0.55f}, r * 0.95f, silk));                  // abdomen
  body->Add(VectorShape::Circle({0, -r * 0.7f}, r * 0.42f, shade.WithAlpha(0.6f)));  // its mark
  body->Add(VectorShape::Circle({0, r * 0.55f}, r * 0.62f, silk));                   // head
  body->Add(VectorShape::Circle({-r * 0.22f, r * 0.78f}, r * 0.13f, palette::kNight));
  body->Add(VectorShape::Circle({r * 0.22f, r * 0.78f}, r * 0.13f, palette::kNight));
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
  spark->lit = false;
  spark->Add(VectorShape::Glow({0, 0}, d.glow, d.glowColor));
  spark->Add(VectorShape::Circle({0, 0}, d.core, d.coreColor));
  survival_data::Apply(d.trail, *tip->AddComponent<platform::ParticleSystem>());
  return tip;
}

}  // namespace game::spider_look
