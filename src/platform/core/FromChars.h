#pragma once
// std::from_chars for doubles. emscripten's libc++ has only the integer overloads, so there the
// same rules are kept on top of strtod (FromCharsByStrtod; always the "C" locale there): no
// leading space or '+', and a "0x" prefix reads as the number 0 followed by other characters.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace platform {

/// from_chars' rules for a double through strtod (the web build's parser; tested natively
/// against std::from_chars).
inline std::from_chars_result FromCharsByStrtod(const char* first, const char* last, double& out) {
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  if (digits == last || *digits == '+' || std::isspace(static_cast<unsigned char>(*digits)))
    return {first, std::errc::invalid_argument};
  std::string text(first, last);
  if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
    text.resize(static_cast<size_t>(digits - first) + 1);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  out = value;
  return {stop, std::errc()};
}

inline std::from_chars_result FromChars(const char* first, const char* last, double& out) {
#ifdef __EMSCRIPTEN__
  return FromCharsByStrtod(first, last, out);
#else
  return std::from_chars(first, last, out);
#endif
}

}  // namespace platform
