#pragma once
// Designer-written format templates with numbered placeholders, formatted the same on every
// machine (no locale): "{0} players online" with 1234 gives "1234 players online".
//   {0}      the argument in plain decimal
//   {0:N0}   with ',' between thousands ("1,234"); {0:N} the same
//   {{ }}    a literal brace
// A placeholder that names no argument, or a format that is not one of these, stays as written:
// a slip in a content text shows on screen instead of stopping the game.

#include <string>
#include <string_view>

namespace Torvik::Engine {

std::string FormatComposite(std::string_view pattern, long long argument0);

}  // namespace Torvik::Engine
