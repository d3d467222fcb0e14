#pragma once
// The garage's play button: hidden while the race-type window is open or a car
// the player does not own is selected.

#include "core/HubConnection.h"
#include "ui/PopUp.h"

namespace Torvik::Menu {

class PlayButton : public PopUp {
public:
    static constexpr const char* PlayButtonParameterValue = "Play Button";

    void Activate();
    void Disable();
    void SendDriveEvent();

    void OnStart() override;
    void OnDestroyed() override;

private:
    HubConnections _hubs;
};

}  // namespace Torvik::Menu
