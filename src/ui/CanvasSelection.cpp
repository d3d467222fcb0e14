/*
 * Shows or hides the canvas-selection panel in answer to menu hub events: two of them open it, one
 * closes it.
 */
#include "ui/CanvasSelection.h"

#include "core/MenuUIEvents.h"

namespace Torvik::Menu::CanvasSelection {

void CanvasSelection::OnWake() {
    using M = MenuUIEvents;
    _hubs.Connect(&M::AddOnShowCanvasSelection, &M::RemoveOnShowCanvasSelection,
                  Handler<>::Bind<&PopUp::EnablePopUp>(this));
    _hubs.Connect(&M::AddOnCanvasSelectionButtonClicked, &M::RemoveOnCanvasSelectionButtonClicked,
                  Handler<>::Bind<&PopUp::EnablePopUp>(this));
    _hubs.Connect(&M::AddOnCancelCanvasSelectionButtonClicked, &M::RemoveOnCancelCanvasSelectionButtonClicked,
                  Handler<>::Bind<&PopUp::DisablePopUp>(this));
    DisablePopUp();
}

// The handlers are bound to this panel, so they must leave the hub when it is destroyed.
void CanvasSelection::OnDestroyed() { _hubs.DisconnectAll(); }

}  // namespace Torvik::Menu::CanvasSelection
