/*
 * Ties the names used in content to C++ types and to the Settings handlers, so that content can
 * create these components and control events can call the handlers. Nothing is created here; the
 * one function only fills the ComponentTypes registry.
 */
#include "settings/SettingsTypes.h"

#include "platform/engine/Template.h"
#include "settings/FPS.h"
#include "settings/MirrorReflection.h"
#include "settings/Settings.h"
#include "settings/SettingsLoader.h"

namespace Torvik::Menu {

using Engine::ComponentTypes;

void RegisterSettingsTypes() {
    // The string is what content gives as "type", so it must stay the same even if the class is
    // renamed.
    ComponentTypes::Register<Settings>("Settings");
    // A handler is found by type name and method name together; a new one needs its own line here
    // before a control's change event can name it.
    ComponentTypes::Method<&Settings::Set_AmbientSound>("Settings", "Set_AmbientSound");
    ComponentTypes::Method<&Settings::Set_Shaft>("Settings", "Set_Shaft");
    ComponentTypes::Method<&Settings::Set_colorGrading>("Settings", "Set_colorGrading");
    ComponentTypes::Method<&Settings::Set_ShowFPS>("Settings", "Set_ShowFPS");
    ComponentTypes::Method<&Settings::Set_bloom>("Settings", "Set_bloom");
    ComponentTypes::Method<&Settings::Set_vSync>("Settings", "Set_vSync");
    ComponentTypes::Method<&Settings::Set_ShareAnalytics>("Settings", "Set_ShareAnalytics");
    ComponentTypes::Method<&Settings::SetQualityLevel>("Settings", "SetQualityLevel");
    ComponentTypes::Method<&Settings::SetResolution>("Settings", "SetResolution");
    ComponentTypes::Method<&Settings::SetAntiAliasing>("Settings", "SetAntiAliasing");
    ComponentTypes::Method<&Settings::SetTextureSampler>("Settings", "SetTextureSampler");
    ComponentTypes::Register<SettingsLoader>("SettingsLoader");
    ComponentTypes::Register<FPS>("FPS");
    ComponentTypes::Register<MirrorReflection>("MirrorReflection");
}

}  // namespace Torvik::Menu
