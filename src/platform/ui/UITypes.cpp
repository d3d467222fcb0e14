/*
 * Registers the UI component types under string names, then three of their methods under the name
 * of the owning type and their own.
 */
#include "platform/engine/Template.h"
#include "platform/ui/PressEvents.h"
#include "platform/ui/UI.h"

namespace Torvik::UI {

// The string is separate from the C++ name: renaming a class here leaves its registered name as it
// was, and the type string given to Method has to match the one given to Register.
void RegisterTypes() {
    using Engine::ComponentTypes;
    ComponentTypes::Register<Canvas>("Canvas");
    ComponentTypes::Register<UIRect>("UIRect");
    ComponentTypes::Register<PressEvents>("PressEvents");
    ComponentTypes::Register<Graphic>("Graphic");
    ComponentTypes::Register<Image>("Image");
    ComponentTypes::Register<Arrow>("Arrow");
    ComponentTypes::Register<TextLabel>("TextLabel");
    ComponentTypes::Register<Selectable>("Selectable");
    ComponentTypes::Register<Button>("Button");
    ComponentTypes::Register<Toggle>("Toggle");
    ComponentTypes::Register<Dropdown>("Dropdown");
    ComponentTypes::Register<Slider>("Slider");
    ComponentTypes::Register<UIGroup>("UIGroup");
    ComponentTypes::Method<&Button::Press>("Button", "Press");
    ComponentTypes::Method<&Dropdown::Show>("Dropdown", "Show");
    ComponentTypes::Method<&Dropdown::Hide>("Dropdown", "Hide");
}

}  // namespace Torvik::UI
