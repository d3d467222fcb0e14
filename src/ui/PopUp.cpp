/*
 * Shows and hides a panel by switching its own scene object.
 */
#include "ui/PopUp.h"

#include "platform/engine/SceneObject.h"

namespace Torvik {

void PopUp::EnablePopUp() { Object().SetActive(true); }
void PopUp::DisablePopUp() { Object().SetActive(false); }

}  // namespace Torvik
