#pragma once
// What the driving and garage scenes decide when they are built, beyond their files.

namespace Torvik::Engine {
class Scene;
}

namespace Torvik::Game {

/// The control scheme: the keyboard on the desktop; with a touch screen (or --touch) the
/// input system switches itself to the on-screen controls, which are shown.
void PrepareCityScene(Engine::Scene& scene);
/// The cars on show keep quiet: no engine sound in the garage.
void PrepareGarageScene(Engine::Scene& scene);

}  // namespace Torvik::Game
