#include "game/levels/LevelsWindow.h"

#include "core/AnalyticsEnums.h"
#include "core/AnalyticsEvents.h"
#include "core/MenuUIEvents.h"

#include <string>

namespace Torvik::Game {

void LevelsWindow::SendFirstLevelEvent() {
    using namespace Analytics;
    AnalyticsEvents::SendParametrisedEventTriggered(std::string(ToString(EventButtons::ButtonClicked)),
                                                    std::string(LevelParameterName),
                                                    std::string(FirstLevelParameterValue));
}

void LevelsWindow::OnStart() {
    Menu::MenuUIEvents::AddOnLevelsWindowButtonClicked(Handler<>::Bind<&PopUp::EnablePopUp>(this));
    Menu::MenuUIEvents::AddOnCancelLevelsWindowButtonClicked(Handler<>::Bind<&PopUp::DisablePopUp>(this));
    DisablePopUp();
}

void LevelsWindow::OnDestroyed() {
    Menu::MenuUIEvents::RemoveOnLevelsWindowButtonClicked(Handler<>::Bind<&PopUp::EnablePopUp>(this));
    Menu::MenuUIEvents::RemoveOnCancelLevelsWindowButtonClicked(Handler<>::Bind<&PopUp::DisablePopUp>(this));
}

}  // namespace Torvik::Game
