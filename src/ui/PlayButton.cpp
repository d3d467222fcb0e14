#include "ui/PlayButton.h"

#include "core/AnalyticsEnums.h"
#include "core/AnalyticsEvents.h"
#include "core/MenuUIEvents.h"
#include "platform/engine/SceneObject.h"

#include <string>

namespace Torvik::Menu {

void PlayButton::Activate() { Object().SetActive(true); }
void PlayButton::Disable() { Object().SetActive(false); }

void PlayButton::SendDriveEvent() {
    using namespace Analytics;
    AnalyticsEvents::SendParametrisedEventTriggered(std::string(ToString(EventButtons::ButtonClicked)),
                                                    std::string(ToString(EventParametersButtons::ButtonName)),
                                                    PlayButtonParameterValue);
}

void PlayButton::OnStart() {
    MenuUIEvents::AddOnCancelTypeOfRaceButtonClicked(Handler<>::Bind<&PopUp::EnablePopUp>(this));
    MenuUIEvents::AddOnTypeOfRaceButtonClicked(Handler<>::Bind<&PopUp::DisablePopUp>(this));
    MenuUIEvents::AddOnChoosingCar(Handler<>::Bind<&PlayButton::Disable>(this));
    MenuUIEvents::AddOnEndChoosingCar(Handler<>::Bind<&PlayButton::Activate>(this));
    MenuUIEvents::AddOnEndChoosingSpecialCar(Handler<>::Bind<&PlayButton::Activate>(this));
    MenuUIEvents::AddOnChoosingSpecialCar(Handler<>::Bind<&PlayButton::Disable>(this));
}

void PlayButton::OnDestroyed() {
    MenuUIEvents::RemoveOnCancelTypeOfRaceButtonClicked(Handler<>::Bind<&PopUp::EnablePopUp>(this));
    MenuUIEvents::RemoveOnTypeOfRaceButtonClicked(Handler<>::Bind<&PopUp::DisablePopUp>(this));
    MenuUIEvents::RemoveOnChoosingCar(Handler<>::Bind<&PlayButton::Disable>(this));
    MenuUIEvents::RemoveOnEndChoosingCar(Handler<>::Bind<&PlayButton::Activate>(this));
    MenuUIEvents::RemoveOnEndChoosingSpecialCar(Handler<>::Bind<&PlayButton::Activate>(this));
    MenuUIEvents::RemoveOnChoosingSpecialCar(Handler<>::Bind<&PlayButton::Disable>(this));
}

}  // namespace Torvik::Menu
