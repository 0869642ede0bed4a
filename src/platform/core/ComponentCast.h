#pragma once
// The cast behind every component look-up (GetComponent, FindObjectsOfType, the UI walk): the
// same answer as dynamic_cast, without its cost where look-ups spend it. A failed dynamic_cast
// walks the object's class tree comparing type names, and look-ups fail on almost every
// component they pass; the answer for a given (dynamic type, asked type) never changes, so each
// asked type remembers the dynamic types that cannot be cast to it.
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace platform {

/// dynamic_cast<T*>(object) (nullptr for nullptr): a dynamic type already known not to cast to T
/// answers nullptr at once, an object whose dynamic type is exactly T is converted statically,
/// anything else goes through dynamic_cast. The memory is per thread and per T.
template <class T, class From>
T* ComponentCast(From* object) {
  static_assert(std::is_polymorphic_v<From>);
  if (!object) return nullptr;
  thread_local std::unordered_map<const std::type_info*, bool> castable;
  const std::type_info* dynamicType = &typeid(*object);
  if constexpr (std::is_base_of_v<From, T> && requires { static_cast<T*>(object); }) {
    if (dynamicType == &typeid(T)) return static_cast<T*>(object);
  }
  auto known = castable.find(dynamicType);
  if (known != castable.end() && !known->second) return nullptr;
  T* cast = dynamic_cast<T*>(object);
  if (known == castable.end()) castable.emplace(dynamicType, cast != nullptr);
  return cast;
}

}  // namespace platform
