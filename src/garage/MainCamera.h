#pragma once
// The main camera's object, switched off on the menu hub's OnHideMainCamera (heard from its
// wake until it is destroyed).

#include "platform/engine/Component.h"

namespace Torvik::Menu {

class MainCamera : public Engine::Component {
public:
    void Enable();

    void OnWake() override;
    void OnDestroyed() override;
};

}  // namespace Torvik::Menu
