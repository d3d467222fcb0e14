#pragma once
// Makes the renderer's components nameable in content files: Camera, MeshShape,
// MeshRenderer, Light, RenderSettings and Skybox (fields in each one's header).

namespace Torvik::Render {

void RegisterTypes();

}  // namespace Torvik::Render
