#include "scenes/SceneLoader.h"

#include "core/AnalyticsEnums.h"
#include "core/AnalyticsEvents.h"
#include "core/SceneEvents.h"
#include "platform/store/SavedState.h"
#include "scenes/SceneTransition.h"

#include <string>

namespace Torvik::Scenes {

using Store::SavedState;

void SceneLoader::OnStart() {
    _firstOnline = SavedState::GetInt(FirstOnlineKey, 0) != 0;
    SceneEvents::AddOnLoadGarage(Handler<>::Bind<&SceneLoader::LoadGarage>(this));
    SceneEvents::AddOnLoadLevels(Handler<>::Bind<&SceneLoader::LoadLevels>(this));
    SceneEvents::AddOnLoadCity(Handler<>::Bind<&SceneLoader::LoadTraffic>(this));
}

void SceneLoader::OnDestroyed() {
    SavedState::SetInt(FirstOnlineKey, _firstOnline ? 1 : 0);
    SceneEvents::RemoveOnLoadGarage(Handler<>::Bind<&SceneLoader::LoadGarage>(this));
    SceneEvents::RemoveOnLoadLevels(Handler<>::Bind<&SceneLoader::LoadLevels>(this));
    SceneEvents::RemoveOnLoadCity(Handler<>::Bind<&SceneLoader::LoadTraffic>(this));
}

void SceneLoader::SendSceneChanged(SceneEnum target) {
    Analytics::AnalyticsEvents::SendParametrisedEventTriggered(
        std::string(Analytics::ToString(Analytics::EventButtons::SceneChanged)),
        std::string(Analytics::ToString(Analytics::EventParametersButtons::SceneName)), std::string(ToString(target)));
}

void SceneLoader::RaiseGarageVisits() {
    SavedState::SetInt(FirstLaunchPref, SavedState::GetInt(FirstLaunchPref, 0) + 1);
}

void SceneLoader::LoadLevels() {
    SavedState::SetString(ModePrefName, ToString(SceneEnum::Levels));
    SendSceneChanged(SceneEnum::Levels);
    SceneTransition::SwitchScene(SceneEnum::City);
}

void SceneLoader::LoadTraffic() {
    SavedState::SetString(ModePrefName, ToString(SceneEnum::City));
    SendSceneChanged(SceneEnum::City);
    SceneTransition::SwitchScene(SceneEnum::City);
}

void SceneLoader::LoadOnline() {
    SendSceneChanged(SceneEnum::Online);
    LoadTraffic();
}

void SceneLoader::LoadGarage() {
    SceneTransition::SwitchScene(SceneEnum::Garage);
    SendSceneChanged(SceneEnum::Garage);
    RaiseGarageVisits();
}

Engine::Routine SceneLoader::LoadGarageAfterTime(int time) {
    co_await Engine::WaitGameSeconds{static_cast<double>(time)};
    SendSceneChanged(SceneEnum::Garage);
    RaiseGarageVisits();
    SceneTransition::SwitchScene(SceneEnum::Garage);
}

}  // namespace Torvik::Scenes
