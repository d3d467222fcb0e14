#pragma once
// The garage's levels window, with a LevelGUI button per level. Opened and closed through the
// menu hub. It must be on in the scene as built: it subscribes when it starts, then hides itself.

#include "core/HubConnection.h"
#include "ui/PopUp.h"

#include <string_view>

namespace Torvik::Game {

class LevelsWindow : public PopUp {
public:
    static constexpr std::string_view LevelParameterName = "Level";
    static constexpr std::string_view FirstLevelParameterValue = "1";

    /// Reports that the first level was chosen.
    void SendFirstLevelEvent();

    void OnStart() override;
    void OnDestroyed() override;

private:
    HubConnections _hubs;
};

}  // namespace Torvik::Game
