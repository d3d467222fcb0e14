/*
 * Ties the window's visibility to the menu hub: one event enables the pop-up, the other disables
 * it, from the window's start until it is destroyed. It can also report the choice of the first
 * level to analytics.
 */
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
    using M = Menu::MenuUIEvents;
    // The add and remove functions of a pair must belong to the same event, or disconnecting would
    // miss the handler.
    _hubs.Connect(&M::AddOnLevelsWindowButtonClicked, &M::RemoveOnLevelsWindowButtonClicked, Handler<>::Bind<&PopUp::EnablePopUp>(this));
    _hubs.Connect(&M::AddOnCancelLevelsWindowButtonClicked, &M::RemoveOnCancelLevelsWindowButtonClicked,
                  Handler<>::Bind<&PopUp::DisablePopUp>(this));
    DisablePopUp();
}

void LevelsWindow::OnDestroyed() { _hubs.DisconnectAll(); }

}  // namespace Torvik::Game
