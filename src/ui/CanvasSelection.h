#pragma once
// The garage's canvas-selection panel. On in the scene as built: it subscribes
// when it wakes and then hides itself.

#include "core/HubConnection.h"
#include "ui/PopUp.h"

namespace Torvik::Menu::CanvasSelection {

class CanvasSelection : public PopUp {
public:
    void OnWake() override;
    void OnDestroyed() override;

private:
    HubConnections _hubs;
};

}  // namespace Torvik::Menu::CanvasSelection
