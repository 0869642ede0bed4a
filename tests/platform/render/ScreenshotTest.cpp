// Screenshots are PNG files of the output's size; a demo frame shows the renderer's look.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextRenderer.h"

namespace rendertest {
namespace {

// Reads raw bytes: binary mode stops newline translation, and stream buffer iterators do not skip
// whitespace. A file that cannot be opened gives an empty vector, so callers check the size before
// indexing.
std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Needs four bytes from `at` on. Each byte is widened to 32 unsigned bits before its shift,
// because a byte of 0x80 or more shifted by 24 would not fit a signed int. Bytes 00 00 01 80 give
// 384.
uint32_t BigEndian(const std::vector<unsigned char>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

using Screenshot = RenderFixture;

TEST_F(Screenshot, WritesAPngOfTheOutputSize) {
  AddDrawing([](DrawContext& ctx) { ctx.FillCircle({0, 0}, 1, Color(1, 1, 1, 1)); });
  Render();
  std::string path = ::testing::TempDir() + "/silkloop_shot.png";
  // A file left by an earlier run would otherwise pass the checks below even if nothing had been
  // written.
  std::remove(path.c_str());
  ASSERT_TRUE(backend->SaveScreenshot(path));
  auto bytes = ReadFile(path);
  // A PNG starts with an 8-byte signature and a 25-byte IHDR chunk: length 4, type 4, data 13,
  // checksum 4. That makes 33 bytes, puts the type at offset 12, the width at 16 and the height at
  // 20, and keeps the fixed offsets below in range.
  ASSERT_GT(bytes.size(), 33u);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  EXPECT_EQ(BigEndian(bytes, 16), static_cast<uint32_t>(kW));
  EXPECT_EQ(BigEndian(bytes, 20), static_cast<uint32_t>(kH));
}

TEST_F(Screenshot, AnUnwritablePathFailsWithAWarning) {
  Render();
  // Emptied first, so the last warning can only come from the save below; the check for an empty
  // list then guards the call to back().
  Log::ClearWarnings();
  EXPECT_FALSE(backend->SaveScreenshot("/nonexistent-dir/x/shot.png"));
  ASSERT_FALSE(Log::Warnings().empty());
  EXPECT_NE(Log::Warnings().back().find("/nonexistent-dir/x/shot.png"), std::string::npos);
}

/// A frame in the game's look (set SILKLOOP_RENDER_DEMO=/path.png to keep it for a look).
TEST(RenderDemo, DrawsAFrameOfShapesLinesTextAndParticles) {
  RenderSettings s;
  s.headless = true;
  std::string error;
  auto backend = RenderBackend::Create(s, &error);
  ASSERT_TRUE(backend) << error;
  backend->SetPostProcessing(true);
  World w;
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  camObj->AddComponent<Camera>();

  // Walls: slate, violet, green, gold, red.
  auto* walls = GameObject::Create("walls")->AddComponent<ShapeRenderer>();
  walls->Add(VectorShape::Line({{-2.6f, 4.6f}, {2.6f, 4.6f}}, 0.08f, Color::Hex(0x5B6B8C)));
  walls->Add(VectorShape::Line({{-2.6f, 4.6f}, {-2.6f, -4.6f}}, 0.08f, Color::Hex(0x9D7BFF)));
  walls->Add(VectorShape::Line({{2.6f, 4.6f}, {2.6f, -4.6f}}, 0.08f, Color::Hex(0x3DDC97)));
  walls->Add(VectorShape::Line({{-2.6f, -4.6f}, {0.0f, -4.6f}}, 0.08f, Color::Hex(0xFFC93C)));
  walls->Add(VectorShape::Line({{0.0f, -4.6f}, {2.6f, -4.6f}}, 0.08f, Color::Hex(0xFF4D5E)));

  // The spider: a silk-white body with a glow.
  GameObject* spider = GameObject::Create("spider");
  spider->transform().SetPosition({-0.8f, -1.2f});
  auto* body = spider->AddComponent<ShapeRenderer>();
  body->Add(VectorShape::Glow({}, 0.9f, Color::Hex(0xF4F1E8, 0.5f)));
  body->Add(VectorShape::Circle({}, 0.32f, Color::Hex(0xF4F1E8)));
  for (int i = 0; i < 8; ++i) {
    // Legs stand 45 degrees apart starting at 22.5, so none lies along an axis. Each starts at
    // 0.3, just inside the body's radius of 0.32, so no gap shows. Its outer end is shifted 0.12
    // along the perpendicular, which makes all eight lean the same way round.
    float a = static_cast<float>(i) * kPi / 4 + kPi / 8;
    Vec2 d{std::cos(a), std::sin(a)};
    body->Add(VectorShape::Line({d * 0.3f, d * 0.55f + Vec2{-d.y, d.x} * 0.12f}, 0.05f, Color::Hex(0xF4F1E8)));
  }

  // The web: a gradient line towards a bright tip, and a translucent enclosure (self-crossing).
  auto* web = GameObject::Create("web")->AddComponent<LineRenderer>();
  // The first point is the spider's own position, so the line starts at its body. The line's
  // object stays at the origin.
  web->SetPositions({{-0.8f, -1.2f}, {0.3f, 0.4f}, {1.6f, 0.2f}, {1.2f, 2.0f}});
  web->widthMultiplier = 0.06f;
  web->startColor = Color::Hex(0xF4F1E8, 0.9f);
  web->endColor = Color::Hex(0xF4F1E8, 0.4f);
  auto* enclosure = GameObject::Create("enclosure")->AddComponent<ShapeRenderer>();
  // The first and third edges cross at (-1.4, 2.6), so the outline is a bow tie that a plain fan
  // of triangles from one corner would not fill correctly.
  enclosure->Add(VectorShape::Polygon({{-2, 2}, {-0.4f, 3.6f}, {-0.6f, 1.8f}, {-2.2f, 3.4f}}, Color(1, 1, 1, 0.25f)));

  // An enemy turret, a hoop, a combo diamond.
  GameObject* enemy = GameObject::Create("shooter");
  enemy->transform().SetPosition({1.4f, -2.6f});
  enemy->transform().SetRotation(15.0f);
  auto* turret = enemy->AddComponent<ShapeRenderer>();
  turret->Add(VectorShape::Polygon({{0, 0.5f}, {-0.45f, -0.35f}, {0.45f, -0.35f}}, Color::Hex(0xFF6A3D)));
  turret->Add(VectorShape::RoundedRect({0, -0.45f}, {0.9f, 0.25f}, 0.1f, Color::Hex(0xFF4D5E)));
  auto* hoop = GameObject::Create("hoop")->AddComponent<ShapeRenderer>();
  hoop->Add(VectorShape::Ring({1.3f, 3.0f}, 0.45f, 0.1f, Color::Hex(0xFFC93C)));
  hoop->Add(VectorShape::Polygon({{-1.5f, 0.6f}, {-1.3f, 0.85f}, {-1.1f, 0.6f}, {-1.3f, 0.35f}}, Color::Hex(0x3FE0FF)));

  // Sparks from a kill.
  GameObject* pop = GameObject::Create("pop");
  pop->transform().SetPosition({1.4f, -2.6f});
  // With no steady rate, the burst of 40 at time zero is what supplies the sparks.
  pop->AddComponent<ParticleSystem>([](ParticleSystem& p) {
    p.rateOverTime = 0;
    p.bursts = {{0.0f, 40}};
    p.startSpeed = {1.5f, 4.0f};
    p.startSize = {0.04f, 0.08f};
    p.startLifetime = {0.6f, 1.0f};
    p.startColor = Color::Hex(0xFF6A3D);
    p.startColorAlt = Color::Hex(0xFFC93C);
    p.particleShape = ParticleSystem::ParticleShape::Spark;
    p.blendMode = BlendMode::Additive;
  });

  auto* score = GameObject::Create("score")->AddComponent<TextRenderer>();
  score->transform()->SetPosition({0, 3.9f});
  score->text = "Silkloop 1280";
  score->size = 0.5f;
  score->color = Color::Hex(0xF4F1E8);

  // Twelve steps make 0.2 seconds, well under the shortest spark life of 0.6, so the burst is
  // still in the air when the frame is drawn.
  for (int i = 0; i < 12; ++i) w.Step(1.0f / 60);
  backend->RenderFrame(w);
  const char* keep = std::getenv("SILKLOOP_RENDER_DEMO");
  // An unset variable and an empty one both fall back to the test's temporary directory.
  std::string path = keep && *keep ? keep : ::testing::TempDir() + "/render_demo.png";
  ASSERT_TRUE(backend->SaveScreenshot(path));
  std::vector<uint8_t> px;
  int width = 0, height = 0;
  ASSERT_TRUE(backend->ReadPixels(px, width, height));
  // The default output is half the 1080 x 1920 canvas each way.
  EXPECT_EQ(width, 540);
  EXPECT_EQ(height, 960);
}

}  // namespace
}  // namespace rendertest
