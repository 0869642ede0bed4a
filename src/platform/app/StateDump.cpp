/*
 * Collects a world's state into one ordered JSON object and writes it to disk as text. Build reads
 * the clock, runs the registered sections, gathers cameras, objects, labels and warnings, then
 * rounds the lot in a last pass. Write turns that into text for WriteFileAtomically, which knows
 * nothing of dumps. The section list is shared by the whole process, so a section must be
 * registered before the Build that should show it.
 */
#include "platform/app/StateDump.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/CameraSystem.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

// Created on the first call, so registering from another file's static initialiser works too.
std::vector<std::pair<std::string, StateDump::Section>>& Sections() {
  static std::vector<std::pair<std::string, StateDump::Section>> sections;
  return sections;
}

double Round4(double v) {
  // Beyond 1e12 the 4th decimal is below double precision anyway; leave such values alone.
  if (std::fabs(v) >= 1e12) return v;
  // 1.23456 goes to 12345.6, then 12346, then 1.2346. -0.00001 rounds to -0, which compares equal
  // to 0 and so leaves as plain 0.
  double r = std::round(v * 10000.0) / 10000.0;
  return r == 0.0 ? 0.0 : r;  // no "-0"
}

}  // namespace

void StateDump::AddSection(const std::string& key, Section section) {
  for (auto& [k, fn] : Sections())
    if (k == key) {
      fn = std::move(section);
      return;
    }
  Sections().emplace_back(key, std::move(section));
}

void StateDump::RemoveSection(const std::string& key) {
  std::erase_if(Sections(), [&](const auto& s) { return s.first == key; });
}

void StateDump::ClearSections() { Sections().clear(); }

// Recurses through arrays and objects and edits in place; integers, strings and booleans stay as
// they are.
void StateDump::RoundNumbers(nlohmann::ordered_json& value) {
  if (value.is_number_float()) {
    double d = value.get<double>();
    if (!std::isfinite(d))
      value = nullptr;
    else
      value = Round4(d);
  } else if (value.is_structured()) {
    for (auto& child : value) RoundNumbers(child);
  }
}

nlohmann::ordered_json StateDump::Build(World& world) {
  using nlohmann::ordered_json;
  const Clock& c = world.clock();
  ordered_json dump = ordered_json::object();
  dump["frame"] = c.frameCount;
  dump["time"] = c.time;
  dump["unscaledTime"] = c.unscaledTime;
  dump["timeScale"] = c.timeScale;
  dump["scene"] = world.activeSceneName();
  // Copy first: a section may register another one while it runs.
  auto sections = Sections();
  // An empty function shows as null. A section keyed like a field set above replaces that value;
  // one keyed like a field set below, such as "objects", is itself overwritten.
  for (auto& [key, fn] : sections) dump[key] = fn ? fn() : ordered_json();
  ordered_json cameras = ordered_json::array();
  for (GameObject* o : world.Objects()) {
    auto* cam = o->activeInHierarchy() ? o->GetComponent<VirtualCamera>() : nullptr;
    if (!cam) continue;
    cameras.push_back({{"path", o->Path()}, {"tag", o->tag}, {"priority", cam->priority}, {"enabled", cam->enabled()}});
  }
  dump["cameras"] = std::move(cameras);
  dump["liveCamera"] = world.cameras().LiveCameraName();
  dump["visiblePanels"] = world.ui().VisiblePanels();

  ordered_json objects = ordered_json::array();
  for (GameObject* o : world.Objects()) {
    if (!o->activeInHierarchy()) continue;
    const Transform& t = o->transform();
    Vec2 p = t.position();
    Vec2 s = t.lossyScale();
    ordered_json entry = ordered_json::object();
    entry["path"] = o->Path();
    entry["tag"] = o->tag;
    entry["layer"] = Layers::LayerToName(o->layer);
    entry["x"] = p.x;
    entry["y"] = p.y;
    entry["rotation"] = t.rotation();
    entry["scaleX"] = s.x;
    entry["scaleY"] = s.y;
    objects.push_back(std::move(entry));
  }
  dump["objects"] = std::move(objects);

  ordered_json labels = ordered_json::object();
  std::map<std::string, int> seen;
  for (auto& [path, text] : world.ui().VisibleLabels()) {
    int n = ++seen[path];
    labels[n == 1 ? path : path + " #" + std::to_string(n)] = text;
  }
  dump["labels"] = std::move(labels);
  // Read after the sections have run, so a warning logged by one of them lands in this same dump.
  dump["warnings"] = Log::Warnings();
  // Runs last so that it covers every field. It also hides float widening: 0.1f arrives here as
  // about 0.1000000015 and leaves as 0.1.
  RoundNumbers(dump);
  return dump;
}

bool StateDump::WriteFileAtomically(const std::string& path, const std::string& text, std::string* error) {
  namespace fs = std::filesystem;
  auto setError = [&](const std::string& m) {
    if (error) *error = path + ": " + m;
    return false;
  };
  std::error_code ec;
  fs::path target(path);
  // A bare file name has no parent, and creating an empty path would report an error.
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) return setError("cannot create the folder: " + ec.message());
  }
  fs::path temp = target;
  // Beside the target, so the rename stays within one file system. The process id keeps two
  // running processes from sharing a temporary file.
  temp += ".tmp-" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return setError("cannot open a temporary file to write");
    out << text;
    // Forces buffered text out now, so that a full disk shows in the stream state before the
    // target is replaced.
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return setError("write failed");
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    // A separate code, because remove would overwrite ec, whose message is still needed below.
    std::error_code ignored;
    fs::remove(temp, ignored);
    return setError("cannot replace the file: " + ec.message());
  }
  return true;
}

bool StateDump::Write(World& world, const std::string& path, std::string* error) {
  return WriteFileAtomically(path, Build(world).dump(2) + "\n", error);
}

}  // namespace platform
