#pragma once
// The on-screen camera button: cycles through camera objects; entry 0 is always the "Main Camera".

#include "core/Event.h"
#include "platform/engine/Component.h"

#include <vector>

namespace Torvik::Game {

class CameraSwitch : public Engine::Component {
public:
    void NextCamera();

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::vector<Engine::SceneObject*> cameras;
    Engine::SceneObject* mainCamera = nullptr;
    int currentCamera = 0;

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
