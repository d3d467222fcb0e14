#pragma once
// The players-online label of the online variant: each time it is shown it picks a number of
// players from the designer's range, both ends included, and writes it into the template.
//
// Content: {"type": "OnlineRandomizer", "_minimumOnline": 800, "_maximumOnline": 2400,
//           "_onlineTemplate": "{0} players online", "_onlineText": ".#TextLabel"}
// The template's placeholders: platform/engine/CompositeFormat.h.

#include "platform/engine/Component.h"

#include <string>

namespace Torvik::UI {
class TextLabel;
}

namespace Torvik::Game {

class OnlineRandomizer : public Engine::Component {
public:
    /// The number last shown.
    int Shown() const { return _shown; }

    void OnEnabled() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    int _minimumOnline = 0;
    int _maximumOnline = 0;
    std::string _onlineTemplate = "{0}";
    Engine::ComponentRef<UI::TextLabel> _onlineText;
    int _shown = 0;
};

}  // namespace Torvik::Game
