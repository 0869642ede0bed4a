#include "scenes/SpiderLook.h"

#include <cmath>

#include "platform/render/Light2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "scenes/Palette.h"

namespace game::spider_look {

using platform::Color;
using platform::GameObject;
using platform::ShapeRenderer;
using platform::Vec2;
using platform::VectorShape;

GameObject* BuildGraph(platform::Transform* spider) {
  GameObject* graph = GameObject::Create("Graph", spider);
  auto* body = graph->AddComponent<ShapeRenderer>();
  body->sortingOrder = 50;
  const float r = kBodyRadius;
  const Color silk = palette::kSilk;
  const Color shade = Color::Lerp(palette::kSilk, palette::kNight, 0.35f);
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
  light->color = Color::Hex(0xFFF4DD);
  light->intensity = 1.1f;
  light->pointLightInnerRadius = 0.25f;
  light->pointLightOuterRadius = 1.4f;
  return lightObj;
}

GameObject* BuildWebTip(platform::Transform* web) {
  GameObject* tip = GameObject::Create("PS", web);
  auto* spark = tip->AddComponent<ShapeRenderer>();
  spark->sortingOrder = 41;
  spark->lit = false;
  spark->Add(VectorShape::Glow({0, 0}, 0.16f, palette::kSpark.WithAlpha(0.7f)));
  spark->Add(VectorShape::Circle({0, 0}, 0.035f, palette::kSpark));
  auto* trail = tip->AddComponent<platform::ParticleSystem>();
  trail->rateOverTime = 40.0f;
  trail->startLifetime = {0.15f, 0.3f};
  trail->startSpeed = {0.1f, 0.5f};
  trail->startSize = {0.02f, 0.04f};
  trail->startColor = palette::kSilk;
  trail->blendMode = platform::BlendMode::Additive;
  trail->sortingOrder = 40;
  return tip;
}

}  // namespace game::spider_look
