/*
 * Defines the single reference through which payers reach the purse.
 */
#include "base/RubyPurse.h"

namespace game {

platform::Ref<RubyPurse> RubyPurse::current;

}  // namespace game
