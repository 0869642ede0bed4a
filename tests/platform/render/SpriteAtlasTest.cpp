// The GPU keeps looks in one atlas texture and starts it over when it is full: a frame with more
// looks than the atlas holds still shows every look as the software path does.
#include <cstdlib>

#include "RenderFixture.h"
#include "platform/render/ShapeRenderer.h"

namespace rendertest {
namespace {

void BuildCrowd() {
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 8.0f;
  cam->backgroundColor = Color(0.05f, 0.05f, 0.1f, 1);
  // 220 different looks of about 150 x 150 pixels: more than a 2048 x 2048 atlas holds.
  for (int i = 0; i < 220; ++i) {
    GameObject* o = GameObject::Create("look");
    o->transform().SetPosition({-3.0f + 0.03f * static_cast<float>(i % 200), -5.0f + 0.05f * static_cast<float>(i)});
    auto* s = o->AddComponent<ShapeRenderer>();
    float r = 2.9f + 0.0005f * static_cast<float>(i);
    s->Add(VectorShape::Circle({0, 0}, r, Color(0.2f + 0.003f * static_cast<float>(i), 0.4f, 0.9f, 1)));
    s->Add(VectorShape::Ring({0, 0}, r * 0.6f, 0.2f, Color(1, 1, 1, 1)));
  }
}

std::vector<uint8_t> Render(const RenderSettings& s, std::string* name) {
  std::string error;
  auto backend = RenderBackend::Create(s, &error);
  if (!backend) return {};
  backend->SetPostProcessing(false);
  *name = backend->rendererName();
  World w;
  BuildCrowd();
  w.Step(1.0f / 60);
  backend->RenderFrame(w);
  backend->RenderFrame(w);  // the second frame reuses what the first placed, then starts over
  std::vector<uint8_t> px;
  int width = 0, height = 0;
  if (!backend->ReadPixels(px, width, height) || width != s.width || height != s.height) return {};
  return px;
}

TEST(SpriteAtlas, AFullAtlasStartsOverAndEveryLookStillShows) {
  RenderSettings s;
  s.width = 216;
  s.height = 384;
  s.headless = true;
  std::string name;
  std::vector<uint8_t> reference = Render(s, &name);
  ASSERT_FALSE(reference.empty());
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "Mesa's EGL keeps allocations to process exit";
#endif
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  std::string saved = previous ? previous : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  s.headless = false;
  std::vector<uint8_t> gpu = Render(s, &name);
  if (previous)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  if (gpu.empty() || name == "software") GTEST_SKIP() << "no GPU renderer on the offscreen driver";
  int differing = 0;
  for (size_t i = 0; i < gpu.size(); i += 4)
    for (int k = 0; k < 3; ++k)
      if (std::abs(static_cast<int>(gpu[i + k]) - static_cast<int>(reference[i + k])) > 12) {
        ++differing;
        break;
      }
  EXPECT_LT(differing, static_cast<int>(gpu.size() / 4 / 50)) << name;
}

}  // namespace
}  // namespace rendertest
