#pragma once
// The state dump: one JSON object describing the world at the end of a frame, written by
// --dump-state and the script verb `dump`. Keys, in this order:
//   frame, time, unscaledTime, timeScale, scene,
//   the sections the game registered (in registration order),
//   cameras  (every virtual camera on an active object, creation order: path, tag, priority,
//             enabled),
//   liveCamera, visiblePanels,
//   objects  (every object active in the hierarchy, creation order: path, tag, layer, x, y,
//             rotation, scaleX, scaleY; world values, rotation in degrees as the transform
//             holds it),
//   labels   (object path -> text of each visible label, creation order; a path seen again gets
//             " #2", " #3", … appended so no label is lost),
//   warnings (every warning and error logged so far).
// Every floating-point number, sections included, is rounded to 4 decimals (-0 written as 0,
// non-finite as null), so two runs with the same seed and script give the same bytes.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class World;

class StateDump {
 public:
  using Section = std::function<nlohmann::ordered_json()>;

  /// Add a game section under `key`; adding a key again replaces its function in place.
  /// Sections are called on the main thread while the dump is built.
  static void AddSection(const std::string& key, Section section);
  static void RemoveSection(const std::string& key);
  static void ClearSections();

  /// The dump of `world` as it stands now.
  static nlohmann::ordered_json Build(World& world);
  /// Build and write it to `path` atomically (a temporary file beside it, then a rename; missing
  /// parent folders are created). False with `error` set on failure.
  static bool Write(World& world, const std::string& path, std::string* error);
  /// Round every floating-point number in `value` to 4 decimals (see above).
  static void RoundNumbers(nlohmann::ordered_json& value);
  /// Write `text` to `path` through a temporary file and a rename.
  static bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error);
};

}  // namespace platform
