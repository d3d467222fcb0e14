/*
 * Steps an index through a list of views and keeps exactly the arrows that still lead somewhere
 * enabled. Both moves check the range, change the index, update the arrows and then switch the
 * views.
 */
#include "garage/CameraMove.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"

namespace Torvik::Menu {

// Sets only the index and the arrows; no view is switched until the first move, so the scene
// decides which one is on at the start.
void CameraMove::OnStart() {
    CameraNum = 0;
    if (auto* left = LeftArrow.Get()) left->SetInteractable(false);
    // A row of one view has nowhere to go.
    if (auto* right = RightArrow.Get(); right && Cameras.size() < 2) right->SetInteractable(false);
}

void CameraMove::SetArrows(bool left, bool right) {
    if (auto* b = LeftArrow.Get()) b->SetInteractable(left);
    if (auto* b = RightArrow.Get()) b->SetInteractable(right);
}

void CameraMove::MoveRight() {
    if (CameraNum + 1 >= static_cast<int>(Cameras.size())) return;
    ++CameraNum;
    // After a step right there is a view to the left. With three views, moving from 1 to 2
    // disables the right arrow.
    SetArrows(true, CameraNum != static_cast<int>(Cameras.size()) - 1);
    ShowCurrent();
}

void CameraMove::MoveLeft() {
    if (CameraNum <= 0) return;
    --CameraNum;
    SetArrows(CameraNum != 0, true);
    ShowCurrent();
}

// Indexes Cameras unchecked, relying on the range checks in MoveLeft and MoveRight.
void CameraMove::ShowCurrent() {
    for (const auto& view : Cameras)
        if (auto* o = view.Get()) o->SetActive(false);
    if (auto* o = Cameras[CameraNum].Get()) o->SetActive(true);
}

void CameraMove::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("Cameras")) ctx.ResolveObjects(f["Cameras"], Cameras);
    if (f.contains("LeftArrow")) ctx.ResolveComponent(f["LeftArrow"], LeftArrow);
    if (f.contains("RightArrow")) ctx.ResolveComponent(f["RightArrow"], RightArrow);
}

}  // namespace Torvik::Menu
