// An opaque image over the whole canvas (a scene's fade as it opens) hides everything drawn
// before it: the world and the lower UI are left out, and the picture stays what drawing them
// would give. A cover that lets anything through, or a canvas that leaves bands, draws it all.
#include <cstdlib>

#include "RenderFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Ui.h"

namespace rendertest {
namespace {

constexpr Vec2 kCanvas{1080.0f, 1920.0f};
const Color kCoverColor{0.2f, 0.4f, 0.6f, 1.0f};

/// A screen drawable that counts its draws and paints a small square.
class ScreenProbe : public Drawable {
 public:
  int draws = 0;
  void Draw(DrawContext& ctx) override {
    ++draws;
    ctx.FillRect({100, 100, 200, 200}, Color(1, 0, 0, 1));
  }
  bool ScreenSpace() const override { return true; }
};

struct Scene {
  std::shared_ptr<int> worldDraws = std::make_shared<int>(0);
  ScreenProbe* below = nullptr;
  ScreenProbe* above = nullptr;
  PanelGroup* coverGroup = nullptr;
  Image* cover = nullptr;
};

/// A green square in the world, a probe on a canvas below the cover, the cover, and a probe on a canvas above.
Scene Build() {
  Scene s;
  auto* ground = GameObject::Create("ground")->AddComponent<LambdaDrawable>();
  ground->fn = [count = s.worldDraws](DrawContext& ctx) {
    ++*count;
    ctx.FillRect({-20, -20, 40, 40}, Color(0, 1, 0, 1));
  };
  s.below = Ui::MakeCanvas("Below", 0)->gameObject()->AddComponent<ScreenProbe>();
  s.coverGroup = Ui::MakePanel(Ui::MakeCanvas("Cover", 50)->gameObject(), "Fade", kCanvas * 0.5f, kCanvas);
  s.cover = Ui::MakeImage(s.coverGroup->gameObject(), "Fill", {0, 0}, kCanvas, kCoverColor, ImageShape::Rect);
  return s;
}

class HiddenWorld : public RenderFixture {};

TEST_F(HiddenWorld, AnOpaqueFullCoverLeavesOutWhatItHidesAndThePictureIsTheCover) {
  Scene s = Build();
  auto* above = Ui::MakeCanvas("Above", 60)->gameObject()->AddComponent<ScreenProbe>();
  world->Step(1.0f / 60);
  Render();
  EXPECT_EQ(*s.worldDraws, 0);
  EXPECT_EQ(s.below->draws, 0);
  EXPECT_EQ(above->draws, 1) << "what lies above the cover is drawn";
  const Rgba cover{51, 102, 153, 255};
  for (int y = 0; y < height; y += 7)
    for (int x = 0; x < width; x += 5) {
      const bool inProbe = x >= 20 && x < 60 && y >= 20 && y < 60;
      const bool probeEdge = x >= 19 && x <= 60 && y >= 19 && y <= 60 && !inProbe;
      if (inProbe) {
        EXPECT_EQ(PixelAt(x, y), (Rgba{255, 0, 0, 255})) << x << "," << y;
      } else if (!probeEdge) {
        ASSERT_EQ(PixelAt(x, y), cover) << x << "," << y;
      }
    }
  // The corners too: the cover reaches every edge pixel.
  for (auto [x, y] : {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}})
    EXPECT_EQ(PixelAt(x, y), cover) << x << "," << y;
}

TEST_F(HiddenWorld, ACoverThatLetsAnythingThroughDrawsEverything) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> change;
  };
  const std::vector<Case> cases = {
      {"group alpha below one", [](Scene& s) { s.coverGroup->alpha = 0.99f; }},
      {"colour alpha below one", [](Scene& s) { s.cover->color.a = 0.99f; }},
      {"rounded corners", [](Scene& s) { s.cover->shape = ImageShape::RoundedRect; }},
      {"partly filled", [](Scene& s) { s.cover->fillAmount = 0.999f; }},
      {"one pixel short", [](Scene& s) { s.cover->transform()->localPosition.x += 1.0f; }},
      {"switched off", [](Scene& s) { s.cover->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.reset();
    world = std::make_unique<World>();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camera = camObj->AddComponent<Camera>();
    Scene s = Build();
    c.change(s);
    world->Step(1.0f / 60);
    Render();
    EXPECT_EQ(*s.worldDraws, 1);
    EXPECT_EQ(s.below->draws, 1);
  }
}

TEST(HiddenWorldBands, ALetterboxedCanvasStillShowsTheWorldInItsBands) {
  // A wider output than 9:16: the canvas (and the cover) leave bands at the sides, where the
  // world shows. Both the software and (when there is one) the GPU path.
  for (bool gpu : {false, true}) {
    SCOPED_TRACE(gpu ? "gpu" : "software");
#if defined(__SANITIZE_ADDRESS__)
    if (gpu) continue;  // Mesa's EGL keeps allocations to process exit, which the leak check reports
#endif
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    std::string saved = previous ? previous : "";
    if (gpu) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RenderSettings rs;
    rs.width = 300;
    rs.height = 384;
    rs.headless = !gpu;
    std::string error;
    std::unique_ptr<RenderBackend> backend = RenderBackend::Create(rs, &error);
    if (gpu) {
      if (previous)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
      else
        unsetenv("SDL_VIDEODRIVER");
    }
    if (!backend || (gpu && backend->rendererName() == "software")) {
      if (gpu) continue;  // no GPU renderer here
      FAIL() << error;
    }
    backend->SetPostProcessing(false);
    {
      World w;
      GameObject* camObj = GameObject::Create("Main Camera");
      camObj->tag = "MainCamera";
      camObj->AddComponent<Camera>()->backgroundColor = Color::Black();
      int worldDraws = 0;
      auto* ground = GameObject::Create("ground")->AddComponent<LambdaDrawable>();
      ground->fn = [&](DrawContext& ctx) {
        ++worldDraws;
        ctx.FillRect({-50, -50, 100, 100}, Color(0, 1, 0, 1));
      };
      GameObject* fade =
          Ui::MakePanel(Ui::MakeCanvas("Cover", 50)->gameObject(), "Fade", kCanvas * 0.5f, kCanvas)->gameObject();
      Ui::MakeImage(fade, "Fill", {0, 0}, kCanvas, kCoverColor, ImageShape::Rect);
      w.Step(1.0f / 60);
      backend->RenderFrame(w);
      std::vector<uint8_t> px;
      int width = 0, height = 0;
      ASSERT_TRUE(backend->ReadPixels(px, width, height));
      EXPECT_EQ(worldDraws, 1);
      // The box is 216 wide in the middle: x 42..257. The bands are green, the box the cover.
      auto at = [&](int x, int y) {
        const uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
      };
      EXPECT_EQ(at(10, 200), (Rgba{0, 255, 0, 255}));
      EXPECT_EQ(at(290, 200), (Rgba{0, 255, 0, 255}));
      EXPECT_EQ(at(150, 200), (Rgba{51, 102, 153, 255}));
    }
  }
}

}  // namespace
}  // namespace rendertest
