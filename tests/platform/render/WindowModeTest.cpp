// Window mode on SDL's window-less video drivers: the software window (frame surface uploaded)
// and the GPU renderer (render-target light map) draw what the headless target draws.
#include <cstdlib>

#include "RenderFixture.h"
#include "platform/render/Light2D.h"
#include "platform/render/ShapeRenderer.h"

namespace rendertest {
namespace {

void BuildScene() {
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 8.0f;
  cam->backgroundColor = Color(0.1f, 0.1f, 0.2f, 1);
  auto* floor = GameObject::Create("floor")->AddComponent<ShapeRenderer>();
  floor->Add(VectorShape::Polygon({{-3, -6}, {3, -6}, {3, 6}, {-3, 6}}, Color(1, 1, 1, 1)));
  floor->Add(VectorShape::Circle({-1, 2}, 1.0f, Color(1, 0, 0, 1)));
  auto* glow = GameObject::Create("spark")->AddComponent<ShapeRenderer>();
  glow->Add(VectorShape::Circle({1, -2}, 0.8f, Color(0, 1, 0, 1)));
  glow->lit = false;
  // A lit drawable above an unlit one: lit through a layer, not under it.
  auto* glass = GameObject::Create("glass")->AddComponent<ShapeRenderer>();
  glass->Add(VectorShape::Circle({1.5f, -2}, 0.7f, Color(0, 0, 1, 0.6f)));
  glass->sortingOrder = 1;
  GameObject::Create("global")->AddComponent<Light2D>()->intensity = 0.3f;
  GameObject* lampObj = GameObject::Create("lamp");
  lampObj->transform().SetPosition({1, 3});
  auto* lamp = lampObj->AddComponent<Light2D>();
  lamp->type = Light2D::Type::Point;
  lamp->pointLightOuterRadius = 2.5f;
  lamp->pointLightInnerRadius = 1.0f;
}

std::vector<uint8_t> RenderWith(const RenderSettings& s, std::string* name) {
  std::string error;
  auto backend = RenderBackend::Create(s, &error);
  if (!backend) return {};
  backend->SetPostProcessing(false);
  *name = backend->rendererName();
  World w;
  BuildScene();
  w.Step(1.0f / 60);
  backend->RenderFrame(w);
  std::vector<uint8_t> px;
  int width = 0, height = 0;
  if (!backend->ReadPixels(px, width, height) || width != s.width || height != s.height) return {};
  return px;
}

TEST(WindowMode, SoftwareAndGpuWindowsMatchTheHeadlessFrame) {
  RenderSettings s;
  s.width = 216;
  s.height = 384;
  s.headless = true;
  std::string name;
  std::vector<uint8_t> reference = RenderWith(s, &name);
  ASSERT_FALSE(reference.empty());

  struct Case {
    const char* driver;
    bool preferSoftware;
  };
  int compared = 0;
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  std::string saved = previous ? previous : "";
  for (Case c : {Case{"dummy", true}, Case{"offscreen", false}}) {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's EGL keeps a few allocations to process exit, which the leak checker reports.
    if (!c.preferSoftware) continue;
#endif
    setenv("SDL_VIDEODRIVER", c.driver, 1);
    s.headless = false;
    s.preferSoftware = c.preferSoftware;
    std::vector<uint8_t> px = RenderWith(s, &name);
    if (px.empty()) continue;  // this machine has no such driver
    ++compared;
    int worst = 0;
    size_t off = 0;
    for (size_t i = 0; i < px.size(); ++i) {
      int d = std::abs(static_cast<int>(px[i]) - static_cast<int>(reference[i]));
      if (d > worst) {
        worst = d;
        off = i;
      }
    }
    // Edges may land a pixel apart on the GPU; count pixels that differ clearly.
    int differing = 0;
    for (size_t i = 0; i < px.size(); i += 4)
      for (int k = 0; k < 3; ++k)
        if (std::abs(static_cast<int>(px[i + k]) - static_cast<int>(reference[i + k])) > 12) {
          ++differing;
          break;
        }
    EXPECT_LT(differing, static_cast<int>(px.size() / 4 / 50))
        << c.driver << " (" << name << "): worst " << worst << " at pixel " << off / 4;
  }
  if (previous)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  if (compared == 0) GTEST_SKIP() << "no window-less video driver";
}

}  // namespace
}  // namespace rendertest
