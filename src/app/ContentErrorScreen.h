#pragma once
// What the player sees when the content cannot be loaded: the faults, instead of a
// blank window that waits for nothing.

#include "platform/engine/ContentError.h"

#include <optional>
#include <vector>

namespace Torvik::Engine {
class Engine;
}

namespace Torvik::App {

/// Shows the faults in the window until it is closed, Escape is pressed or `seconds` of real
/// time have passed. Call it only with a window (not headless).
void ShowContentErrors(Engine::Engine& engine, const std::vector<Engine::ContentError>& errors,
                       std::optional<double> seconds);

}  // namespace Torvik::App
