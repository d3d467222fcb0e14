#include "platform/engine/Animator.h"
#include "platform/engine/Template.h"

namespace Torvik::Engine::detail {

// The engine's own components that content files may name. Called by every
// engine's constructor: static initialisers in a static library may never run.
void RegisterBuiltInTypes() {
    ComponentTypes::Register<Animator>("Animator");
}

}  // namespace Torvik::Engine::detail
