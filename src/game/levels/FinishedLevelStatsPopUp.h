#pragma once
// The level-finished window: reports the completed level to analytics, once per window.

#include "platform/engine/Component.h"

namespace Torvik::Game {

class FinishedLevelStatsPopUp : public Engine::Component {
public:
    void OnStart() override;
};

}  // namespace Torvik::Game
