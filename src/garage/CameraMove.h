#pragma once
// The arrow view switcher: steps through a row of views with two arrows, without wrapping;
// the arrows' interactable state keeps the step inside the row.
//
// Content: {"type": "Menu.CameraMove", "Cameras": ["/Garage Camera", "/Turntable Camera"],
//           "LeftArrow": "/Menu/View/Left#Button", "RightArrow": "/Menu/View/Right#Button"}

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

#include <vector>

namespace Torvik::UI {
class Button;
}

namespace Torvik::Menu {

class CameraMove : public Engine::Component {
public:
    void MoveLeft();
    void MoveRight();

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::vector<Engine::ObjectRef> Cameras;
    Engine::ComponentRef<UI::Button> LeftArrow;
    Engine::ComponentRef<UI::Button> RightArrow;
    int CameraNum = 0;

private:
    void ShowCurrent();
    void SetArrows(bool left, bool right);
};

}  // namespace Torvik::Menu
