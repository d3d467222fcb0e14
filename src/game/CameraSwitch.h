#pragma once
// The on-screen camera button: cycles through camera objects; entry 0 is always the "Main Camera".
// In a scene with the kit's camera manager the button steps the manager instead, so the
// button and the C key share one list, one order and one way of switching (the manager
// turns camera components off, not their objects: the chase camera's listener stays on).

#include "core/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

#include <vector>

namespace Torvik::Vehicle {
class CameraManager;
}

namespace Torvik::Game {

class CameraSwitch : public Engine::Component {
public:
    void NextCamera();

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::vector<Engine::ObjectRef> cameras;
    Engine::ObjectRef mainCamera;
    int currentCamera = 0;
    /// The scene's camera manager, found at start; null in a scene without one.
    Engine::ComponentRef<Vehicle::CameraManager> manager;

    // Declared for the scenes to bind; nothing in the game raises or listens to them.
    static void AddOnStarChanged(Handler<int> handler);
    static void RemoveOnStarChanged(Handler<int> handler);
    static void AddOnHideMainCamera(Handler<> handler);
    static void RemoveOnHideMainCamera(Handler<> handler);
    static void SendHideMainCamera();

private:
    static Event<int> s_onStarChanged;
    static Event<> s_onHideMainCamera;
};

}  // namespace Torvik::Game
