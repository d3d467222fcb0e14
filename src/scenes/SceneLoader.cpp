/*
 * Turns scene requests raised through the event hubs into a stored mode, an analytics event and a
 * call to the scene transition. Levels and free driving share the City scene, so the saved mode is
 * what tells them apart. Each hub request first checks for a pending switch, and must do so before
 * it stores or reports anything.
 */
#include "scenes/SceneLoader.h"

#include "core/AnalyticsEnums.h"
#include "core/AnalyticsEvents.h"
#include "core/SceneEvents.h"
#include "platform/engine/Log.h"
#include "platform/store/SavedState.h"
#include "scenes/SceneTransition.h"

#include <limits>
#include <string>

namespace Torvik::Scenes {

using Store::SavedState;

void SceneLoader::OnStart() {
    // A stored value other than 0 counts as true, and is written back as 1 when the component is
    // destroyed.
    _firstOnline = SavedState::GetInt(FirstOnlineKey, 0) != 0;
    _hubs.Connect(&SceneEvents::AddOnLoadGarage, &SceneEvents::RemoveOnLoadGarage,
                  Handler<>::Bind<&SceneLoader::LoadGarage>(this));
    _hubs.Connect(&SceneEvents::AddOnLoadLevels, &SceneEvents::RemoveOnLoadLevels,
                  Handler<>::Bind<&SceneLoader::LoadLevels>(this));
    _hubs.Connect(&SceneEvents::AddOnLoadCity, &SceneEvents::RemoveOnLoadCity,
                  Handler<>::Bind<&SceneLoader::LoadTraffic>(this));
}

void SceneLoader::OnDestroyed() {
    SavedState::SetInt(FirstOnlineKey, _firstOnline ? 1 : 0);
    // The handlers are bound to this object, so a connection left behind would let a later request
    // call into a destroyed component.
    _hubs.DisconnectAll();
}

void SceneLoader::SendSceneChanged(SceneEnum target) {
    Analytics::AnalyticsEvents::SendParametrisedEventTriggered(
        std::string(Analytics::ToString(Analytics::EventButtons::SceneChanged)),
        std::string(Analytics::ToString(Analytics::EventParametersButtons::SceneName)), std::string(ToString(target)));
}

void SceneLoader::RaiseGarageVisits() {
    // The counter only grows: at the largest int it stays there rather than wrap to a negative count.
    const int visits = SavedState::GetInt(FirstLaunchPref, 0);
    if (visits < std::numeric_limits<int>::max()) SavedState::SetInt(FirstLaunchPref, visits + 1);
}

bool SceneLoader::AlreadyHeadingFor(SceneEnum scene, std::optional<SceneEnum> mode) {
    if (!SceneTransition::IsSwitchPendingTo(scene)) return false;
    // The driving scene serves several modes; a request for another mode is a new request.
    if (mode && SavedState::GetString(ModePrefName, "") != ToString(*mode)) return false;
    Engine::Log::Info("A switch to \"{}\" is already under way; the repeated request is ignored.", ToString(scene));
    return true;
}

void SceneLoader::LoadLevels() {
    // While a free-mode switch is pending the stored mode is "City", not "Levels", so this request
    // passes and its load replaces the pending one.
    if (AlreadyHeadingFor(SceneEnum::City, SceneEnum::Levels)) return;
    // Stored only after the check; stored earlier, the new mode would be compared with itself and
    // a change of mode would look like a repeat.
    SavedState::SetString(ModePrefName, ToString(SceneEnum::Levels));
    SendSceneChanged(SceneEnum::Levels);
    SceneTransition::SwitchScene(SceneEnum::City);
}

void SceneLoader::LoadTraffic() {
    if (AlreadyHeadingFor(SceneEnum::City, SceneEnum::City)) return;
    SavedState::SetString(ModePrefName, ToString(SceneEnum::City));
    SendSceneChanged(SceneEnum::City);
    SceneTransition::SwitchScene(SceneEnum::City);
}

void SceneLoader::LoadOnline() {
    // Checked here as well as in LoadTraffic, or a repeated click would still send the Online
    // event. The mode compared is City because that is what LoadTraffic stores for an online
    // request.
    if (AlreadyHeadingFor(SceneEnum::City, SceneEnum::City)) return;
    SendSceneChanged(SceneEnum::Online);
    LoadTraffic();
}

void SceneLoader::LoadGarage() {
    if (AlreadyHeadingFor(SceneEnum::Garage)) return;
    SceneTransition::SwitchScene(SceneEnum::Garage);
    SendSceneChanged(SceneEnum::Garage);
    RaiseGarageVisits();
}

Engine::Routine SceneLoader::LoadGarageAfterTime(int time) {
    // Nothing is reported, counted or switched until the wait ends, so a routine stopped early
    // leaves no trace.
    co_await Engine::WaitGameSeconds{static_cast<double>(time)};
    SendSceneChanged(SceneEnum::Garage);
    RaiseGarageVisits();
    SceneTransition::SwitchScene(SceneEnum::Garage);
}

}  // namespace Torvik::Scenes
