/*
 * The level functions all funnel into Write, which collects, forwards and prints a message using
 * one shared state. That state is created on first use, so logging works even during static
 * initialisation.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform {
namespace {
struct LogState {
  std::vector<std::string> warnings;
  LogLevel printLevel = LogLevel::Info;
  std::function<void(LogLevel, const std::string&)> sink;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

void Log::Debug(const std::string& m) { Write(LogLevel::Debug, m); }
void Log::Info(const std::string& m) { Write(LogLevel::Info, m); }
void Log::Warning(const std::string& m) { Write(LogLevel::Warning, m); }
void Log::Error(const std::string& m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, const std::string& message) {
  auto& s = State();
  // Collecting and the sink come before the print-level test, so raising that level silences only
  // the printed output. The sink gets the message without the "Error: " prefix.
  if (level == LogLevel::Warning) s.warnings.push_back(message);
  if (level == LogLevel::Error) s.warnings.push_back("Error: " + message);
  if (s.sink) s.sink(level, message);
  if (level < s.printLevel) return;
  // Indexed by the LogLevel value, so the order must match the enum.
  static const char* kNames[] = {"debug", "info", "warning", "error"};
  std::fprintf(level >= LogLevel::Warning ? stderr : stdout, "[%s] %s\n", kNames[static_cast<int>(level)],
               message.c_str());
}

// Returns the live list: later warnings and ClearWarnings change what the caller sees.
const std::vector<std::string>& Log::Warnings() { return State().warnings; }
void Log::ClearWarnings() { State().warnings.clear(); }
void Log::SetPrintLevel(LogLevel level) { State().printLevel = level; }
void Log::SetSink(std::function<void(LogLevel, const std::string&)> sink) { State().sink = std::move(sink); }

}  // namespace platform
