/*
 * Loads a group's opacity and pointer flags from content and lets an animator drive the opacity,
 * clamped to 0..1 on both paths.
 */
#include "platform/ui/UIGroup.h"

#include "platform/engine/Math.h"
#include "platform/engine/Template.h"

namespace Torvik::UI {

bool UIGroup::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "alpha") return false;
    Alpha = Engine::Clamp01(value);
    return true;
}

void UIGroup::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    Alpha = Engine::Clamp01(f.value("alpha", Alpha));
    Interactable = f.value("interactable", Interactable);
    BlocksPointer = f.value("blocksPointer", BlocksPointer);
}

}  // namespace Torvik::UI
