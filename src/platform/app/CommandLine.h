#pragma once
// Command-line parsing, kept apart from the app so that every accepted and refused argument
// list can be tested without starting anything.
#include <optional>
#include <string>
#include <vector>

#include "platform/app/AppSettings.h"

namespace platform {

struct CommandLineResult {
  /// Set when the arguments were accepted.
  std::optional<AppSettings> settings;
  /// One line naming the offending argument when they were not.
  std::string error;
  bool ok() const { return settings.has_value(); }
};

class CommandLine {
 public:
  /// Parse the arguments (without the program name). `sceneNames` are the registered scenes
  /// (--scene must name one); `envSaveDir` is SILKLOOP_SAVE_DIR (empty when unset), used when
  /// --save-dir is absent. Both `--name value` and `--name=value` are accepted; a repeated
  /// option keeps its last value.
  static CommandLineResult Parse(const std::vector<std::string>& args, const std::vector<std::string>& sceneNames,
                                 const std::string& envSaveDir = "");
  /// The usage text printed by --help.
  static std::string Usage();
  /// The hint printed after an error.
  static constexpr const char* kUsageHint = "Run 'silkloop --help' for usage.";
};

}  // namespace platform
