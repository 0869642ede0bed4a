#pragma once
// What the command line asked for. The app fills `AppSettings::Current()` once at start-up;
// other host parts (the save store, the renderer) read it from there.
#include <cstdint>
#include <string>

namespace platform {

struct AppSettings {
  static constexpr int kDefaultHeadlessFrames = 600;
  static constexpr int kNoDisplayFrames = 1800;
  static constexpr int kDefaultWindowWidth = 540;
  static constexpr int kDefaultWindowHeight = 960;
  static constexpr int kDefaultSeed = 1;

  /// Scene to open; empty = the build's first scene.
  std::string scene;
  /// Window size in pixels (also the picture size of headless screenshots).
  int windowWidth = kDefaultWindowWidth;
  int windowHeight = kDefaultWindowHeight;
  bool fullscreen = false;
  bool headless = false;
  /// Frames to run; 0 = not given (headless: kDefaultHeadlessFrames; window: until closed).
  int frames = 0;
  /// Fixed real frame time in seconds; 0 = not given (headless: 1/60; window: measured).
  float dt = 0.0f;
  uint64_t seed = kDefaultSeed;
  /// Script of input events (empty = none).
  std::string inputFile;
  bool autoplay = false;
  /// With autoplay: the bot also throws in stray presses, releases, taps and holds, pauses and
  /// resumes, and sends the app to the background and back (all from the seeded random source).
  bool chaos = false;
  /// Headless: print the resident and peak resident size after every whole minute of frames.
  bool reportMemory = false;
  /// Folder of the save files: --save-dir, else SILKLOOP_SAVE_DIR, else empty (the save store
  /// then picks the per-user data folder).
  std::string saveDir;
  /// Picture written at the end of the run (empty = none).
  std::string screenshotFile;
  /// State dump written at the end of the run (empty = none).
  std::string dumpStateFile;
  bool listControls = false;
  bool help = false;

  /// The settings of this process run (defaults until the app has parsed its arguments).
  static AppSettings& Current();
};

}  // namespace platform
