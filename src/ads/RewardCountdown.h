#pragma once
// The daily reward timer: counts a designer-set duration down in a label, whole second by
// whole second in real time, carries the time left from one run of the game to the next, and
// raises RewardReady when it is up. Collecting pays the reward (RewardCollected) and resets
// the countdown in one saved-state write, so a run killed in between cannot pay it twice.
//
// The time of the save is the device's local date and time as text ("MM/dd/yyyy HH:mm:ss").
// A saved time that cannot be read, or that lies ahead of now (the clock was set back), starts
// the full countdown again: it neither pays out nor leaves the timer stuck.
//
// Content: {"type": "RewardCountdown", "_automaticStart": true, "_countdownHours": 24,
//           "_countdownMinutes": 0, "_countdownSeconds": 0, "_countdownText": "...#TextLabel",
//           "_countdownTimeFormat": "hh\\:mm\\:ss", "_readyText": "READY!", "RewardReady": [calls],
//           "RewardCollected": [calls that pay the reward]}
// The pattern's fields: d/dd days, h/hh hours (0-23), m/mm minutes, s/ss seconds; "\x" and
// 'text' are literal.

#include "core/SavedKeys.h"
#include "platform/engine/Component.h"
#include "platform/engine/DesignerEvent.h"
#include "platform/engine/Routine.h"

#include <string>
#include <string_view>

namespace Torvik::UI {
class TextLabel;
}

namespace Torvik::Menu::DailyReward {

class RewardCountdown : public Engine::Component {
public:
    static constexpr std::string_view LastSavedTime = SavedKeys::LastSavedTimeKey;
    static constexpr std::string_view LastSavedCountdown = SavedKeys::LastSavedCountdownKey;

    void ForceInit() { UpdateCurrentTime(); }
    void ResetCountdown();
    /// When the reward is ready: raises RewardCollected and resets, both or neither on file.
    void CollectReward();
    bool IsRewardReady() const { return _ready; }
    /// Whole seconds left.
    long long Remaining() const { return _span; }
    int FullDuration() const { return _countdownHours * 3600 + _countdownMinutes * 60 + _countdownSeconds; }

    /// A span written with a custom time-span pattern (see the top of this header).
    static std::string FormatSpan(long long seconds, std::string_view pattern);

    Engine::DesignerEvent<> RewardReady;
    Engine::DesignerEvent<> RewardCollected;

    void OnStart() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    void UpdateCurrentTime();
    void StartCounting();
    Engine::Routine Tick();
    void SetReady();
    void Show(const std::string& text);

    bool _automaticStart = false;
    int _countdownHours = 0;
    int _countdownMinutes = 0;
    int _countdownSeconds = 0;
    Engine::ComponentRef<UI::TextLabel> _countdownText;
    std::string _countdownTimeFormat = "hh\\:mm\\:ss";
    std::string _readyText;
    long long _span = 0;
    bool _ready = false;
};

}  // namespace Torvik::Menu::DailyReward
