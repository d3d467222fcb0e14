#pragma once
// The UI toolkit in one include, and the one call that makes its types nameable in content.
//
// A scene file declares a canvas with its elements as objects:
//   {"name":"Canvas","components":[{"type":"Canvas","sortOrder":0}],"children":[
//     {"name":"Fade","components":[{"type":"UIRect","anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
//                                  {"type":"UIGroup","alpha":0,"blocksPointer":false},
//                                  {"type":"Image","color":"#000000"}]},
//     {"name":"Play","components":[{"type":"UIRect","anchorMin":[0.5,0],"anchorMax":[0.5,0],"pivot":[0.5,0],
//                                   "size":[400,120],"position":[0,80]},
//                                  {"type":"Image","color":"#1e88e5","cornerRadius":24},
//                                  {"type":"Button","onClick":[{"target":"/Loader#SceneLoader","method":"LoadGarage"}]}],
//      "children":[{"name":"Label","components":[{"type":"UIRect","anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
//                                                {"type":"TextLabel","text":"<b>PLAY</b>","align":"center"}]}]}]}
// Each component's header lists its fields.

#include "platform/ui/Arrow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITree.h"

namespace Torvik::UI {

/// Registers Canvas, UIRect, Image, Arrow, TextLabel, Button, Toggle, Dropdown, Slider and UIGroup
/// (and the abstract Graphic and Selectable for references) with the content loader.
void RegisterTypes();

}  // namespace Torvik::UI
