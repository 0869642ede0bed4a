/*
 * Gives each render test a headless back-end, a world with one camera over black, and a copy of
 * the last frame to probe. A test adds objects, calls Render to draw the world and read the output
 * back, then asks for pixels by output position or by world point. World points go through the
 * camera as it stands now, so after moving the camera a test must render again before it probes.
 */
#pragma once
// A headless back-end, a world with a main camera, and pixel reads in world coordinates.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/RenderBackend.h"

namespace rendertest {

using namespace platform;

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

/// Draws whatever the test asks, in world units.
class LambdaDrawable : public Drawable {
 public:
  std::function<void(DrawContext&)> fn;
  void Draw(DrawContext& ctx) override {
    if (fn) fn(ctx);
  }
};

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kW = 216, kH = 384;  // 9:16, 0.2 output pixels per canvas pixel

  void SetUp() override {
    RenderSettings s;
    s.headless = true;
    s.width = kW;
    s.height = kH;
    std::string error;
    backend = RenderBackend::Create(s, &error);
    ASSERT_TRUE(backend) << error;
    world = std::make_unique<World>();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camera = camObj->AddComponent<Camera>();
    camera->backgroundColor = Color::Black();
    camera->orthographicSize = 8.0f;  // 9 x 16 world units, 24 output pixels each
  }
  void TearDown() override {
    // The world goes first, so its objects are destroyed while the back-end still exists.
    world.reset();
    backend.reset();
  }

  LambdaDrawable* AddDrawing(std::function<void(DrawContext&)> fn, bool lit = true) {
    auto* d = GameObject::Create("drawing")->AddComponent<LambdaDrawable>();
    d->fn = std::move(fn);
    d->lit = lit;
    return d;
  }

  void Render() {
    backend->RenderFrame(*world);
    ASSERT_TRUE(backend->ReadPixels(pixels, width, height));
  }

  Rgba PixelAt(int x, int y) const {
    // No byte can be -1, so a probe off the frame, or one made before the first Render, equals no
    // expected colour.
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1, -1};
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  /// The output pixel under a world point, through the camera and the letterbox.
  Vec2 WorldToOutput(Vec2 point) const {
    Vec2 canvas = camera->WorldToScreenPoint(point);
    // At 216 x 384 the scale is 0.2 and there are no bars; a 400 x 384 output would keep 0.2 and
    // shift x by 92.
    float scale = std::min(width / 1080.0f, height / 1920.0f);
    float ox = 0.5f * (width - 1080.0f * scale), oy = 0.5f * (height - 1920.0f * scale);
    return {ox + canvas.x * scale, oy + canvas.y * scale};
  }
  Rgba WorldPixel(Vec2 point) const {
    Vec2 p = WorldToOutput(point);
    return PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  std::unique_ptr<RenderBackend> backend;
  std::unique_ptr<World> world;
  // Points into the world, so a test that replaces the world must set this again before it asks
  // for world points.
  Camera* camera = nullptr;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

}  // namespace rendertest
