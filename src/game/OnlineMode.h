#pragma once
// The online variant's button in the menu: swaps its lock picture for the unlocked one once
// online play is unlocked. The try and online senders are bound in the menu and do nothing.
//
// Content: {"type": "OnlineMode", "_imageToChange": "/Menu/.../Lock#Image", "_unlockedImage": "ui/unlocked.png"}

#include "platform/engine/Component.h"

#include <memory>

namespace Torvik::UI {
class Image;
class Texture;
}  // namespace Torvik::UI

namespace Torvik::Game {

class OnlineMode : public Engine::Component {
public:
    /// Shows the unlocked picture in the image to change.
    void ActivateOnline();
    void SendTryOnlineEvent() {}
    void SendOnlineEvent() {}

    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    Engine::ComponentRef<UI::Image> _imageToChange;
    std::shared_ptr<UI::Texture> _unlockedImage;
};

}  // namespace Torvik::Game
