#pragma once
// One star of the rating prompt: tapping it announces its rating; the prompt lights it.
//
// Content: {"type": "Star", "_starNumber": 3, "_defaultStar": "ui/star_outline.png",
//           "_activeStar": "ui/star.png"} beside an Image (optional "_defaultColor", "_activeColor")

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <memory>

namespace Torvik::UI {
class Image;
class Texture;
}  // namespace Torvik::UI

namespace Torvik::Menu {

class Star : public Engine::Component {
public:
    void SendNumber();
    void SetDefaultState();
    void SetActiveState();
    bool IsActive() const { return _active; }
    int Number() const { return _starNumber; }

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::shared_ptr<UI::Texture> _defaultStar;
    std::shared_ptr<UI::Texture> _activeStar;
    int _starNumber = 0;

private:
    void Show(const std::shared_ptr<UI::Texture>& picture, const Engine::Vec4& color);

    UI::Image* _image = nullptr;
    Engine::Vec4 _defaultColor{0.62f, 0.70f, 0.78f, 1.0f};
    Engine::Vec4 _activeColor{1.0f, 0.80f, 0.20f, 1.0f};
    bool _active = false;
};

}  // namespace Torvik::Menu
