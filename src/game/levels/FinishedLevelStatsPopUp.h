#pragma once
// The level-finished window: reports the completed level to analytics, once per window, and
// shows the run as the kit's level manager recorded it: the time, the stars and the dollars
// earned.

#include "platform/engine/Component.h"

#include <string>
#include <vector>

namespace Torvik::UI {
class TextLabel;
class Image;
}  // namespace Torvik::UI
namespace Torvik::Vehicle {
class LevelManager;
}

namespace Torvik::Game {

class FinishedLevelStatsPopUp : public Engine::Component {
public:
    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    /// "M:SS.hh" of a run's time in seconds.
    static std::string FormatRunTime(float seconds);

    // All optional and designer-set.
    Engine::ComponentRef<UI::TextLabel> _timeText;
    /// One image per star, in order; the earned ones are lit.
    std::vector<Engine::ComponentRef<UI::Image>> _starImages;
    Engine::ComponentRef<UI::TextLabel> _dollarsText;
    /// The level whose run is shown; absent: the first level manager of the scene.
    Engine::ComponentRef<Vehicle::LevelManager> _levelManager;

private:
    void ShowRun();
};

}  // namespace Torvik::Game
