/*
 * Runs a pop-up that shows career progress and passes the levels choice on to the menu hub. Hub
 * events open and close it from wake until destruction, and the progress travels through the saved
 * state: one method counts completed levels and stores the result, another reads it back for the
 * label.
 */
#include "game/levels/TypeOfRaceWindow.h"

#include "core/AnalyticsEnums.h"
#include "core/AnalyticsEvents.h"
#include "core/MenuUIEvents.h"
#include "core/SavedKeys.h"
#include "platform/engine/Template.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/store/SavedState.h"
#include "platform/ui/TextLabel.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Torvik::Game {

int TypeOfRaceWindow::GetLevelsProgress() {
    // The stored value is one more than the completed count, so a missing key reads as 1 and gives
    // progress 0.
    int progress = Store::SavedState::GetInt(SavedKeys::LevelsInProgressKey, 1) - 1;
    if (auto* label = _levelsProgress.Get()) {
        // ParkingTemplate "{0}/{1}" with the progress and MaxLevels.
        label->Text = std::to_string(progress) + "/" + std::to_string(MaxLevels);
    }
    return progress;
}

// Counts Completed keys from index 0 and stops at the first gap. With keys 0, 1 and 3 present, i
// ends at 2 and 3 is stored, which GetLevelsProgress reads back as 2.
void TypeOfRaceWindow::SetCareerProgress() {
    int i = 0;
    while (Store::SavedState::HasKey(SavedKeys::Indexed(SavedKeys::CompletedPrefix, i))) ++i;
    Store::SavedState::SetInt(SavedKeys::LevelsInProgressKey, i + 1);
}

void TypeOfRaceWindow::ShowLevelsWindow() {
    using namespace Analytics;
    AnalyticsEvents::SendParametrisedEventTriggered(std::string(ToString(EventButtons::ButtonClicked)),
                                                    std::string(ToString(EventParametersButtons::ButtonName)),
                                                    std::string(LevelsChoiceParameterValue));
    Menu::MenuUIEvents::SendLevelsWindowButtonClicked();
    // This window closes through the same hub event it subscribed to in OnWake, so other listeners
    // to the cancel event hear of it too.
    Menu::MenuUIEvents::SendCancelTypeOfRaceButtonClicked();
}

void TypeOfRaceWindow::OnWake() {
    using M = Menu::MenuUIEvents;
    _hubs.Connect(&M::AddOnTypeOfRaceButtonClicked, &M::RemoveOnTypeOfRaceButtonClicked, Handler<>::Bind<&PopUp::EnablePopUp>(this));
    _hubs.Connect(&M::AddOnCancelTypeOfRaceButtonClicked, &M::RemoveOnCancelTypeOfRaceButtonClicked,
                  Handler<>::Bind<&PopUp::DisablePopUp>(this));
}

void TypeOfRaceWindow::OnEnabled() {
    // The label shows the previous count; the count then refreshes the stored value.
    GetLevelsProgress();
    SetCareerProgress();
}

void TypeOfRaceWindow::OnStart() {
    GetLevelsProgress();
    SetCareerProgress();
    // Hiding comes last, once the label and the stored count have been refreshed.
    DisablePopUp();
}

void TypeOfRaceWindow::OnDisabled() {
    // Going away with its scene closes nothing: the menu it would tell is going too.
    if (Object().IsDestroyPending() || !Object().GetScene().IsLive()) return;
    Menu::MenuUIEvents::SendCancelTypeOfRaceButtonClicked();
}

void TypeOfRaceWindow::OnDestroyed() { _hubs.DisconnectAll(); }

void TypeOfRaceWindow::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_levelsProgress")) ctx.ResolveComponent(f["_levelsProgress"], _levelsProgress);
}

}  // namespace Torvik::Game
