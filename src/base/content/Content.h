#pragma once
// The game's data files: JSON under assets/, built into the binary (see cmake/EmbedAssets.cmake),
// read into plain structs through field tables, the same way as the save records.
//
// A record declares its keys once, in a free function beside it (found by argument lookup):
//
//   struct Wall { WallKind kind = WallKind::Plain; std::vector<Vec2> points; float rotation = 0; };
//   template <class V> void Fields(Wall& w, V& v) {
//     v("kind", w.kind); v("points", w.points); v("rotation", w.rotation);
//   }
//
// Reading starts from the struct's defaults. A key of the wrong type, a colour that does not parse,
// an enum name that is not listed, and a key the record does not declare each log one warning
// naming `file:key` (nested keys as `file:walls[2].kind`) and keep the default. A file that is
// missing or not JSON logs a warning and leaves the whole struct at its defaults: a run never stops
// over a data file.
//
// Field types: bool, int, float, std::string, platform::Color, platform::Vec2, enums with a name
// table (below), records with Fields, and std::vector / std::array / std::optional / std::map
// (string keys) of any of these.
#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"

namespace game::content {

// Numbers are parsed straight to float, so "2.2" in a file gives exactly the float 2.2f.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

/// The text of a shipped data file by its path under assets/ ("survival/enemies.json").
std::optional<std::string_view> FileText(std::string_view path);
/// Every shipped data file's path, sorted.
std::vector<std::string> FilePaths();

/// Names of colours that a file may use in place of a colour value (the game's palette).
using ColorNames = std::map<std::string, platform::Color, std::less<>>;

/// What a file's values may refer to.
struct Context {
  const ColorNames* colors = nullptr;
};

/// An enum's names: declare `std::span<const EnumName<E>> Names(E)` beside the enum.
template <class E>
struct EnumName {
  const char* name;
  E value;
};

class Reader;

template <class T>
concept Record = requires(T& t, Reader& r) {
  Fields(t, r);
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { Names(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

/// Colours: "#RRGGBB" or "#RRGGBBAA"; [r, g, b] or [r, g, b, a] from 0 to 1; a name from the
/// context's colours; or {"base": colour, "mix": colour, "t": 0..1, "alpha": 0..1} (the base mixed
/// toward `mix` by `t`, then given `alpha`; every key but "base" optional).
bool ReadColor(const Json& v, platform::Color& out, const Context& ctx);
/// "#RRGGBB" / "#RRGGBBAA" alone.
std::optional<platform::Color> ParseHexColor(std::string_view text);

/// Logs "Content: WHERE MESSAGE".
void Warn(const std::string& where, const std::string& message);

/// `where` of a key inside a value: "file.json:" + "speed" -> "file.json:speed", else "a.b".
std::string Child(const std::string& where, std::string_view key);
std::string Element(const std::string& where, size_t index);

/// A JSON whole number that fits 32 bits, for any nlohmann json type (the save records use it
/// too); false for anything else, floats included.
template <class J>
bool WholeInt32(const J& v, int& out) {
  if (v.is_number_unsigned()) {
    const auto u = v.template get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT32_MAX)) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (v.is_number_integer()) {
    const auto i = v.template get<std::int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) return false;
    out = static_cast<int>(i);
    return true;
  }
  return false;
}

namespace detail {
std::string Shape(const Json& v);
}  // namespace detail

/// Reads one value of any field type; false (and `out` unchanged) when the value is not of the
/// type. Records, lists and maps report their own entries' faults and return true when the shape
/// is right.
template <class T>
bool ReadValue(const Json& v, T& out, const std::string& where, const Context& ctx);

/// Fills a record's declared keys from one JSON object and warns about the keys it does not know.
class Reader {
 public:
  Reader(const Json& obj, std::string where, const Context& ctx) : obj_(obj), where_(std::move(where)), ctx_(ctx) {}

  template <class T>
  void operator()(const char* key, T& field) {
    seen_.push_back(key);
    auto it = obj_.find(key);
    if (it == obj_.end()) return;
    if (!ReadValue(*it, field, Child(where_, key), ctx_))
      Warn(Child(where_, key), "is not " + Expected<T>() + " (it is " + detail::Shape(*it) + "); keeping the default");
  }

  /// Warns once for each key of the object that no field claimed.
  void WarnUnknown() const {
    for (auto it = obj_.begin(); it != obj_.end(); ++it) {
      bool known = false;
      for (const char* k : seen_) known = known || it.key() == k;
      if (!known) Warn(Child(where_, it.key()), "is not a known key; ignored");
    }
  }

  template <class T>
  static std::string Expected() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>)
      return "true or false";
    else if constexpr (std::is_same_v<U, int>)
      return "a whole number";
    else if constexpr (std::is_same_v<U, float>)
      return "a number";
    else if constexpr (std::is_same_v<U, std::string>)
      return "a string";
    else if constexpr (std::is_same_v<U, platform::Color>)
      return "a colour";
    else if constexpr (std::is_same_v<U, platform::Vec2>)
      return "a point [x, y]";
    else if constexpr (NamedEnum<U>)
      return "one of " + EnumChoices<U>();
    else if constexpr (Record<U>)
      return "an object";
    else
      return "the expected shape";
  }

  template <NamedEnum E>
  static std::string EnumChoices() {
    std::string s;
    for (const auto& n : Names(E{})) s += (s.empty() ? "\"" : ", \"") + std::string(n.name) + "\"";
    return s;
  }

 private:
  const Json& obj_;
  std::string where_;
  const Context& ctx_;
  std::vector<const char*> seen_;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class T, class C, class A>
struct IsMap<std::map<std::string, T, C, A>> : std::true_type {};

// One entry of a list or map: a wrong entry keeps its default and is reported on its own.
template <class T>
void ReadEntry(const Json& v, T& out, const std::string& where, const Context& ctx) {
  if (!ReadValue(v, out, where, ctx))
    Warn(where, "is not " + Reader::Expected<T>() + " (it is " + Shape(v) + "); using a default entry");
}

}  // namespace detail

template <class T>
bool ReadValue(const Json& v, T& out, const std::string& where, const Context& ctx) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    if (!v.is_boolean()) return false;
    out = v.template get<bool>();
    return true;
  } else if constexpr (std::is_same_v<U, int>) {
    return WholeInt32(v, out);  // 2.0 in a data file is a slip for 2: say so
  } else if constexpr (std::is_same_v<U, float>) {
    if (!v.is_number()) return false;
    out = v.template get<float>();
    return true;
  } else if constexpr (std::is_same_v<U, std::string>) {
    if (!v.is_string()) return false;
    out = v.template get<std::string>();
    return true;
  } else if constexpr (std::is_same_v<U, platform::Color>) {
    return ReadColor(v, out, ctx);
  } else if constexpr (std::is_same_v<U, platform::Vec2>) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].template get<float>(), v[1].template get<float>()};
    return true;
  } else if constexpr (NamedEnum<U>) {
    if (!v.is_string()) return false;
    const auto& name = v.template get_ref<const std::string&>();
    for (const auto& n : Names(U{}))
      if (name == n.name) {
        out = n.value;
        return true;
      }
    return false;
  } else if constexpr (Record<U>) {
    if (!v.is_object()) return false;
    U fresh{};
    Reader r(v, where, ctx);
    Fields(fresh, r);
    r.WarnUnknown();
    out = std::move(fresh);
    return true;
  } else if constexpr (detail::IsVector<U>::value) {
    if (!v.is_array()) return false;
    U list(v.size());
    for (size_t i = 0; i < v.size(); ++i) detail::ReadEntry(v[i], list[i], Element(where, i), ctx);
    out = std::move(list);
    return true;
  } else if constexpr (detail::IsArray<U>::value) {
    if (!v.is_array() || v.size() != std::tuple_size_v<U>) return false;
    U list{};
    for (size_t i = 0; i < list.size(); ++i) detail::ReadEntry(v[i], list[i], Element(where, i), ctx);
    out = list;
    return true;
  } else if constexpr (detail::IsOptional<U>::value) {
    typename U::value_type value{};
    if (!ReadValue(v, value, where, ctx)) return false;
    out = std::move(value);
    return true;
  } else if constexpr (detail::IsMap<U>::value) {
    if (!v.is_object()) return false;
    U map;
    for (auto it = v.begin(); it != v.end(); ++it)
      detail::ReadEntry(it.value(), map[it.key()], Child(where, it.key()), ctx);
    out = std::move(map);
    return true;
  } else {
    static_assert(!sizeof(U), "a data file field of a type the reader does not know");
  }
}

/// Reads a whole file's text over `out`'s defaults (`out` is reset first). False when the text is
/// not JSON or not an object (then `out` stays default); the entries' faults only warn.
template <Record T>
bool Parse(std::string_view text, std::string_view file, T& out, const Context& ctx = {}) {
  out = T{};
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  const std::string where = std::string(file) + ":";
  if (j.is_discarded()) {
    Warn(where, "is not valid JSON; using the defaults");
    return false;
  }
  if (!j.is_object()) {
    Warn(where, "is not an object; using the defaults");
    return false;
  }
  return ReadValue(j, out, where, ctx);
}

/// A shipped data file read into a T; a missing file warns and gives the defaults.
template <Record T>
T Load(std::string_view path, const Context& ctx = {}) {
  T out{};
  if (auto text = FileText(path))
    Parse(*text, path, out, ctx);
  else
    Warn(std::string(path) + ":", "is not a shipped data file; using the defaults");
  return out;
}

}  // namespace game::content
