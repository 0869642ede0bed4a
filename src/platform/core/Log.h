#pragma once
// Logging with levels. Warnings and errors are also kept so that the state dump can list them.
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
 public:
  static void Debug(const std::string& message);
  static void Info(const std::string& message);
  /// A warning goes to standard error and into the warning channel.
  static void Warning(const std::string& message);
  /// Errors go into the warning channel too, prefixed "Error: ".
  static void Error(const std::string& message);
  static void Write(LogLevel level, const std::string& message);

  /// Every warning and error logged since the last Clear, in order.
  static const std::vector<std::string>& Warnings();
  static void ClearWarnings();
  /// Messages below this level are not printed (they are still collected if warnings).
  static void SetPrintLevel(LogLevel level);
  /// Optional extra sink (tests use it to capture everything).
  static void SetSink(std::function<void(LogLevel, const std::string&)> sink);
};

}  // namespace platform
