#include "platform/render/RenderTypes.h"

#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShape.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Skybox.h"

namespace Torvik::Render {

void RegisterTypes() {
    using Engine::ComponentTypes;
    ComponentTypes::Register<Camera>("Camera");
    ComponentTypes::Register<MeshShape>("MeshShape");
    ComponentTypes::Register<MeshRenderer>("MeshRenderer");
    ComponentTypes::Register<Light>("Light");
    ComponentTypes::Register<RenderSettings>("RenderSettings");
    ComponentTypes::Register<Skybox>("Skybox");
}

}  // namespace Torvik::Render
