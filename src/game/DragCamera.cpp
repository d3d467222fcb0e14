/*
 * Passes a control's press and release to the orbit camera's canDrag flag. A camera resolved from
 * the content is kept; the lookup by path at the end of the starting frame is only the fallback.
 */
#include "game/DragCamera.h"

#include "game/CameraMove.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

namespace Torvik::Game {

void DragCamera::EnableDrag(bool state) {
    // Without a camera the call does nothing.
    if (auto* camera = cm.Get()) camera->canDrag = state;
}

void DragCamera::OnStart() { StartRoutine(FindCamera()); }

Engine::Routine DragCamera::FindCamera() {
    co_await Engine::WaitEndOfFrame{};
    if (!cm)
        if (auto* scene = Engine::SceneManager::Active())
            if (auto* o = scene->FindPath("Camera-4-Orbit")) cm = o->GetComponent<CameraMove>();
    if (!cm) SetEnabled(false);
}

void DragCamera::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("cm")) ctx.ResolveComponent(f["cm"], cm);
}

}  // namespace Torvik::Game
