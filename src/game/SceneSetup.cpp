/*
 * Fits a built scene to its purpose. In the city one touch-screen test sets both the input type
 * and the HUD, so the on-screen controls and the keys hint get opposite states; in the garage
 * vehicle audio is disabled. City objects that are not found are skipped.
 */
#include "game/SceneSetup.h"

#include "game/CustomInputSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/vehicle/VehicleAudio.h"

namespace Torvik::Game {

void PrepareCityScene(Engine::Scene& scene) {
    const bool touch = Engine::Application::HasTouchScreen();
    if (auto* input = scene.FindFirst<CustomInputSystem>(true)) {
        input->autoSwitch = touch;
        input->_controllType = touch ? CustomMobileInputType::MobileSteer : CustomMobileInputType::Keyboard;
    }
    if (auto* mobile = scene.FindPath("Driving HUD/Mobile Controls")) mobile->SetActive(touch);
    if (auto* hint = scene.FindPath("Driving HUD/Keys Hint")) hint->SetActive(!touch);
}

void PrepareGarageScene(Engine::Scene& scene) {
    for (auto* audio : scene.FindAll<Vehicle::VehicleAudio>(true)) audio->SetEnabled(false);
}

}  // namespace Torvik::Game
