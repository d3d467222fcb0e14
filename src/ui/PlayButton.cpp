/*
 * Shows and hides the garage's play button as menu hub events report the race-type and car
 * choices, and reports a press to analytics. The race-type events go through PopUp's show and
 * hide, the car events switch the scene object itself.
 */
#include "ui/PlayButton.h"

#include "core/AnalyticsEnums.h"
#include "core/AnalyticsEvents.h"
#include "core/MenuUIEvents.h"
#include "platform/engine/SceneObject.h"

#include <string>

namespace Torvik::Menu {

void PlayButton::Activate() { Object().SetActive(true); }
void PlayButton::Disable() { Object().SetActive(false); }

// Sends the event name, the parameter name and this button's value, in that order.
void PlayButton::SendDriveEvent() {
    using namespace Analytics;
    AnalyticsEvents::SendParametrisedEventTriggered(std::string(ToString(EventButtons::ButtonClicked)),
                                                    std::string(ToString(EventParametersButtons::ButtonName)),
                                                    PlayButtonParameterValue);
}

// Connections last until the object is destroyed, not just until it is switched off: a button
// hidden by Disable must still hear the event that calls Activate.
void PlayButton::OnStart() {
    using M = MenuUIEvents;
    _hubs.Connect(&M::AddOnCancelTypeOfRaceButtonClicked, &M::RemoveOnCancelTypeOfRaceButtonClicked,
                  Handler<>::Bind<&PopUp::EnablePopUp>(this));
    _hubs.Connect(&M::AddOnTypeOfRaceButtonClicked, &M::RemoveOnTypeOfRaceButtonClicked,
                  Handler<>::Bind<&PopUp::DisablePopUp>(this));
    _hubs.Connect(&M::AddOnChoosingCar, &M::RemoveOnChoosingCar, Handler<>::Bind<&PlayButton::Disable>(this));
    _hubs.Connect(&M::AddOnEndChoosingCar, &M::RemoveOnEndChoosingCar, Handler<>::Bind<&PlayButton::Activate>(this));
    // Special cars have their own pair of events, with the same effect as the ordinary pair above.
    _hubs.Connect(&M::AddOnEndChoosingSpecialCar, &M::RemoveOnEndChoosingSpecialCar,
                  Handler<>::Bind<&PlayButton::Activate>(this));
    _hubs.Connect(&M::AddOnChoosingSpecialCar, &M::RemoveOnChoosingSpecialCar,
                  Handler<>::Bind<&PlayButton::Disable>(this));
}

void PlayButton::OnDestroyed() { _hubs.DisconnectAll(); }

}  // namespace Torvik::Menu
