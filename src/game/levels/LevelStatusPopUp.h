#pragma once
// Marks a level-status window; no behaviour of its own.

#include "platform/engine/Component.h"

namespace Torvik::Game {

class LevelStatusPopUp : public Engine::Component {};

}  // namespace Torvik::Game
