#pragma once
// The level-failed window: marks in red what failed the level — the time (fewer
// than 3 touches) or the touches — and shows the level's recorded time. The marked line's
// frame turns red and its text white, so the cause stays readable (without a frame the
// text itself turns red).

#include "platform/engine/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace Torvik::UI {
class TextLabel;
class Image;
}  // namespace Torvik::UI

namespace Torvik::Game {

class FailedLevelStatsPopUp : public Engine::Component {
public:
    static constexpr int TouchLimit = 3;

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    /// "M:S" of a recorded time: minutes in their shortest form, seconds rounded down.
    static std::string FormatRecordedTime(float minutes, float seconds);
    /// The whole number a label shows, if it shows one.
    static std::optional<int> ReadWholeNumber(const std::string& text);

    Engine::ComponentRef<UI::TextLabel> _timeText;
    std::vector<Engine::ComponentRef<UI::TextLabel>> _timeRelatedText;
    Engine::ComponentRef<UI::Image> _timeFrame;
    Engine::ComponentRef<UI::TextLabel> _touchText;
    std::vector<Engine::ComponentRef<UI::TextLabel>> _touchRelatedText;
    Engine::ComponentRef<UI::Image> _touchFrame;
    int _collisions = 0;
};

}  // namespace Torvik::Game
