/*
 * Registers the free-look camera as a component type under its content name.
 */
#include "platform/rig/Rig.h"

#include "platform/engine/Template.h"
#include "platform/rig/FreeLookCamera.h"

namespace Torvik::Rig {

void RegisterTypes() { Engine::ComponentTypes::Register<FreeLookCamera>("FreeLookCamera"); }

}  // namespace Torvik::Rig
