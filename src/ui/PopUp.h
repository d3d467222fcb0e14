#pragma once
// Base of every panel that is shown and hidden by switching its scene object on and off.

#include "platform/engine/Component.h"

namespace Torvik {

class PopUp : public Engine::Component {
public:
    /// Shows the panel (idempotent).
    void EnablePopUp();
    /// Hides the panel (idempotent).
    void DisablePopUp();
};

}  // namespace Torvik
