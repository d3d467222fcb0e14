#include "garage/MainCamera.h"

#include "core/MenuUIEvents.h"
#include "platform/engine/SceneObject.h"

namespace Torvik::Menu {

void MainCamera::OnWake() { MenuUIEvents::AddOnHideMainCamera(Handler<>::Bind<&MainCamera::Enable>(this)); }
void MainCamera::OnDestroyed() { MenuUIEvents::RemoveOnHideMainCamera(Handler<>::Bind<&MainCamera::Enable>(this)); }

// Named as the hub's handler is; it hides the camera.
void MainCamera::Enable() { Object().SetActive(false); }

}  // namespace Torvik::Menu
