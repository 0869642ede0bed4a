// A newcomer's first run: the practice enemy's line "Loop your web around it" never covers what
// it points at (the enemy's marker ring, as the enemy pops in and the ring breathes) nor the
// hoop with the diamond, in a portrait and in a wide window, also when a collected hoop lands
// where the line would be.
#include <cmath>
#include <string>

#include "arena/ShowControlsFirstTime.h"
#include "platform/core/Transform.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextRenderer.h"
#include "scenes/UiLayout.h"
#include "support/RealScene.h"

namespace feeltest {
namespace {

using platform::Aabb;

// What the object's shapes and its children's paint, in world units, shape by shape (glows left
// out; a turning look's box follows its points, not its turned local box).
Aabb ShapesBounds(const GameObject& object) {
  Aabb out;
  for (const auto* renderer : object.GetComponentsInChildren<platform::ShapeRenderer>()) {
    const platform::Transform& t = *renderer->transform();
    const float scale = std::abs(t.lossyScale().y);
    for (const platform::VectorShape& shape : renderer->Shapes()) {
      const float pad = shape.strokeWidth / 2 * scale;
      auto add = [&](Vec2 local, float extra) {
        const Vec2 at = t.TransformPoint(local);
        out.Add(at - Vec2{extra, extra});
        out.Add(at + Vec2{extra, extra});
      };
      switch (shape.kind) {
        case platform::VectorShape::Kind::Glow:
          break;
        case platform::VectorShape::Kind::Circle:
          add(shape.center, shape.radius * scale + pad);
          break;
        case platform::VectorShape::Kind::RoundedRect:
          for (Vec2 c : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}})
            add(shape.center + Vec2{c.x * shape.size.x / 2, c.y * shape.size.y / 2}, pad);
          break;
        default:
          for (Vec2 p : shape.points) add(p, pad);
      }
    }
  }
  return out;
}

class PracticeHintClearance : public RealScene {
 protected:
  GameObject* Hint() const { return GameObject::FindWithTag(game::ui_layout::kPracticeHintTag); }
  // The drawn line: its measured half width and half height, at its drawn size.
  Aabb HintBounds() const {
    const GameObject* hint = Hint();
    const auto* text = hint->GetComponent<platform::TextRenderer>();
    const game::ui_layout::PracticeHint& look = game::ui_layout::UiData().practiceHint;
    const float h = text->size * std::abs(hint->transform().lossyScale().y);
    const Vec2 at = hint->transform().position();
    const Vec2 half{look.halfWidth * h / look.size, h / 2};
    return {at - half, at + half};
  }
  // Frames while the hint shows: it touches neither the marker's ring nor a hoop.
  void CheckFrames(int frames, const std::string& where) {
    int shown = 0;
    for (int f = 0; f < frames; ++f) {
      Step();
      GameObject* hint = Hint();
      if (!hint || !hint->activeInHierarchy()) continue;
      ++shown;
      const Aabb line = HintBounds();
      const GameObject* ring = hint->transform().parent()->Find("Ring")->gameObject();
      EXPECT_FALSE(line.Overlaps(ShapesBounds(*ring))) << where << ", the marker's ring, frame " << f;
      for (GameObject* hoop : world->FindAllWithTag("Hoop")) {
        if (!hoop->activeInHierarchy()) continue;
        EXPECT_FALSE(line.Overlaps(ShapesBounds(*hoop))) << where << ", " << hoop->name << ", frame " << f;
      }
    }
    EXPECT_EQ(shown, frames) << where << ": the hint shows all along";
  }
};

TEST_F(PracticeHintClearance, TheLineStaysClearOfItsRingAndOfTheHoopInEveryWindow) {
  struct Window {
    const char* name;
    int width, height;
  };
  for (const Window& w : {Window{"portrait", 540, 960}, Window{"wide, side bands", 1280, 720}}) {
    SCOPED_TRACE(w.name);
    if (world) {
      world->Shutdown();
      world.reset();
    }
    fs::remove_all(saves);
    fs::create_directories(saves);
    platform::AppSettings::Current().windowWidth = w.width;
    platform::AppSettings::Current().windowHeight = w.height;
    Open("SurvivalScene");
    // The enemy pops in (growing past its size), then the ring breathes once every six seconds.
    CheckFrames(Frames(7.0f), "first seconds");

    // A collected hoop goes to a random place: here, right on the line.
    GameObject* hoop = GameObject::Find("Hoop1");
    ASSERT_NE(hoop, nullptr);
    const Vec2 line = Hint()->transform().position();
    for (float dx : {-1.0f, 0.0f, 0.8f}) {
      hoop->transform().SetPosition(line + Vec2{dx, 0.0f});
      CheckFrames(Frames(1.5f), "a hoop moved onto the line at dx " + std::to_string(dx));
    }
  }
}

}  // namespace
}  // namespace feeltest
