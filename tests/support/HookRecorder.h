#pragma once
// Test kit for the host core: a journal of what happened, a component that writes every hook it
// receives into it, and a fixture holding a local world.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"

namespace hosttest {

/// Lines written by hooks, routines and callbacks, in the order they happened.
struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& line) { lines.push_back(line); }
  /// Everything written since the last Take.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (auto& l : lines) n += l == line;
    return n;
  }
};

/// The journal every Recorder writes to (reset by HostTest).
inline Journal& TheJournal() {
  static Journal j;
  return j;
}

/// Writes "<label>.<Hook>" for each hook, then runs the action set for that hook, if any.
class Recorder : public platform::Component {
 public:
  std::string label = "R";
  /// Hook name ("Awake", "Update", …) → extra action run after the hook is written down.
  std::map<std::string, std::function<void(Recorder&)>> on;
  /// Hooks left out of the journal (per-frame hooks are noisy in long runs).
  std::vector<std::string> quiet;

  void Awake() override { Hook("Awake"); }
  void OnEnable() override { Hook("OnEnable"); }
  void Start() override { Hook("Start"); }
  void Update() override { Hook("Update"); }
  void LateUpdate() override { Hook("LateUpdate"); }
  void FixedUpdate() override { Hook("FixedUpdate"); }
  void OnDisable() override { Hook("OnDisable"); }
  void OnDestroy() override { Hook("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Hook(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Hook("Quit"); }

 private:
  void Hook(const std::string& name) {
    bool silent = false;
    for (auto& q : quiet) silent |= q == name;
    if (!silent) TheJournal().Add(label + "." + name);
    if (auto it = on.find(name); it != on.end() && it->second) {
      auto action = it->second;  // the action may replace itself
      action(*this);
    }
  }
};

/// A local world, a clean journal and a clean warning list for every test.
class HostTest : public ::testing::Test {
 protected:
  HostTest() {
    TheJournal().lines.clear();
    platform::Log::ClearWarnings();
  }

  platform::World world;
  static constexpr float kFrame = 1.0f / 60.0f;

  /// A new active object holding one Recorder with the given label.
  Recorder* Make(const std::string& label, platform::Transform* parent = nullptr) {
    auto* obj = world.CreateObject(label, parent);
    return obj->AddComponent<Recorder>([&](Recorder& r) { r.label = label; });
  }
  void Steps(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) world.Step(dt);
  }
  std::vector<std::string> Take() { return TheJournal().Take(); }
  /// Errors logged since the test began.
  static int ErrorCount() {
    int n = 0;
    for (auto& w : platform::Log::Warnings()) n += w.rfind("Error: ", 0) == 0;
    return n;
  }
};

using Lines = std::vector<std::string>;

}  // namespace hosttest
