// The web build parses numbers (command line, input scripts) with FromCharsByStrtod: it must
// accept, reject and stop exactly where std::from_chars does, so a script means the same there.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "platform/core/FromChars.h"

namespace platform {
namespace {

TEST(FromChars, StrtodFormAgreesWithFromChars) {
  const char* cases[] = {"0",     "12",     "-3.5", "1e3",   "2.5E-2", ".5",    "5.",   "-0",    "007",
                         "1e400", "1e-400", "inf",  "-inf",  "nan",    "INF",   "+1",   " 1",    "-",
                         "",      "e5",     "1e",   "1.2.3", "0x1A",   "-0x10", "0X",   "12abc", "3 4",
                         "-+1",   "--1",    "\t2",  "1e+5",  "1e-",    ".",     "-.e1", "1_000"};
  for (const char* text : cases) {
    const std::string s(text);
    const char* first = s.data();
    const char* last = s.data() + s.size();
    double expected = -99.0, got = -99.0;
    const auto want = std::from_chars(first, last, expected);
    const auto have = FromCharsByStrtod(first, last, got);
    EXPECT_EQ(have.ec, want.ec) << '"' << s << '"';
    EXPECT_EQ(have.ptr - first, want.ptr - first) << '"' << s << '"';
    if (want.ec == std::errc() && expected == expected) {
      EXPECT_EQ(got, expected) << '"' << s << '"';
    }
  }
}

}  // namespace
}  // namespace platform
