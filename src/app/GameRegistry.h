#pragma once
// Everything the game adds to the engine: component types that content files
// name, their designer-callable methods, and the scenes.

namespace Torvik::App {

/// Registers every game and platform component type and the game's scenes with the current engine.
void RegisterGame();

}  // namespace Torvik::App
