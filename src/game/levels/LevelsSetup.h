#pragma once
// Turns on the level to be played (a child of this object, chosen by the saved
// level index) and hands its spawn point to the car spawner. How many levels there are
// comes from the level catalogue; the spawn point is the level's child "Spawn Point".

#include "ui/PopUp.h"

#include <string_view>

namespace Torvik::Game {

class InstantiateCar;

class LevelsSetup : public PopUp {
public:
    static constexpr std::string_view SpawnPointName = "Spawn Point";

    void OnWake() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    Engine::ComponentRef<InstantiateCar> _instantiateCarScript;

private:
    static int GetCurrentLVL();
};

}  // namespace Torvik::Game
