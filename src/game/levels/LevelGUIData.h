#pragma once
// The faces and stars shared by every level button of the levels window: one object holds
// them and each LevelGUI refers to it. A face or star is a colour, with a picture when set.
//
// Content: {"type": "LevelGUIData", "defaultForeground": "#rrggbb", "lockedForeground": ...,
//           "inProgressForeground": ..., "activeStar": ..., "disabledStar": ...,
//           "...Picture": "file under content/" (optional, per field)}

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <memory>

namespace Torvik::UI {
class Image;
class Texture;
}  // namespace Torvik::UI

namespace Torvik::Game {

class LevelGUIData : public Engine::Component {
public:
    struct Sprite {
        Engine::Vec4 Color{1.0f};
        std::shared_ptr<UI::Texture> Picture;
        /// Paints `image` with this sprite.
        void ApplyTo(UI::Image& image) const;
    };

    Sprite defaultForeground;
    Sprite lockedForeground;
    Sprite inProgressForeground;
    Sprite activeStar;
    Sprite disabledStar;

    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;
};

}  // namespace Torvik::Game
