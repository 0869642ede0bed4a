/*
 * Finds embedded data files by path and turns JSON values into colours, with the naming and
 * warning helpers that the header's templates call. ReadColor takes strings, arrays and objects,
 * and calls itself for the base and mix colours inside an object. The colour parsers only report
 * failure and log nothing; the header's reader then words the warning, with Child and Element
 * naming the place and Shape describing the value. A failed colour read leaves the output as it
 * was, which is how a default survives.
 */
#include "base/content/Content.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/content/EmbeddedFiles.h"
#include "platform/core/Log.h"

namespace game::content {

using platform::Color;

std::optional<std::string_view> FileText(std::string_view path) {
  for (const EmbeddedFile& f : EmbeddedFiles())
    if (f.path == path) return f.text;
  return std::nullopt;
}

std::vector<std::string> FilePaths() {
  std::vector<std::string> paths;
  for (const EmbeddedFile& f : EmbeddedFiles()) paths.emplace_back(f.path);
  std::sort(paths.begin(), paths.end());
  return paths;
}

void Warn(const std::string& where, const std::string& message) {
  platform::Log::Warning("Content: " + where + " " + message);
}

std::string Child(const std::string& where, std::string_view key) {
  if (!where.empty() && where.back() == ':') return where + std::string(key);
  return where + "." + std::string(key);
}

std::string Element(const std::string& where, size_t index) { return where + "[" + std::to_string(index) + "]"; }

std::optional<Color> ParseHexColor(std::string_view text) {
  // '#' plus six or eight digits; with six, the alpha byte keeps its initial 255.
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  uint32_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (d < 0) return std::nullopt;
    uint32_t& b = bytes[(i - 1) / 2];
    // Odd positions hold a byte's high digit, even ones its low digit: for "#1A...", index 1
    // stores 0x10 and index 2 completes 0x1A.
    b = (i % 2 == 1) ? static_cast<uint32_t>(d) << 4 : (b & 0xF0) | static_cast<uint32_t>(d);
  }
  // The same arithmetic as Color::Hex, so a file's "#RRGGBB" equals the code's Color::Hex(0xRRGGBB).
  Color c = Color::Hex((bytes[0] << 16) | (bytes[1] << 8) | bytes[2]);
  if (text.size() == 9) c.a = static_cast<float>(bytes[3]) / 255.0f;
  return c;
}

namespace {

bool Unit(const Json& v, float& out) {
  if (!v.is_number()) return false;
  float f = v.get<float>();
  // The negated test also refuses NaN, for which both comparisons are false.
  if (!(f >= 0.0f && f <= 1.0f)) return false;
  out = f;
  return true;
}

}  // namespace

bool ReadColor(const Json& v, Color& out, const Context& ctx) {
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (!s.empty() && s[0] == '#') {
      auto c = ParseHexColor(s);
      if (!c) return false;
      out = *c;
      return true;
    }
    // Names need a palette in the context; without one, a string must be a '#' colour.
    if (!ctx.colors) return false;
    auto it = ctx.colors->find(s);
    if (it == ctx.colors->end()) return false;
    out = it->second;
    return true;
  }
  if (v.is_array()) {
    if (v.size() != 3 && v.size() != 4) return false;
    // Alpha starts at 1 for three-number colours. Channels go to a scratch array first, so a bad
    // later one cannot leave out half written.
    float ch[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i)
      if (!Unit(v[i], ch[i])) return false;
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  if (v.is_object()) {
    Color c;
    auto base = v.find("base");
    if (base == v.end() || !ReadColor(*base, c, ctx)) return false;
    // Unlike a record, which ignores an unknown key with a warning, a colour with one is refused
    // whole.
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it.key() != "base" && it.key() != "mix" && it.key() != "t" && it.key() != "alpha") return false;
    auto mix = v.find("mix");
    if (mix != v.end()) {
      Color other;
      float t = 0.5f;
      auto tv = v.find("t");
      // An absent t means an even mix. Black mixed toward white with t 0.25 gives a grey of 0.25
      // in each channel.
      if (!ReadColor(*mix, other, ctx) || (tv != v.end() && !Unit(*tv, t))) return false;
      c = Color::Lerp(c, other, t);
    } else if (v.contains("t")) {
      // Without a mix colour, t has nothing to weigh, so the value is refused.
      return false;
    }
    // Applied last, so it overrides the alpha that came from base and mix.
    auto alpha = v.find("alpha");
    if (alpha != v.end()) {
      float a = 1.0f;
      if (!Unit(*alpha, a)) return false;
      c = c.WithAlpha(a);
    }
    out = c;
    return true;
  }
  return false;
}

namespace detail {

// Scalars are shown by value, but objects and arrays only by kind, so a large one does not fill
// the warning.
std::string Shape(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string: {
      std::string quoted(1, '"');  // built up, not with operator+ (gcc 12 warns on that at -O2)
      quoted += v.get_ref<const std::string&>();
      quoted += '"';
      return quoted;
    }
    case Json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return v.dump();
    default:
      return "something else";
  }
}

}  // namespace detail

}  // namespace game::content
