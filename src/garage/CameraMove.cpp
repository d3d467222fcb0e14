#include "garage/CameraMove.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"

namespace Torvik::Menu {

void CameraMove::OnStart() {
    CameraNum = 0;
    if (LeftArrow) LeftArrow->SetInteractable(false);
    // A row of one view has nowhere to go.
    if (RightArrow && Cameras.size() < 2) RightArrow->SetInteractable(false);
}

void CameraMove::MoveRight() {
    if (CameraNum + 1 >= static_cast<int>(Cameras.size())) return;
    ++CameraNum;
    const bool last = CameraNum == static_cast<int>(Cameras.size()) - 1;
    if (RightArrow) RightArrow->SetInteractable(!last);
    if (LeftArrow) LeftArrow->SetInteractable(true);
    ShowCurrent();
}

void CameraMove::MoveLeft() {
    if (CameraNum <= 0) return;
    --CameraNum;
    if (LeftArrow) LeftArrow->SetInteractable(CameraNum != 0);
    if (RightArrow) RightArrow->SetInteractable(true);
    ShowCurrent();
}

void CameraMove::ShowCurrent() {
    for (auto* view : Cameras)
        if (view) view->SetActive(false);
    if (Cameras[CameraNum]) Cameras[CameraNum]->SetActive(true);
}

void CameraMove::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("Cameras")) ctx.ResolveObjects(f["Cameras"], Cameras);
    if (f.contains("LeftArrow")) ctx.ResolveComponent(f["LeftArrow"], LeftArrow);
    if (f.contains("RightArrow")) ctx.ResolveComponent(f["RightArrow"], RightArrow);
}

}  // namespace Torvik::Menu
