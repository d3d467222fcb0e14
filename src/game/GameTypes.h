#pragma once
// The driving, level and menu components that content files name.

namespace Torvik::Game {

void RegisterGameTypes();

}  // namespace Torvik::Game
