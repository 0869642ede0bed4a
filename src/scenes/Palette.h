#pragma once
// The game's colours, in one place. Vector neon on night: one colour for one meaning, and every
// kind of thing also has its own shape, so colour is never the only clue.
#include "platform/core/Math.h"

namespace game::palette {

using platform::Color;

inline constexpr Color kNight = Color::Hex(0x0B1020);        // background
inline constexpr Color kArenaFloor = Color::Hex(0x111A33);   // inside the walls
inline constexpr Color kGridDot = Color::Hex(0x1E2A4A);      // faint floor grid
inline constexpr Color kSilk = Color::Hex(0xF4F1E8);         // spider and web
inline constexpr Color kSpark = Color::Hex(0xFFFFFF);        // web tip
inline constexpr Color kWallPlain = Color::Hex(0x5B6B8C);    // plain walls
inline constexpr Color kWallReflect = Color::Hex(0x9D7BFF);  // reflecting walls (chevrons)
inline constexpr Color kWallBounce = Color::Hex(0x3DDC97);   // bouncing walls (zig-zag)
inline constexpr Color kWallPowerUp = Color::Hex(0xFFC93C);  // power-up walls
inline constexpr Color kDanger = Color::Hex(0xFF4D5E);       // deadly walls, blades, lasers
inline constexpr Color kEnemy = Color::Hex(0xFF6B3D);        // enemies (red-orange family)
inline constexpr Color kHoop = Color::Hex(0xFFC93C);         // hoops (gold rings)
inline constexpr Color kComboTarget = Color::Hex(0x3DE8FF);  // combo target (cyan diamond)
inline constexpr Color kDiamond = Color::Hex(0x3DE8FF);      // currency: diamonds
inline constexpr Color kRuby = Color::Hex(0xE0245E);         // currency: rubies
inline constexpr Color kEye = Color::Hex(0xB8F5C8);          // currency: eyes
inline constexpr Color kText = Color::Hex(0xF4F1E8);
inline constexpr Color kTextDim = Color::Hex(0x8A94B0);
inline constexpr Color kPanel = Color::Hex(0x161F3B, 0.94f);
inline constexpr Color kButton = Color::Hex(0x25315A);

}  // namespace game::palette
