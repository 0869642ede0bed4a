#pragma once
// Canvas geometry of UI objects and small builders for scenes.
//
// Canvas space: logical pixels, 1080 x 1920, origin at the top left, y down; its centre is
// (540, 960). A UI object is any object at or below an object with a Canvas component.
//  - The Canvas object itself is placed by its own localPosition / localScale relative to the
//    canvas origin (0, 0) (its world parents, if any, are ignored). Ui::MakeCanvas leaves it at
//    (0, 0) with scale 1, so its direct children use plain canvas pixels.
//  - Every other UI object's canvas position is its localPosition, times its parent's canvas
//    scale, added to its parent's canvas position (the parent's centre). Its canvas scale is
//    the parent's canvas scale times its localScale.
//  - Its rect is its UiRect size times |canvas scale|, centred on that position.
//  - Rotation is ignored for UI layout, drawing and hit tests.
// So tweens and animation states that move or scale UI objects move and scale their rects,
// their drawing and their children.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/DrawContext.h"

namespace platform {

class Canvas;
class Label;
class Image;
class Button;
class Slider;
class PanelGroup;
class PagedPanelList;
enum class ImageShape;

/// Colours and sizes of a button built by Ui::MakeButton (neutral defaults: the game passes its
/// palette).
struct ButtonStyle {
  Color fill{0.2f, 0.2f, 0.2f, 1.0f};
  Color text = Color::White();
  Color outline = Color::Clear();
  float outlineWidth = 0.0f;
  float cornerRadius = 28.0f;
  float fontSize = 56.0f;
  bool bold = true;
};

/// Colours of a slider built by Ui::MakeSlider.
struct SliderStyle {
  Color track{0.3f, 0.3f, 0.3f, 1.0f};
  Color fill = Color::White();
  Color handle = Color::White();
};

class Ui {
 public:
  static constexpr float kCanvasWidth = 1080.0f;
  static constexpr float kCanvasHeight = 1920.0f;
  static constexpr Rect kCanvasBounds{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};

  /// The nearest Canvas at or above `obj` (enabled or not), or nullptr when it is not UI.
  static Canvas* CanvasOf(const GameObject& obj);
  /// The object's canvas position (its centre) in canvas pixels.
  static Vec2 CanvasPosition(const GameObject& obj);
  /// The object's canvas scale (product of local scales up to and including its Canvas).
  static Vec2 CanvasScale(const GameObject& obj);
  /// The object's rect in canvas pixels (top-left corner and size, never negative).
  static Rect CanvasRect(const GameObject& obj);
  /// Product of the enabled PanelGroup alphas at and above `obj` (clamped 0..1), up to its
  /// Canvas. 0 when the object is inactive or not under an active, enabled Canvas.
  static float EffectiveAlpha(const GameObject& obj);
  /// False when an enabled PanelGroup at or above `obj` is not interactable.
  static bool GroupsInteractable(const GameObject& obj);
  /// False when an enabled PanelGroup at or above `obj` lets the pointer through
  /// (blocksRaycasts false) or the effective alpha is 0.
  static bool ReceivesPointer(const GameObject& obj);

  // Builders. Each creates active objects at once (or, inside a scene or template builder,
  // objects that activate with the rest). Positions are local canvas pixels (relative to the
  // parent's centre, see above); sizes are canvas pixels.

  /// A root object named `name` with a Canvas at the canvas origin.
  static Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
  /// An object with a PanelGroup (and a UiRect when `size` is not zero).
  static PanelGroup* MakePanel(GameObject* parent, const std::string& name, Vec2 position = {}, Vec2 size = {});
  /// An object with a UiRect of `size` and a Label. With a zero size the text is anchored on
  /// `position` itself.
  static Label* MakeLabel(GameObject* parent, const std::string& name, Vec2 position, const std::string& text,
                          float fontSize, Color color, TextAlign align = TextAlign::Center, Vec2 size = {});
  /// An object with a UiRect and an Image.
  static Image* MakeImage(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, Color color,
                          ImageShape shape, float cornerRadius = 0.0f);
  /// A named control: UiRect, rounded-rect Image (the button's tinted graphic) and Button,
  /// with a child object "Text" holding a centred Label of `text` (no child when text is empty).
  static Button* MakeButton(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                            const std::string& text, const ButtonStyle& style = {});
  /// A named slider control with a UiRect (its touch area; the track is drawn along its middle).
  static Slider* MakeSlider(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, float minValue,
                            float maxValue, float value, const SliderStyle& style = {});
  /// A paged list with a UiRect of `size` (the page width is its width); add pages as children
  /// or with AddPanel.
  static PagedPanelList* MakePagedList(GameObject* parent, const std::string& name, Vec2 position, Vec2 size);
};

}  // namespace platform
