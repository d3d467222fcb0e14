#pragma once
// Serves the scene requests of the current scene: records the chosen mode,
// reports the change to analytics, counts garage visits and switches scenes.
// A request for the switch already pending (a second click during the closing
// fade) is ignored whole: no event, no visit, no new load.

#include "core/HubConnection.h"
#include "core/SavedKeys.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "scenes/SceneEnum.h"

#include <optional>

namespace Torvik::Scenes {

class SceneLoader : public Engine::Component {
public:
    static constexpr std::string_view ModePrefName = SavedKeys::CurrentSceneKey;
    static constexpr std::string_view FirstLaunchPref = SavedKeys::IsFirstLaunchKey;
    static constexpr std::string_view FirstOnlineKey = SavedKeys::FirstOnlineKey;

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
    /// True, with a line in the log, when a switch to `scene` (in the stored `mode`, if given) is already pending.
    static bool AlreadyHeadingFor(SceneEnum scene, std::optional<SceneEnum> mode = std::nullopt);
    static void RaiseGarageVisits();

    bool _firstOnline = false;
    HubConnections _hubs;
};

}  // namespace Torvik::Scenes
