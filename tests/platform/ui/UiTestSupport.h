#pragma once
// Shared helpers for the UI tests: a drawing context that records calls, and a world with a
// canvas driven by scripted pointer events at a fixed 1/60 s frame.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagedPanelList.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace uitest {

using namespace platform;

struct DrawCall {
  std::string op;  // FillRect, FillRoundedRect, FillCircle, FillPolygon, Stroke, Text, ...
  Rect rect;
  Vec2 point;
  float size = 0;  // radius, line height or stroke width
  Color color;
  float alpha = 1;  // ctx.alpha when the call was made
  std::string text;
  TextAlign align = TextAlign::Center;
  std::vector<Vec2> points;
  bool closed = false;
};

class RecordingContext : public DrawContext {
 public:
  std::vector<DrawCall> calls;

  void FillPolygon(const std::vector<Vec2>& pts, Color c) override {
    DrawCall& d = Add("FillPolygon", c);
    d.points = pts;
  }
  void FillCircle(Vec2 centre, float r, Color c) override {
    DrawCall& d = Add("FillCircle", c);
    d.point = centre;
    d.size = r;
  }
  void Stroke(const std::vector<Vec2>& pts, float w, Color c, bool closed) override {
    DrawCall& d = Add("Stroke", c);
    d.points = pts;
    d.size = w;
    d.closed = closed;
  }
  void StrokeGradient(const std::vector<Vec2>& pts, float w, const std::vector<Color>&, bool closed) override {
    DrawCall& d = Add("StrokeGradient", Color::White());
    d.points = pts;
    d.size = w;
    d.closed = closed;
  }
  void FillRect(Rect r, Color c) override { Add("FillRect", c).rect = r; }
  void FillRoundedRect(Rect r, float radius, Color c) override {
    DrawCall& d = Add("FillRoundedRect", c);
    d.rect = r;
    d.size = radius;
  }
  void Text(const std::string& t, Vec2 p, float size, Color c, TextAlign a, bool) override {
    DrawCall& d = Add("Text", c);
    d.text = t;
    d.point = p;
    d.size = size;
    d.align = a;
  }
  void Glow(Vec2 centre, float r, Color c) override {
    DrawCall& d = Add("Glow", c);
    d.point = centre;
    d.size = r;
  }
  void Triangles(const std::vector<Vec2>& pts, const std::vector<Color>&) override {
    Add("Triangles", Color::White()).points = pts;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (auto& c : calls)
      if (c.op == "Text") out.push_back(c.text);
    return out;
  }
  const DrawCall* FindText(const std::string& t) const {
    for (auto& c : calls)
      if (c.op == "Text" && c.text == t) return &c;
    return nullptr;
  }

 private:
  DrawCall& Add(const char* op, Color c) {
    DrawCall& d = calls.emplace_back();
    d.op = op;
    d.color = c;
    d.alpha = alpha;
    return d;
  }
};

inline PointerEvent Down(float x, float y) { return {PointerEvent::Type::Down, {x, y}}; }
inline PointerEvent Move(float x, float y) { return {PointerEvent::Type::Move, {x, y}}; }
inline PointerEvent Up(float x, float y) { return {PointerEvent::Type::Up, {x, y}}; }

constexpr float kFrame = 1.0f / 60.0f;

class UiFixture : public ::testing::Test {
 protected:
  World world;
  Canvas* canvas = Ui::MakeCanvas();
  GameObject* root = canvas->gameObject();

  /// One frame with these pointer events queued before it.
  void Frame(std::initializer_list<PointerEvent> events = {}) {
    for (const PointerEvent& e : events) world.input().Push(e);
    world.Step(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  /// Press at `from`, move in `frames` equal steps to `to` (one move per frame), release there
  /// in the frame after the last move.
  void Drag(Vec2 from, Vec2 to, int frames) {
    Frame({Down(from.x, from.y)});
    for (int i = 1; i <= frames; ++i) {
      Vec2 p = Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
      Frame({Move(p.x, p.y)});
    }
    Frame({Up(to.x, to.y)});
  }
  RecordingContext Draw() {
    RecordingContext ctx;
    world.ui().DrawCanvas(ctx);
    return ctx;
  }
};

}  // namespace uitest
