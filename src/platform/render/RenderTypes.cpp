/*
 * Binds the renderer's component classes to the type names that content files use, through the
 * engine's shared ComponentTypes table. Each class is tied to a string, so a C++ rename leaves
 * content working as long as the string stays the same. Nothing is registered until RegisterTypes
 * runs, so call it before loading content that names these types.
 */
#include "platform/render/RenderTypes.h"

#include "platform/engine/Template.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorGrading.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/MeshShape.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Skybox.h"
#include "platform/render/SunShafts.h"

namespace Torvik::Render {

void RegisterTypes() {
    using Engine::ComponentTypes;
    ComponentTypes::Register<Camera>("Camera");
    ComponentTypes::Register<MeshShape>("MeshShape");
    ComponentTypes::Register<MeshRenderer>("MeshRenderer");
    ComponentTypes::Register<ParticleSystem>("ParticleSystem");
    // Methods are bound by the type's registered name plus their own, so the first string has to
    // match the one given to Register above.
    ComponentTypes::Method<&ParticleSystem::Play>("ParticleSystem", "Play");
    ComponentTypes::Method<&ParticleSystem::Stop>("ParticleSystem", "Stop");
    ComponentTypes::Register<TrailRenderer>("TrailRenderer");
    ComponentTypes::Register<Light>("Light");
    ComponentTypes::Register<RenderSettings>("RenderSettings");
    ComponentTypes::Register<Skybox>("Skybox");
    ComponentTypes::Register<SunShafts>("SunShafts");
    ComponentTypes::Register<Bloom>("Bloom");
    ComponentTypes::Register<BlobShadow>("BlobShadow");
    ComponentTypes::Register<StaticBatch>("StaticBatch");
    ComponentTypes::Register<ColorGrading>("ColorGrading");
}

}  // namespace Torvik::Render
