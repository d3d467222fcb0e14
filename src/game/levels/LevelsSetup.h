#pragma once
// Turns on the level to be played (a child of this object, chosen by the saved
// level index) and hands its spawn point to the car spawner.

#include "ui/PopUp.h"

namespace Torvik::Game {

class InstantiateCar;

class LevelsSetup : public PopUp {
public:
    static constexpr int MaxLevels = 10;

    void OnWake() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    InstantiateCar* _instantiateCarScript = nullptr;

private:
    static int GetCurrentLVL();
};

}  // namespace Torvik::Game
