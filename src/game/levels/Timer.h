#pragma once
// The level's elapsed-time label: minutes, seconds and hundredths of game time.

#include "platform/engine/Component.h"

#include <string>

namespace Torvik::UI {
class TextLabel;
}

namespace Torvik::Game {

class Timer : public Engine::Component {
public:
    void OnStart() override;
    void OnUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    /// "{0:00} : {1:00} : {2:00}" of an elapsed time.
    static std::string Format(float timecount);

    Engine::ComponentRef<UI::TextLabel> timerLabel;
    float timecount = 0.0f;
    float starttime = 0.0f;
    int fraction = 0;
    int minutes = 0;
    int seconds = 0;
};

}  // namespace Torvik::Game
