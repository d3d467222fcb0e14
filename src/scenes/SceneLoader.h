#pragma once
// Serves the scene requests of the current scene: records the chosen mode,
// reports the change to analytics, counts garage visits and switches scenes.

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "scenes/SceneEnum.h"

namespace Torvik::Scenes {

class SceneLoader : public Engine::Component {
public:
    static constexpr const char* ModePrefName = "CurrentScene";
    static constexpr const char* FirstLaunchPref = "IsFirstLaunch";
    static constexpr const char* FirstOnlineKey = "FirstOnline";

    void LoadLevels();
    /// The free mode.
    void LoadTraffic();
    void LoadOnline();
    void LoadGarage();
    /// Waits `time` seconds of game time, then heads for the garage.
    Engine::Routine LoadGarageAfterTime(int time);

    void OnStart() override;
    void OnDestroyed() override;

private:
    static void SendSceneChanged(SceneEnum target);
    static void RaiseGarageVisits();

    bool _firstOnline = false;
};

}  // namespace Torvik::Scenes
