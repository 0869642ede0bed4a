#pragma once
// std::from_chars for doubles. emscripten's libc++ has only the integer overloads, so there the
// same rules are kept on top of strtod (always the "C" locale there): no leading space or '+',
// and a "0x" prefix is read as the number 0 followed by other characters, as from_chars does.
#include <charconv>
#include <string>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <cctype>
#include <cerrno>
#include <cstdlib>
#endif

namespace platform {

inline std::from_chars_result FromChars(const char* first, const char* last, double& out) {
#ifndef __EMSCRIPTEN__
  return std::from_chars(first, last, out);
#else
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
#endif
}

}  // namespace platform
