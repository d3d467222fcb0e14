#pragma once
// The scene flow's component types and the game's scenes.

namespace Torvik::Scenes {

/// Component types and designer-callable methods of the scene flow.
void RegisterSceneFlowTypes();
/// "Boot", "Garage" and "City", each built from its content file under content/scenes/.
void RegisterGameScenes();

}  // namespace Torvik::Scenes
