#pragma once
// A menu camera that is not wanted in the garage: it switches its object off when it starts
// in a scene whose name contains "Garage".

#include "platform/engine/Component.h"

namespace Torvik::Menu {

class MenuCamera : public Engine::Component {
public:
    void OnStart() override;
};

}  // namespace Torvik::Menu
