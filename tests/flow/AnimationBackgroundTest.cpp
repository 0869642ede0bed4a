// The menu's drifting figures: each one appears at a start point turned a quarter turn
// clockwise, drifts 10 units to the right in 13 to 18 s and is removed on arrival; they overlap
// when they come faster than they leave, and every start point and figure gets its turn.
#include <algorithm>
#include <set>

#include "flow/AnimationBackground.h"
#include "platform/core/Random.h"
#include "platform/render/ShapeRenderer.h"
#include "support/EffectsFixture.h"

namespace effectstest {
namespace {

using platform::Ref;

class Background : public EffectsFixture {
 protected:
  platform::Ref<game::AnimationBackground> background;

  struct Seen {
    Ref<GameObject> obj;
    int firstFrame = 0;
    int lastFrame = 0;
    Vec2 first, last;
    float rotation = 0.0f;
    std::string name;
  };
  std::vector<Seen> seen;
  size_t mostAlive = 0;
  int frame = 0;

  void Build(std::vector<Vec2> points, std::vector<std::string> figures, float timeToWait, float fade = 0.0f) {
    for (const std::string& f : figures)
      platform::World::RegisterTemplate(f, [](GameObject& root) {
        root.AddComponent<platform::ShapeRenderer>()->Add(platform::VectorShape::Circle({0, 0}, 0.2f, {1, 1, 1, 1}));
      });
    Load([&] {
      GameObject* obj = GameObject::Create("AnimationBackground");
      background = obj->AddComponent<game::AnimationBackground>([&](game::AnimationBackground& b) {
        b.timeToWait = timeToWait;
        b.fadeDistance = fade;
        b.enemies = figures;
        for (Vec2 p : points) {
          GameObject* point = GameObject::Create("Point", &obj->transform());
          point->transform().localPosition = p;
          b.points.emplace_back(point);
        }
      });
    });
  }

  /// Steps `seconds`, following every figure (the objects made from the templates `names`).
  void Watch(float seconds, const std::set<std::string>& names) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      Frames(1);
      ++frame;
      size_t alive = 0;
      for (platform::ShapeRenderer* shape : world.FindObjectsOfType<platform::ShapeRenderer>()) {
        GameObject* o = shape->gameObject();
        if (!names.count(o->name) || o->markedForRemoval()) continue;
        ++alive;
        auto it = std::find_if(seen.begin(), seen.end(), [o](const Seen& x) { return x.obj.get() == o; });
        if (it == seen.end()) {
          seen.push_back({o, frame, frame, o->transform().position(), o->transform().position(),
                          o->transform().rotation(), o->name});
          it = seen.end() - 1;
        }
        Seen& s = *it;
        s.lastFrame = frame;
        s.last = o->transform().position();
      }
      mostAlive = std::max(mostAlive, alive);
    }
  }
};

TEST_F(Background, EachFigureDriftsTenUnitsRightOnItsLineAndIsRemovedWhenItArrives) {
  Build({{-1.0f, 2.0f}}, {"Dot"}, 5.0f);
  Watch(58.0f, {"Dot"});
  // One at once, then one every 5 s.
  ASSERT_EQ(seen.size(), 12u);
  int finished = 0;
  for (const Seen& s : seen) {
    EXPECT_NEAR(s.first.x, -1.0f, 0.02f);
    EXPECT_FLOAT_EQ(s.first.y, 2.0f);
    EXPECT_FLOAT_EQ(s.last.y, 2.0f) << "only x moves";
    EXPECT_FLOAT_EQ(s.rotation, -90.0f);
    if (s.obj) continue;  // still drifting at the end
    ++finished;
    EXPECT_NEAR(s.last.x, 9.0f, 0.02f) << "removed on arrival";
    const float lived = static_cast<float>(s.lastFrame - s.firstFrame + 1) / 60.0f;
    EXPECT_GE(lived, 13.0f - 0.05f);
    EXPECT_LE(lived, 18.0f + 0.05f);
  }
  EXPECT_GE(finished, 9);
  // Drifts take 13 to 18 s and one comes every 5 s: never more than four at a time.
  EXPECT_LE(mostAlive, 4u);
  EXPECT_GE(mostAlive, 3u) << "they overlap";
}

TEST_F(Background, EveryStartPointAndEveryFigureIsPickedInTurn) {
  platform::Random::InitState(3);
  Build({{-1.0f, -1.0f}, {-1.0f, 0.0f}, {-1.0f, 1.0f}}, {"Dot", "Ring"}, 0.5f);
  Watch(20.0f, {"Dot", "Ring"});
  std::set<float> lines;
  std::set<std::string> figures;
  for (const Seen& s : seen) {
    lines.insert(s.first.y);
    figures.insert(s.name);
  }
  EXPECT_EQ(lines, (std::set<float>{-1.0f, 0.0f, 1.0f})) << "the last start point too";
  EXPECT_TRUE(figures.count("Ring")) << "the last figure too";
  EXPECT_LE(mostAlive, 37u);
}

// With a fade, a figure comes out of nothing and goes back into it (where a landscape window
// shows the world past the canvas, nothing pops up or vanishes at once), and is whole between.
TEST_F(Background, AFigureFadesInOverItsFirstUnitsAndOutOverItsLast) {
  Build({{-1.0f, 0.0f}}, {"Dot"}, 100.0f, 2.0f);
  if (!world.FindObjectOfType<platform::ShapeRenderer>()) Frames(1);
  auto* dot = world.FindObjectOfType<platform::ShapeRenderer>();
  ASSERT_NE(dot, nullptr);
  Ref<GameObject> figure = dot->gameObject();
  float most = 0.0f;
  struct Sample {
    float x, alpha;
  };
  std::vector<Sample> samples;
  for (int i = 0; i < 19 * 60 && figure && !figure->markedForRemoval(); ++i) {
    samples.push_back({figure->transform().position().x, dot->color.a});
    most = std::max(most, dot->color.a);
    Frames(1);
  }
  ASSERT_GT(samples.size(), 13u * 60u);
  EXPECT_LT(samples.front().alpha, 0.05f) << "it starts unseen";
  EXPECT_LT(samples.back().alpha, 0.05f) << "and ends unseen";
  EXPECT_FLOAT_EQ(most, 1.0f) << "whole between the fades, never brighter than made";
  for (const Sample& s : samples) {
    const float fromEnds = std::min(s.x + 1.0f, 9.0f - s.x);
    EXPECT_NEAR(s.alpha, std::clamp(fromEnds / 2.0f, 0.0f, 1.0f), 0.02f) << "at x " << s.x;
  }
}

}  // namespace
}  // namespace effectstest
