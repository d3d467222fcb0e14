/*
 * Menu hub events drive two things here: the overlay's alpha together with its pointer blocking,
 * and two lists of calls set in content. Activate and Disable each set the overlay and invoke one
 * list. The special-car handlers run the plain one first and then invoke the other list, so the
 * second list has the last word.
 */
#include "garage/Lock.h"

#include "core/MenuUIEvents.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/UIGroup.h"

namespace Torvik::Menu {

void Lock::OnWake() {
    _canvasGroup = GetComponent<UI::UIGroup>();
    // The group is optional: without it the handlers still invoke their call lists, and only the
    // overlay is skipped.
    if (!_canvasGroup) return;
    _canvasGroup->Alpha = Invisible;
    _canvasGroup->BlocksPointer = false;
}

// Each subscription needs its counterpart in OnDisabled, with the same method and object, or the
// hub would go on calling a disabled lock.
void Lock::OnEnabled() {
    MenuUIEvents::AddOnChoosingCar(Handler<>::Bind<&Lock::Activate>(this));
    MenuUIEvents::AddOnEndChoosingCar(Handler<>::Bind<&Lock::Disable>(this));
    MenuUIEvents::AddOnChoosingSpecialCar(Handler<>::Bind<&Lock::ActivateSpecialCar>(this));
    MenuUIEvents::AddOnEndChoosingSpecialCar(Handler<>::Bind<&Lock::DisableSpecialCar>(this));
}

void Lock::OnDisabled() {
    MenuUIEvents::RemoveOnChoosingCar(Handler<>::Bind<&Lock::Activate>(this));
    MenuUIEvents::RemoveOnEndChoosingCar(Handler<>::Bind<&Lock::Disable>(this));
    MenuUIEvents::RemoveOnChoosingSpecialCar(Handler<>::Bind<&Lock::ActivateSpecialCar>(this));
    MenuUIEvents::RemoveOnEndChoosingSpecialCar(Handler<>::Bind<&Lock::DisableSpecialCar>(this));
}

void Lock::Activate() {
    // Comes before the group check so that the calls run even on an object without a UIGroup.
    _specialCarDeactivated.Invoke();
    if (!_canvasGroup) return;
    _canvasGroup->Alpha = Visible;
    _canvasGroup->BlocksPointer = true;
}

void Lock::Disable() {
    _specialCarActivated.Invoke();
    if (!_canvasGroup) return;
    _canvasGroup->Alpha = Invisible;
    _canvasGroup->BlocksPointer = false;
}

void Lock::ActivateSpecialCar() {
    // Activate invokes _specialCarDeactivated, so it must come first; in the other order its calls
    // would undo those of _specialCarActivated.
    Activate();
    _specialCarActivated.Invoke();
}

void Lock::DisableSpecialCar() {
    // Same reasoning mirrored: Disable invokes _specialCarActivated, and the line after it settles
    // the final state.
    Disable();
    _specialCarDeactivated.Invoke();
}

void Lock::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_specialCarActivated")) _specialCarActivated.Configure(f["_specialCarActivated"], ctx);
    if (f.contains("_specialCarDeactivated")) _specialCarDeactivated.Configure(f["_specialCarDeactivated"], ctx);
}

}  // namespace Torvik::Menu
