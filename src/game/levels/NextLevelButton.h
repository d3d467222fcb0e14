#pragma once
// The level-finished window's next-level button: moves the saved level index on by one.

#include "platform/engine/Component.h"

namespace Torvik::Game {

class NextLevelButton : public Engine::Component {
public:
    void IncreaseLevelIndex();
};

}  // namespace Torvik::Game
