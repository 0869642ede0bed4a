#include "scenes/ShopLooks.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/VectorFigure.h"
#include "scenes/Palette.h"
#include "scenes/ShopData.h"

namespace game::shop_looks {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using platform::VectorFigure;
using platform::VectorShape;

// Each part's colour is its material's ("_Color"), its shapes white: the shop blackens and
// restores parts through the material.
VectorFigure* Part(GameObject* graph, const std::string& name, float scale, Color material) {
  GameObject* part = GameObject::Create(name, &graph->transform());
  return part->AddComponent<VectorFigure>([&](VectorFigure& f) {
    f.unitScale = scale;
    f.color = material;
  });
}

Color Pick(const std::vector<Color>& list, int i, Color fallback) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : fallback;
}

}  // namespace

void AddShopSpider(GameObject* graph, int skin, int chroma, float scale) {
  const shop_data::StandIn& look = shop_data::ScreenData().standIn;
  const Color base = Pick(look.skins, skin, palette::kSilk);
  const Color tint = Pick(look.chromas, chroma, base);
  const Color body = chroma == 0 ? base : Color::Lerp(base, tint, look.mix);
  const Color legs = Color::Lerp(body, Color::White(), 0.25f);

  // Eight jointed legs, four a side, reaching out and down from the body (y points down).
  VectorFigure* legFigure = Part(graph, "Legs", scale, legs);
  for (int side = -1; side <= 1; side += 2) {
    for (int k = 0; k < 4; ++k) {
      const float s = static_cast<float>(side);
      const float up = -70.0f + 40.0f * static_cast<float>(k);
      Vec2 hip{s * 40.0f, up * 0.5f + 10.0f};
      Vec2 knee{s * (120.0f + 10.0f * static_cast<float>(k % 2)), up - 40.0f};
      Vec2 foot{s * (170.0f + 8.0f * static_cast<float>(k)), up + 70.0f};
      VectorShape leg = VectorShape::Line({hip, knee, foot}, 12.0f, Color::White());
      leg.roundCaps = true;
      legFigure->shapes.push_back(leg);
    }
  }
  VectorFigure* bodyFigure = Part(graph, "Body", scale, body);
  bodyFigure->shapes.push_back(VectorShape::Circle({0, 40}, 72, Color::White()));
  bodyFigure->shapes.push_back(VectorShape::Circle({0, -55}, 46, Color::White()));
  // A mark on the back, each skin its own count of bars, so colour is not the only clue.
  VectorFigure* mark = Part(graph, "Mark", scale, Color::Lerp(body, palette::kNight, 0.55f));
  for (int i = 0; i <= skin % 3; ++i) {
    const float y = 20.0f + 26.0f * static_cast<float>(i);
    mark->shapes.push_back(VectorShape::Line({{-30, y}, {30, y}}, 9.0f, Color::White()));
  }
  VectorFigure* eyes = Part(graph, "Eyes", scale, Color::White());
  for (float x : {-17.0f, 17.0f}) {
    eyes->shapes.push_back(VectorShape::Circle({x, -62}, 11, palette::kNight));
    eyes->shapes.push_back(VectorShape::Circle({x + 3, -65}, 4, Color::White()));
  }
}

}  // namespace game::shop_looks
