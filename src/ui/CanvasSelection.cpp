#include "ui/CanvasSelection.h"

#include "core/MenuUIEvents.h"

namespace Torvik::Menu::CanvasSelection {

void CanvasSelection::OnWake() {
    MenuUIEvents::AddOnShowCanvasSelection(Handler<>::Bind<&PopUp::EnablePopUp>(this));
    MenuUIEvents::AddOnCanvasSelectionButtonClicked(Handler<>::Bind<&PopUp::EnablePopUp>(this));
    MenuUIEvents::AddOnCancelCanvasSelectionButtonClicked(Handler<>::Bind<&PopUp::DisablePopUp>(this));
    DisablePopUp();
}

void CanvasSelection::OnDestroyed() {
    MenuUIEvents::RemoveOnShowCanvasSelection(Handler<>::Bind<&PopUp::EnablePopUp>(this));
    MenuUIEvents::RemoveOnCanvasSelectionButtonClicked(Handler<>::Bind<&PopUp::EnablePopUp>(this));
    MenuUIEvents::RemoveOnCancelCanvasSelectionButtonClicked(Handler<>::Bind<&PopUp::DisablePopUp>(this));
}

}  // namespace Torvik::Menu::CanvasSelection
